#pragma once
// Distance keeping: how a ranged enemy (the wizard, the archer) holds the Spartan inside a ring
// instead of walking up to him. One table of seven rows, first match wins; the kinds differ
// only in the ring's outer edge.
#include <cstdint>

namespace hop::game {

enum class DistanceMove : std::uint8_t {
  walkToward,  // the walk timer toward him, the other off
  backOff,     // the walk timer away from him, the other off
  turnToFace,  // face him, both walks off, slow to a stop
  stop,        // both walks off, slow to a stop
  carryOn      // keep whatever motion it has
};

struct DistanceStep {
  DistanceMove move;
  int nextCheck;  // frames until it checks again
};

// The ring: too close under `inner`, settled between `settle` and `outer`.
struct DistanceRing {
  double inner = 150;
  double settle = 200;
  double outer = 250;
};

// What to do at horizontal distance `d` from him, facing him or not.
DistanceStep keepDistance(bool facingHim, double d, const DistanceRing& ring = {});

}  // namespace hop::game
