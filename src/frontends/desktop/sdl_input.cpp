/*
 * Decodes SDL events into calls on the InputTracker. handle sorts events by type; mouse and finger
 * positions become output pixels through geometry_, and the tracker gets a letterbox fitted from
 * those same sizes. What the tracker has queued is collected with take. Open controllers are owned
 * by pads_ from the moment they are plugged in until they are removed or this object goes.
 */
#include "frontends/desktop/sdl_input.hpp"

#include <optional>

namespace hop::platform {

namespace {

std::optional<Key> keyFor(SDL_Scancode sc) {
  // Scancodes, not key codes: the letters stay where they are on any keyboard layout.
  switch (sc) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      return Key::left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      return Key::right;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      return Key::up;
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_J:
    case SDL_SCANCODE_K:
      return Key::space;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The stored sizes and the tracker's letterbox must change together, or a position would be scaled
// for one window size and placed in another.
void SdlInput::setGeometry(const InputGeometry& g) {
  geometry_ = g;
  tracker_.setLetterbox(fitLetterbox(g.outputW, g.outputH, g.virtualW, g.virtualH));
}

void SdlInput::readGeometry(SDL_Window* window, SDL_Renderer* renderer, double virtualW,
                            double virtualH) {
  InputGeometry g;
  g.virtualW = virtualW;
  g.virtualH = virtualH;
  if (window) SDL_GetWindowSize(window, &g.windowW, &g.windowH);
  // Without a renderer, one window point counts as one pixel. The same values are put back below
  // when the output size cannot be read.
  g.outputW = g.windowW;
  g.outputH = g.windowH;
  if (renderer && SDL_GetRendererOutputSize(renderer, &g.outputW, &g.outputH) != 0) {
    g.outputW = g.windowW;
    g.outputH = g.windowH;
  }
  setGeometry(g);
}

namespace {

// Buttons not listed give nothing, and handle then ignores them.
std::optional<PadButton> padButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::down;
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::a;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::b;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::x;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::y;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::start;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Closes the pads still open, so this object must be destroyed before SDL_Quit.
SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// An added pad is announced by device index, which can shift as pads come and go, while its later
// events carry the instance id. The map is keyed by the instance id for that reason.
void SdlInput::onPadAdded(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad == nullptr) return;  // not a pad SDL knows how to read; the game goes on without it
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts how often a pad is opened. Closing the extra open here keeps one open per entry, so
  // a single close on removal is enough.
  if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad);  // seen already
}

void SdlInput::onPadRemoved(SDL_JoystickID pad) {
  if (const auto it = pads_.find(pad); it != pads_.end()) {
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
  }
  tracker_.padRemoved(static_cast<int>(pad));
}

void SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      onPadAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      onPadRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto b = padButtonOf(e.cbutton.button)) {
        tracker_.padButton(static_cast<int>(e.cbutton.which), *b,
                           e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // SDL's axis runs from -32768 to 32767, so full right is exactly 1.0 and full left is
        // slightly past -1.0.
        tracker_.padStick(static_cast<int>(e.caxis.which), e.caxis.value / 32767.0);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      onKey(e.key, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      onMouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      onMouseMotion(e.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      onFinger(e.tfinger);
      break;
    default:
      break;
  }
}

void SdlInput::onKey(const SDL_KeyboardEvent& e, bool down) {
  // Escape and a phone's back button act as back.
  if (down && !e.repeat &&
      (e.keysym.scancode == SDL_SCANCODE_ESCAPE || e.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
    tracker_.back();
    return;
  }
  // Repeats and the release of Escape get this far too, but keyFor has no entry for it, so one
  // press gives one back.
  const auto key = keyFor(e.keysym.scancode);
  // Several scancodes share a Key, so the scancode goes along: with A and the left arrow both
  // held, the tracker can tell which one was let go.
  if (key) tracker_.key(static_cast<int>(e.keysym.scancode), *key, down, e.repeat != 0);
}

// SDL gives the mouse in window points, which can be coarser than output pixels. With a window
// 1280 wide and an output 2560 wide, x = 100 becomes 200. A window width of zero leaves x
// unscaled.
double SdlInput::mousePixelX(int x) const {
  return geometry_.windowW > 0 ? x * static_cast<double>(geometry_.outputW) / geometry_.windowW : x;
}

double SdlInput::mousePixelY(int y) const {
  return geometry_.windowH > 0 ? y * static_cast<double>(geometry_.outputH) / geometry_.windowH : y;
}

void SdlInput::onMouseButton(const SDL_MouseButtonEvent& e, bool down) {
  // Touches arrive as fingers; a mouse event made from one would count it twice.
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
  if (down) {
    tracker_.mouseDown(mousePixelX(e.x), mousePixelY(e.y));
  } else {
    tracker_.mouseUp(mousePixelX(e.x), mousePixelY(e.y));
  }
}

void SdlInput::onMouseMotion(const SDL_MouseMotionEvent& e) {
  if (e.which == SDL_TOUCH_MOUSEID) return;
  tracker_.mouseMove(mousePixelX(e.x), mousePixelY(e.y));
}

void SdlInput::onFinger(const SDL_TouchFingerEvent& e) {
  // Finger positions are fractions of the window, so they scale straight to output pixels.
  const double px = static_cast<double>(e.x) * geometry_.outputW;
  // With an output 720 pixels high, a y of 0.25 becomes 180.
  const double py = static_cast<double>(e.y) * geometry_.outputH;
  if (e.type == SDL_FINGERDOWN) {
    tracker_.fingerDown(e.fingerId, px, py);
  } else if (e.type == SDL_FINGERMOTION) {
    tracker_.fingerMove(e.fingerId, px, py);
  } else {
    // handle passes on three finger events, so what remains here is the lift.
    tracker_.fingerUp(e.fingerId, px, py);
  }
}

}  // namespace hop::platform
