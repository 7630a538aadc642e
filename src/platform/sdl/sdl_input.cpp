/*
 * Turns SDL keyboard, mouse and touch events into the program's own input events, kept in arrival
 * order until take() collects them. Physical keys are reduced to presses and releases of logical
 * keys, while mouse and touch both become fingers that pass through pushFinger() and the
 * letterbox. The two share primaryTaken_, so at most one pointer is primary at a time. Positions
 * are converted when an event is handled, not when it is taken, so the geometry has to be current
 * before pointer events come in.
 */
#include "platform/sdl/sdl_input.hpp"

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

// box_ is derived from the geometry, so the two are only set together; a new size in one alone
// would scale pointers by one layout and place them by another.
void SdlInput::setGeometry(const InputGeometry& g) {
  geometry_ = g;
  box_ = fitLetterbox(g.outputW, g.outputH, g.virtualW, g.virtualH);
}

void SdlInput::readGeometry(SDL_Window* window, SDL_Renderer* renderer, double virtualW,
                            double virtualH) {
  InputGeometry g;
  g.virtualW = virtualW;
  g.virtualH = virtualH;
  if (window) SDL_GetWindowSize(window, &g.windowW, &g.windowH);
  g.outputW = g.windowW;
  g.outputH = g.windowH;
  // Without a renderer the output size stays that of the window, and a failed query puts it back
  // to that, which makes the mouse scale 1.
  if (renderer && SDL_GetRendererOutputSize(renderer, &g.outputW, &g.outputH) != 0) {
    g.outputW = g.windowW;
    g.outputH = g.windowH;
  }
  setGeometry(g);
}

void SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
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
  if (e.repeat) return;
  const SDL_Scancode sc = e.keysym.scancode;
  const auto key = keyFor(sc);
  // The range check guards the index into scancodeDown_ just below.
  if (!key || sc < 0 || sc >= SDL_NUM_SCANCODES) return;
  // Kept per scancode, not per logical key. After releaseAll() has cleared it, the late up of a
  // key still held matches the stored state and is dropped, so the holder count cannot fall below
  // zero.
  bool& wasDown = scancodeDown_[static_cast<std::size_t>(sc)];
  if (wasDown == down) return;  // a second down without an up in between
  wasDown = down;
  // Left arrow and A both hold left: the key goes up only when the last of them does.
  int& holders = keyHolders_[static_cast<std::size_t>(*key)];
  // Left down gives 1 and sends keyDown, A down gives 2, Left up gives 1, both silent, and A up
  // gives 0 and sends keyUp.
  holders += down ? 1 : -1;
  const bool edge = down ? holders == 1 : holders == 0;
  if (!edge) return;
  InputEvent ev;
  ev.type = down ? InputEvent::Type::keyDown : InputEvent::Type::keyUp;
  ev.key = *key;
  pending_.events.push_back(ev);
}

// Mouse positions are in window units: x 100 in a window 800 wide with 1600 output pixels becomes
// 200. A window width of zero passes x through instead of dividing by it.
double SdlInput::mousePixelX(int x) const {
  return geometry_.windowW > 0 ? x * static_cast<double>(geometry_.outputW) / geometry_.windowW : x;
}

double SdlInput::mousePixelY(int y) const {
  return geometry_.windowH > 0 ? y * static_cast<double>(geometry_.outputH) / geometry_.windowH : y;
}

void SdlInput::onMouseButton(const SDL_MouseButtonEvent& e, bool down) {
  // Touches arrive as fingers; a mouse event made from one would count it twice.
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
  if (down == mouseDown_) return;
  mouseDown_ = down;
  if (down) {
    // Decided at the press and kept for the moves and the release, so a mouse drag does not turn
    // primary halfway when a primary finger lifts.
    mousePrimary_ = !primaryTaken_;
    if (mousePrimary_) primaryTaken_ = true;
  } else if (mousePrimary_) {
    primaryTaken_ = false;
  }
  pushFinger(down ? InputEvent::Type::fingerDown : InputEvent::Type::fingerUp, kMouseFinger,
             mousePrimary_, mousePixelX(e.x), mousePixelY(e.y));
}

void SdlInput::onMouseMotion(const SDL_MouseMotionEvent& e) {
  if (e.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
  pushFinger(InputEvent::Type::fingerMove, kMouseFinger, mousePrimary_, mousePixelX(e.x),
             mousePixelY(e.y));
}

int SdlInput::newFingerId() {
  const int id = nextFingerId_;
  // Goes back to 1 after 1 << 30, well before the int could overflow.
  nextFingerId_ = nextFingerId_ >= (1 << 30) ? 1 : nextFingerId_ + 1;
  return id;
}

void SdlInput::onFinger(const SDL_TouchFingerEvent& e) {
  // Finger positions are fractions of the window, so they scale straight to output pixels.
  const double px = static_cast<double>(e.x) * geometry_.outputW;
  const double py = static_cast<double>(e.y) * geometry_.outputH;
  const auto it = fingers_.find(e.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    if (it != fingers_.end()) return;  // already down: keep its first id
    FingerState f{newFingerId(), !primaryTaken_};
    if (f.primary) primaryTaken_ = true;
    fingers_.emplace(e.fingerId, f);
    pushFinger(InputEvent::Type::fingerDown, f.id, f.primary, px, py);
    return;
  }
  if (it == fingers_.end()) return;  // a finger that went down before we were watching
  // A copy, because the map entry is erased below while its id and primary flag are still needed
  // for the up event.
  const FingerState f = it->second;
  if (e.type == SDL_FINGERMOTION) {
    pushFinger(InputEvent::Type::fingerMove, f.id, f.primary, px, py);
    return;
  }
  fingers_.erase(it);
  if (f.primary) primaryTaken_ = false;
  pushFinger(InputEvent::Type::fingerUp, f.id, f.primary, px, py);
}

void SdlInput::pushFinger(InputEvent::Type type, int id, bool primary, double pixelX,
                          double pixelY) {
  InputEvent ev;
  ev.type = type;
  ev.finger = id;
  ev.primary = primary;
  ev.x = box_.toUnitX(pixelX);
  ev.y = box_.toUnitY(pixelY);
  pending_.events.push_back(ev);
}

// One event stands for the release of everything. The held state is cleared with it, so later ups
// and moves of what was down are ignored until a new press.
void SdlInput::releaseAll() {
  InputEvent ev;
  ev.type = InputEvent::Type::releaseAll;
  pending_.events.push_back(ev);
  scancodeDown_.fill(false);
  keyHolders_.fill(0);
  mouseDown_ = mousePrimary_ = primaryTaken_ = false;
  fingers_.clear();
}

// The swap leaves the queue empty but keeps the held keys and fingers, which carry on into the
// next frame.
InputFrame SdlInput::take() {
  InputFrame out;
  out.events.swap(pending_.events);
  return out;
}

}  // namespace hop::platform
