/*
 * Turns browser key codes, touches and mouse actions into one ordered queue of input events, which
 * take() hands over and empties. Positions are converted through the letterbox as each event
 * arrives, so a later setGeometry leaves queued ones alone. Touches and the mouse compete for a
 * single primary role, tracked by primaryTaken_.
 */
#include "platform/web/web_input.hpp"

#include <string>

namespace hop::platform {

void WebInput::setGeometry(double cssW, double cssH, double virtualW, double virtualH) {
  box_ = fitLetterbox(cssW, cssH, virtualW, virtualH);
}

std::optional<Key> WebInput::keyFor(std::string_view code) {
  // Codes name the key's place, so the letters stay put on any keyboard layout.
  if (code == "ArrowLeft" || code == "KeyA") return Key::left;
  if (code == "ArrowRight" || code == "KeyD") return Key::right;
  if (code == "ArrowUp" || code == "KeyW") return Key::up;
  if (code == "Space" || code == "KeyJ" || code == "KeyK") return Key::space;
  return std::nullopt;
}

// The result says whether the code belongs to the game, so repeats and duplicates return true
// though they queue nothing.
bool WebInput::key(std::string_view code, bool down, bool repeat) {
  const auto k = keyFor(code);
  if (!k) return false;
  if (repeat) return true;
  auto it = codeDown_.find(code);
  if (it == codeDown_.end()) it = codeDown_.emplace(std::string(code), false).first;
  // A code not seen before starts as up, so a stray release stops here too and cannot push the
  // holder count below zero.
  if (it->second == down) return true;  // a second down without an up in between
  it->second = down;
  // Left arrow and A both hold left: the key goes up only when the last of them does.
  int& holders = keyHolders_[static_cast<std::size_t>(*k)];
  // ArrowLeft down makes 1 and queues keyDown; KeyA down makes 2, ArrowLeft up makes 1, both
  // silent; KeyA up makes 0 and queues keyUp.
  holders += down ? 1 : -1;
  if (down ? holders != 1 : holders != 0) return true;
  InputEvent ev;
  ev.type = down ? InputEvent::Type::keyDown : InputEvent::Type::keyUp;
  ev.key = *k;
  pending_.events.push_back(ev);
  return true;
}

int WebInput::newFingerId() {
  const int id = nextFingerId_;
  // Wraps to 1 after handing out 1 << 30, so the signed counter cannot overflow.
  nextFingerId_ = nextFingerId_ >= (1 << 30) ? 1 : nextFingerId_ + 1;
  return id;
}

void WebInput::touchStart(long touchId, double cssX, double cssY) {
  if (fingers_.count(touchId)) return;  // already down: keep its first id
  // The role is fixed at touch-down: if the primary finger lifts while a second stays down, the
  // second is not promoted, and the next new touch becomes primary.
  FingerState f{newFingerId(), !primaryTaken_};
  if (f.primary) primaryTaken_ = true;
  fingers_.emplace(touchId, f);
  pushFinger(InputEvent::Type::fingerDown, f.id, f.primary, cssX, cssY);
}

void WebInput::touchMove(long touchId, double cssX, double cssY) {
  const auto it = fingers_.find(touchId);
  if (it == fingers_.end()) return;  // a touch that began before we were watching
  pushFinger(InputEvent::Type::fingerMove, it->second.id, it->second.primary, cssX, cssY);
}

void WebInput::touchEnd(long touchId, double cssX, double cssY) {
  const auto it = fingers_.find(touchId);
  if (it == fingers_.end()) return;
  // Copied because erasing invalidates the iterator, and the event still needs the id and role.
  const FingerState f = it->second;
  fingers_.erase(it);
  if (f.primary) primaryTaken_ = false;
  pushFinger(InputEvent::Type::fingerUp, f.id, f.primary, cssX, cssY);
}

void WebInput::mouseDown(double cssX, double cssY) {
  if (mouseDown_) return;
  mouseDown_ = true;
  mousePrimary_ = !primaryTaken_;
  if (mousePrimary_) primaryTaken_ = true;
  pushFinger(InputEvent::Type::fingerDown, kMouseFinger, mousePrimary_, cssX, cssY);
}

void WebInput::mouseMove(double cssX, double cssY) {
  if (!mouseDown_) return;
  pushFinger(InputEvent::Type::fingerMove, kMouseFinger, mousePrimary_, cssX, cssY);
}

void WebInput::mouseUp(double cssX, double cssY) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  if (mousePrimary_) primaryTaken_ = false;
  pushFinger(InputEvent::Type::fingerUp, kMouseFinger, mousePrimary_, cssX, cssY);
  mousePrimary_ = false;
}

void WebInput::pushFinger(InputEvent::Type type, int id, bool primary, double cssX, double cssY) {
  InputEvent ev;
  ev.type = type;
  ev.finger = id;
  ev.primary = primary;
  ev.x = box_.toUnitX(cssX);
  ev.y = box_.toUnitY(cssY);
  pending_.events.push_back(ev);
}

// Events already queued stay ahead of the release. With the tables cleared, late ups and moves for
// earlier presses are ignored.
void WebInput::releaseAll() {
  InputEvent ev;
  ev.type = InputEvent::Type::releaseAll;
  pending_.events.push_back(ev);
  codeDown_.clear();
  keyHolders_.fill(0);
  mouseDown_ = mousePrimary_ = primaryTaken_ = false;
  fingers_.clear();
}

InputFrame WebInput::take() {
  InputFrame out;
  out.events.swap(pending_.events);
  return out;
}

}  // namespace hop::platform
