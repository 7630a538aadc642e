#pragma once
// One input record per frame: everything the platform saw since the previous frame, in the
// order it happened. Positions are in overlay units (virtual screen, origin top left).
#include <vector>

namespace hop::platform {

enum class Key { left, right, up, space };
inline constexpr int kKeyCount = 4;

struct InputEvent {
  // focusOut: the window lost focus, was minimised or went to the background; focusIn: it is
  // back. back: Escape or the phone's back gesture.
  enum class Type {
    keyDown,
    keyUp,
    fingerDown,
    fingerMove,
    fingerUp,
    releaseAll,
    focusOut,
    focusIn,
    back
  };
  Type type = Type::keyDown;
  Key key = Key::left;   // key events
  int finger = 0;        // finger events: an id unique while the finger is down
  bool primary = false;  // finger events: this finger is the primary touch (mouse or first finger)
  double x = 0, y = 0;   // finger events
};

struct InputFrame {
  std::vector<InputEvent> events;
};

}  // namespace hop::platform
