/*
 * Raw key, touch, mouse and gamepad reports are turned into one ordered list of input events,
 * which take() hands over. Pad buttons and sticks are given made-up physical key ids and go
 * through key() like a keyboard, so all devices share the same hold counting. Touches and the
 * mouse share primaryTaken_, which lets one of them at a time be the primary finger. What is held
 * outlives take(); only the event list is emptied.
 */
#include "platform/input_tracker.hpp"

namespace hop::platform {

void InputTracker::key(int physical, Key key, bool down, bool repeat) {
  // Auto-repeat says nothing new about what is held, so it never reaches the counts.
  if (repeat) return;
  const bool wasDown = physicalDown_.count(physical) > 0;
  if (wasDown == down) return;  // a second down without an up in between
  if (down) {
    physicalDown_.insert(physical);
  } else {
    physicalDown_.erase(physical);
  }
  // Left arrow and A both hold left: the key goes up only when the last of them does.
  int& holders = keyHolders_[static_cast<std::size_t>(key)];
  // With A pressed and then the left arrow, the count goes 1, 2 and only the first sends keyDown;
  // letting go of both goes 1, 0 and only the last sends keyUp.
  holders += down ? 1 : -1;
  if (down ? holders != 1 : holders != 0) return;
  InputEvent ev;
  ev.type = down ? InputEvent::Type::keyDown : InputEvent::Type::keyUp;
  ev.key = key;
  pending_.events.push_back(ev);
}

int InputTracker::newFingerId() {
  const int id = nextFingerId_;
  // Starts again at 1 long before int could overflow.
  nextFingerId_ = nextFingerId_ >= (1 << 30) ? 1 : nextFingerId_ + 1;
  return id;
}

void InputTracker::fingerDown(std::int64_t touch, double pixelX, double pixelY) {
  if (fingers_.count(touch)) return;  // already down: keep its first id
  // A finger is primary only if nothing else is at the moment it lands. When the primary lifts,
  // fingers already down are not promoted; the next new touch takes the role.
  FingerState f{newFingerId(), !primaryTaken_};
  if (f.primary) primaryTaken_ = true;
  fingers_.emplace(touch, f);
  pushFinger(InputEvent::Type::fingerDown, f.id, f.primary, pixelX, pixelY);
}

void InputTracker::fingerMove(std::int64_t touch, double pixelX, double pixelY) {
  const auto it = fingers_.find(touch);
  if (it == fingers_.end()) return;  // a finger that went down before we were watching
  pushFinger(InputEvent::Type::fingerMove, it->second.id, it->second.primary, pixelX, pixelY);
}

void InputTracker::fingerUp(std::int64_t touch, double pixelX, double pixelY) {
  const auto it = fingers_.find(touch);
  if (it == fingers_.end()) return;
  // Copied because erasing invalidates the iterator, and the event still needs the id and role.
  const FingerState f = it->second;
  fingers_.erase(it);
  if (f.primary) primaryTaken_ = false;
  pushFinger(InputEvent::Type::fingerUp, f.id, f.primary, pixelX, pixelY);
}

void InputTracker::mouseDown(double pixelX, double pixelY) {
  if (mouseDown_) return;
  mouseDown_ = true;
  mousePrimary_ = !primaryTaken_;
  if (mousePrimary_) primaryTaken_ = true;
  pushFinger(InputEvent::Type::fingerDown, kMouseFinger, mousePrimary_, pixelX, pixelY);
}

void InputTracker::mouseMove(double pixelX, double pixelY) {
  // Hovering without the button held is no finger, so it sends nothing.
  if (!mouseDown_) return;
  pushFinger(InputEvent::Type::fingerMove, kMouseFinger, mousePrimary_, pixelX, pixelY);
}

void InputTracker::mouseUp(double pixelX, double pixelY) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  if (mousePrimary_) primaryTaken_ = false;
  pushFinger(InputEvent::Type::fingerUp, kMouseFinger, mousePrimary_, pixelX, pixelY);
  mousePrimary_ = false;
}

