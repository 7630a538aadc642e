#pragma once
// What both desktop and browser input have in common once their events are decoded: game keys
// held by physical keys, the mouse and the fingers as touches, which touch is the primary one,
// and positions turned into overlay units through the letterbox. The backends only say which
// key or touch moved and where, in the letterbox's pixels.
//
// A game key goes down with the first physical key holding it and up with the last; repeats
// and a second down without an up say nothing. The mouse is finger -1. Each finger gets an id
// of its own while it is down; the first touch down while no primary touch is down (mouse or
// finger) is the primary touch until it lifts.
#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "platform/gamepad.hpp"
#include "platform/input.hpp"
#include "platform/letterbox.hpp"

namespace hop::platform {

class InputTracker {
 public:
  static constexpr int kMouseFinger = -1;

  // Where the virtual screen sits in the pixels positions arrive in.
  void setLetterbox(const Letterbox& box) { box_ = box; }
  const Letterbox& letterbox() const { return box_; }

  // A physical key going down or up; `physical` tells apart the keys that hold one game key.
  void key(int physical, Key key, bool down, bool repeat);

  // `touch` is the backend's id for the finger, unique while it is down.
  void fingerDown(std::int64_t touch, double pixelX, double pixelY);
  void fingerMove(std::int64_t touch, double pixelX, double pixelY);
  void fingerUp(std::int64_t touch, double pixelX, double pixelY);

  void mouseDown(double pixelX, double pixelY);
  void mouseMove(double pixelX, double pixelY);
  void mouseUp(double pixelX, double pixelY);

  // A gamepad's button or stick (-1 full left to 1 full right); `pad` is the backend's id for
  // the pad. Its buttons and stick hold game keys as physical keys do, Start and B are back.
  void padButton(int pad, PadButton b, bool down);
  void padStick(int pad, double x);
  // The pad is gone: what it held goes up, and a live run pauses as on a lost focus.
  void padRemoved(int pad);
  // A polled pad: what changed since its last sample, as the calls above.
  void padSample(int pad, const PadSample& now);

  // Lets go of every key and touch and says so.
  void releaseAll();
  // The game lost focus or went to the background; Escape or the phone's back gesture.
  void focusLost() { pending_.events.push_back({InputEvent::Type::focusOut}); }
  void back() { pending_.events.push_back({InputEvent::Type::back}); }
  // The events queued since the last take.
  InputFrame take();

 private:
  struct FingerState {
    int id = 0;
    bool primary = false;
  };
  void pushFinger(InputEvent::Type type, int id, bool primary, double pixelX, double pixelY);
  // A pad's buttons and stick directions stand as physical keys of their own.
  static int padPhysical(int pad, int slot);
  int newFingerId();

  Letterbox box_;
  InputFrame pending_;
  std::set<int> physicalDown_;
  std::array<int, kKeyCount> keyHolders_{};  // physical keys holding each game key
  bool mouseDown_ = false;
  bool mousePrimary_ = false;
  bool primaryTaken_ = false;  // a primary touch (mouse or finger) is down
  std::map<std::int64_t, FingerState> fingers_;
  std::map<int, PadSample> padSamples_;
  int nextFingerId_ = 1;
};

}  // namespace hop::platform
