#pragma once
// Turns SDL's keyboard, mouse and touch events into the runtime's input events, with every
// position in overlay units (the virtual screen as the renderer letterboxes it).
//
// Keys: the arrows and space, also A/D/W for left/right/up and J or K for space. Gamepads
// through SDL's game-controller API: opened when plugged in, closed when pulled out. The left
// mouse button is the primary touch (finger -1). Each real finger gets an id of its own; the
// first one down while no primary touch is down is the primary touch until it lifts. The
// bookkeeping is InputTracker's; this class decodes SDL's events and coordinates into pixels.
#include <SDL.h>

#include <map>

#include "platform/input.hpp"
#include "platform/input_tracker.hpp"

namespace hop::platform {

// What a position is converted with: the window in points, the output in pixels, and the
// virtual screen in units.
struct InputGeometry {
  int windowW = 1, windowH = 1;
  int outputW = 1, outputH = 1;
  double virtualW = 600, virtualH = 337.5;
};

class SdlInput {
 public:
  SdlInput() = default;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();

  static constexpr int kMouseFinger = InputTracker::kMouseFinger;

  void setGeometry(const InputGeometry& g);
  // Reads the window and output sizes now; call after a resize and before each batch.
  void readGeometry(SDL_Window* window, SDL_Renderer* renderer, double virtualW, double virtualH);

  // Queues what the event means for the game, if anything.
  void handle(const SDL_Event& e);
  // Lets go of every key and finger (focus lost, window hidden).
  void releaseAll() { tracker_.releaseAll(); }
  void focusLost() { tracker_.focusLost(); }
  // The events queued since the last take.
  InputFrame take() { return tracker_.take(); }

 private:
  void onKey(const SDL_KeyboardEvent& e, bool down);
  void onMouseButton(const SDL_MouseButtonEvent& e, bool down);
  void onMouseMotion(const SDL_MouseMotionEvent& e);
  void onFinger(const SDL_TouchFingerEvent& e);
  void onPadAdded(int deviceIndex);
  void onPadRemoved(SDL_JoystickID pad);
  double mousePixelX(int x) const;
  double mousePixelY(int y) const;

  InputGeometry geometry_;
  InputTracker tracker_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace hop::platform
