/*
 * Turns a distance and a facing into one move and the frames until the next check, taking the
 * first table row that fits. It keeps no state between calls, so the caller applies the move and
 * arms its own timer. Facing gives the ring some slack: with the default distances an enemy facing
 * him backs off only under 150, while one facing away keeps going until 200.
 */
#include "game/enemies/distance_keeping.hpp"

#include <array>

#include "engine/tolerance.hpp"

namespace hop::game {

namespace {

constexpr int kWalkCheck = 16, kSettledCheck = 30, kEveryFrame = 1;

enum class Facing { away, toward };
enum class Band {
  beyondOuter,
  insideInner,
  settleToOuter,
  innerToSettle,
  aboveSettleToOuter,
  belowSettle
};

struct Row {
  Facing facing;
  Band band;
  DistanceStep step;
};

// First match wins.
constexpr std::array<Row, 7> kRows{{
    {Facing::away, Band::beyondOuter, {DistanceMove::walkToward, kWalkCheck}},
    {Facing::toward, Band::insideInner, {DistanceMove::backOff, kWalkCheck}},
    {Facing::away, Band::settleToOuter, {DistanceMove::turnToFace, kSettledCheck}},
    {Facing::toward, Band::innerToSettle, {DistanceMove::stop, kSettledCheck}},
    {Facing::toward, Band::beyondOuter, {DistanceMove::walkToward, kWalkCheck}},
    {Facing::away, Band::belowSettle, {DistanceMove::backOff, kWalkCheck}},
    {Facing::toward, Band::aboveSettleToOuter, {DistanceMove::carryOn, kEveryFrame}},
}};

// Exactly 200 while facing him counts as innerToSettle, because aboveSettleToOuter leaves its
// lower end out.
bool inBand(Band b, double d, const DistanceRing& r) {
  switch (b) {
    case Band::beyondOuter:
      return engine::above(d, r.outer);
    case Band::insideInner:
      return engine::below(d, r.inner);
    case Band::settleToOuter:
      return engine::atLeast(d, r.settle) && engine::atMost(d, r.outer);
    case Band::innerToSettle:
      return engine::atLeast(d, r.inner) && engine::atMost(d, r.settle);
    case Band::aboveSettleToOuter:
      return engine::above(d, r.settle) && engine::atMost(d, r.outer);
    case Band::belowSettle:
      return engine::below(d, r.settle);
  }
  return false;
}

}  // namespace

// At 180, facing him gives stop and 30 frames; facing away gives backOff and 16.
DistanceStep keepDistance(bool facingHim, double d, const DistanceRing& ring) {
  const Facing facing = facingHim ? Facing::toward : Facing::away;
  for (const Row& r : kRows) {
    if (r.facing == facing && inBand(r.band, d, ring)) return r.step;
  }
  return {DistanceMove::carryOn, kEveryFrame};  // every distance matches a row; kept for safety
}

}  // namespace hop::game
