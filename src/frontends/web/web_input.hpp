#pragma once
// Turns the page's keyboard, touch and mouse events into the runtime's input events, with
// every position in overlay units. Positions arrive in CSS pixels from the canvas's top left;
// the virtual screen is letterboxed into the canvas's CSS box the way the renderer draws it.
//
// Keys (by their physical `code`): the arrows and space, also A/D/W for left/right/up and J or
// K for space. Each touch keeps one id of its own while it is down; the first finger
// down while no primary touch is down is the primary touch until it lifts. The left mouse
// button is the primary touch too (finger -1) when no finger holds it. The bookkeeping is
// InputTracker's; this class only knows the browser's key codes and CSS-pixel events.
#include <optional>
#include <string_view>

#include "platform/input.hpp"
#include "platform/input_tracker.hpp"

namespace hop::platform {

class WebInput {
 public:
  static constexpr int kMouseFinger = InputTracker::kMouseFinger;

  // The canvas's size in CSS pixels and the virtual screen's in units.
  void setGeometry(double cssW, double cssH, double virtualW, double virtualH);
  // The virtual screen in CSS pixels.
  const Letterbox& letterbox() const { return tracker_.letterbox(); }

  // The game key a physical key code stands for, if any.
  static std::optional<Key> keyFor(std::string_view code);
  // Returns true when the key is one of the game's (the page should not act on it too).
  bool key(std::string_view code, bool down, bool repeat);

  void touchStart(long touchId, double cssX, double cssY) {
    tracker_.fingerDown(touchId, cssX, cssY);
  }
  void touchMove(long touchId, double cssX, double cssY) {
    tracker_.fingerMove(touchId, cssX, cssY);
  }
  // A lifted or cancelled touch.
  void touchEnd(long touchId, double cssX, double cssY) { tracker_.fingerUp(touchId, cssX, cssY); }

  void mouseDown(double cssX, double cssY) { tracker_.mouseDown(cssX, cssY); }
  void mouseMove(double cssX, double cssY) { tracker_.mouseMove(cssX, cssY); }
  void mouseUp(double cssX, double cssY) { tracker_.mouseUp(cssX, cssY); }

  // A gamepad as the page's Gamepad API shows it this frame.
  void pad(int index, const PadSample& now) { tracker_.padSample(index, now); }

  // Lets go of every key and finger (focus lost, page hidden).
  void releaseAll() { tracker_.releaseAll(); }
  void focusLost() { tracker_.focusLost(); }
  // The events queued since the last take.
  InputFrame take() { return tracker_.take(); }

 private:
  InputTracker tracker_;
};

}  // namespace hop::platform
