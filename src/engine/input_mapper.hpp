#pragma once
// Turns one frame's input record into key events (keyboard and on-screen virtual keys) and
// the primary touch's presses and releases.
#include <array>
#include <map>
#include <vector>

#include "platform/input.hpp"

namespace hop::engine {

struct KeyEdge {
  bool held = false, pressed = false, released = false;
};

struct VirtualKey {
  platform::Key key = platform::Key::left;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // overlay units
  bool contains(double x, double y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

struct PrimaryEvent {
  bool press = true;  // false: release
  double x = 0, y = 0;
};

class InputMapper {
 public:
  // A zone held by any finger inside it holds its key; lifting (or sliding out) releases it.
  void addVirtualKey(const VirtualKey& zone) { zones_.push_back(zone); }
  void clearVirtualKeys();
  const std::vector<VirtualKey>& virtualKeys() const { return zones_; }

  // Reads the frame's events in order and works out this frame's edges.
  void apply(const platform::InputFrame& frame);
  // Lets go of every key and finger; the releases show in the next apply().
  void releaseAll();

  KeyEdge key(platform::Key k) const { return edges_[static_cast<std::size_t>(k)]; }
  const std::vector<PrimaryEvent>& primaryEvents() const { return primary_; }
  bool primaryDown() const { return primaryDown_; }
  double primaryX() const { return primaryX_; }
  double primaryY() const { return primaryY_; }
  // The platform said this frame that the game lost focus (or went away), or back was pressed.
  bool focusLost() const { return focusLost_; }
  bool backPressed() const { return backPressed_; }

 private:
  struct Finger {
    double x = 0, y = 0;
  };
  std::array<bool, platform::kKeyCount> down() const;
  void releaseEverything();

  std::vector<VirtualKey> zones_;
  std::array<bool, platform::kKeyCount> keyboard_{};
  std::map<int, Finger> fingers_;
  std::array<bool, platform::kKeyCount> wasDown_{};
  std::array<KeyEdge, platform::kKeyCount> edges_{};
  std::vector<PrimaryEvent> primary_;
  bool primaryDown_ = false;
  int primaryFinger_ = 0;
  double primaryX_ = 0, primaryY_ = 0;
  bool releasePending_ = false;
  bool focusLost_ = false, backPressed_ = false;
};

}  // namespace hop::engine
