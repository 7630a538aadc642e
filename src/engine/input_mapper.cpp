/*
 * Folds a frame's events into key edges and a list of presses and releases for one primary finger.
 * apply() replays the events in order and after each one asks down() which keys the keyboard and
 * the fingers inside zones hold together, noting what changed. A release asked for between frames
 * waits in a flag until the next apply(), which carries it out before that frame's own events.
 */
#include "engine/input_mapper.hpp"

namespace hop::engine {

using platform::InputEvent;

void InputMapper::clearVirtualKeys() {
  zones_.clear();
}

std::array<bool, platform::kKeyCount> InputMapper::down() const {
  std::array<bool, platform::kKeyCount> d = keyboard_;
  for (const auto& [id, f] : fingers_) {
    for (const VirtualKey& z : zones_) {
      if (z.contains(f.x, f.y)) d[static_cast<std::size_t>(z.key)] = true;
    }
  }
  return d;
}

void InputMapper::releaseEverything() {
  keyboard_.fill(false);
  fingers_.clear();
  if (primaryDown_) {
    primaryDown_ = false;
    // No event gives a position here, so the last known one is used. apply() must already have
    // emptied primary_, or this release would be lost.
    primary_.push_back({false, primaryX_, primaryY_});
  }
}

void InputMapper::releaseAll() {
  releasePending_ = true;
}

void InputMapper::apply(const platform::InputFrame& frame) {
  primary_.clear();
  focusLost_ = backPressed_ = false;
  std::array<bool, platform::kKeyCount> wentDown{}, wentUp{};
  auto state = wasDown_;
  // Every event may change which keys are down; note each transition as it happens so a tap
  // shorter than a frame still presses and releases.
  auto track = [&] {
    const auto now = down();
    for (std::size_t k = 0; k < now.size(); ++k) {
      if (now[k] && !state[k]) wentDown[k] = true;
      if (!now[k] && state[k]) wentUp[k] = true;
    }
    state = now;
  };
  if (releasePending_) {
    releasePending_ = false;
    releaseEverything();
    track();
  }
  for (const InputEvent& e : frame.events) {
    switch (e.type) {
      case InputEvent::Type::keyDown:
      case InputEvent::Type::keyUp:
        keyboard_[static_cast<std::size_t>(e.key)] = e.type == InputEvent::Type::keyDown;
        break;
      case InputEvent::Type::fingerDown:
        fingers_[e.finger] = {e.x, e.y};
        // While one finger is primary, another marked primary is tracked for zones only.
        if (e.primary && !primaryDown_) {
          primaryDown_ = true;
          primaryFinger_ = e.finger;
          primaryX_ = e.x, primaryY_ = e.y;
          primary_.push_back({true, e.x, e.y});
        }
        break;
      case InputEvent::Type::fingerMove:
        // A finger forgotten by releaseEverything() stays forgotten: its moves cannot hold a zone
        // again until a new fingerDown.
        if (auto it = fingers_.find(e.finger); it != fingers_.end()) it->second = {e.x, e.y};
        if (primaryDown_ && e.finger == primaryFinger_) primaryX_ = e.x, primaryY_ = e.y;
        break;
      case InputEvent::Type::fingerUp:
        fingers_.erase(e.finger);
        if (primaryDown_ && e.finger == primaryFinger_) {
          primaryDown_ = false;
          primaryX_ = e.x, primaryY_ = e.y;
          primary_.push_back({false, e.x, e.y});
        }
        break;
      case InputEvent::Type::releaseAll:
        releaseEverything();
        break;
      case InputEvent::Type::focusOut:
        focusLost_ = true;
        break;
      case InputEvent::Type::focusIn:
        break;
      case InputEvent::Type::back:
        backPressed_ = true;
        break;
    }
    track();
  }
  for (std::size_t k = 0; k < edges_.size(); ++k) {
    // A key pressed and let go within one frame ends with state false, yet reads held, pressed and
    // released together.
    edges_[k] = {state[k] || wentDown[k], wentDown[k], wentUp[k]};
  }
  wasDown_ = state;
}

}  // namespace hop::engine