void InputTracker::pushFinger(InputEvent::Type type, int id, bool primary, double pixelX,
                              double pixelY) {
  InputEvent ev;
  ev.type = type;
  ev.finger = id;
  ev.primary = primary;
  // Pixels are converted when the event arrives, with the box of that moment, so a later change of
  // box_ does not move recorded events.
  ev.x = box_.toUnitX(pixelX);
  ev.y = box_.toUnitY(pixelY);
  pending_.events.push_back(ev);
}

// Sends a single event in place of one keyUp or fingerUp per hold. The up reports that follow find
// nothing held and are dropped. padSamples_ stays, so a pad button held throughout does not press
// again until it has been let go.
void InputTracker::releaseAll() {
  InputEvent ev;
  ev.type = InputEvent::Type::releaseAll;
  pending_.events.push_back(ev);
  physicalDown_.clear();
  keyHolders_.fill(0);
  mouseDown_ = mousePrimary_ = primaryTaken_ = false;
  fingers_.clear();
}

// Gives each pad 16 ids from 1 << 24 upwards: pad 1, slot 3 is 16777216 + 16 + 3. A slot must stay
// below 16 or it would run into the next pad's ids.
int InputTracker::padPhysical(int pad, int slot) {
  constexpr int kPadBase = 1 << 24, kSlots = 16;
  return kPadBase + (pad & 0xffff) * kSlots + slot;
}

namespace {
constexpr int kStickLeftSlot = kPadButtonCount, kStickRightSlot = kPadButtonCount + 1;
}  // namespace

void InputTracker::padButton(int pad, PadButton b, bool down) {
  if (const auto k = padKey(b)) key(padPhysical(pad, static_cast<int>(b)), *k, down, false);
  // Back is sent on the press only, and a button may act as both a key and back.
  if (down && padIsBack(b)) back();
}

void InputTracker::padStick(int pad, double x) {
  const int leftId = padPhysical(pad, kStickLeftSlot);
  const int rightId = padPhysical(pad, kStickRightSlot);
  const bool holdingLeft = physicalDown_.count(leftId) > 0;
  const bool holdingRight = physicalDown_.count(rightId) > 0;
  // Two thresholds keep a stick resting near the limit from flickering: it must reach kStickHold
  // to press, then stays pressed until it falls to kStickLetGo.
  const bool left = holdingLeft ? x < -kStickLetGo : x <= -kStickHold;
  const bool right = holdingRight ? x > kStickLetGo : x >= kStickHold;
  key(leftId, Key::left, left, false);
  key(rightId, Key::right, right, false);
}

void InputTracker::padRemoved(int pad) {
  // Letting go of everything is harmless for buttons that were not down, since key() ignores an up
  // without a down.
  for (int b = 0; b < kPadButtonCount; ++b) padButton(pad, static_cast<PadButton>(b), false);
  padStick(pad, 0);
  focusLost();
}

void InputTracker::padSample(int pad, const PadSample& now) {
  const auto it = padSamples_.find(pad);
  if (!now.connected) {
    if (it != padSamples_.end()) {
      // Forgotten first, so further disconnected samples do nothing and a returning pad is
      // compared with a default sample.
      padSamples_.erase(it);
      padRemoved(pad);
    }
    return;
  }
  const PadSample before = it != padSamples_.end() ? it->second : PadSample{};
  padSamples_[pad] = now;
  for (int b = 0; b < kPadButtonCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (now.buttons[i] != before.buttons[i])
      padButton(pad, static_cast<PadButton>(b), now.buttons[i]);
  }
  // Passed on with every sample, changed or not, because padStick() compares with what is held by
  // itself.
  padStick(pad, now.stickX);
}

InputFrame InputTracker::take() {
  InputFrame out;
  // The swap moves the events out and leaves pending_ empty for the next frame.
  out.events.swap(pending_.events);
  return out;
}

}  // namespace hop::platform
