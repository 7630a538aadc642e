/*
 * Creates strike sparks and picks the one a swing shows. swingSpark turns the beamHit value set by
 * a swing into a kind, createSpark makes the matching entity, and the spark then sets itself up
 * from its row and removes itself after its animation.
 */
#include "game/player/sparks.hpp"

#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr double kSparkSpeed = 1;
constexpr double kLastFrame = 10;

}  // namespace

void Spark::onCreate() {
  depth = depth::kSparks;
  setSprite(row_.kind, 0);
  animSpeed = kSparkSpeed;
  const Spartan* p = spartan(world());
  // With no active Spartan the spark takes its right-facing rotation. The facing is read once, so
  // a later turn does not rotate it.
  const bool left = p != nullptr && p->facingLeft;
  rotation = left ? row_.rotationFacingLeft : row_.rotationFacingRight;
  world().sound().play(row_.sound);
}

void Spark::update() {
  if (engine::above(frame, kLastFrame)) remove();
}

engine::Entity& createSpark(engine::World& world, SparkKind kind, double x, double y) {
  switch (kind) {
    case SparkKind::beamHitUp:
      return world.create<BeamHitUp>(x, y);
    case SparkKind::beamHitDown:
      return world.create<BeamHitDown>(x, y);
    case SparkKind::beamHitUpPlayer:
      return world.create<BeamHitUpPlayer>(x, y);
    case SparkKind::beamHitUpPlayerL:
      return world.create<BeamHitUpPlayerL>(x, y);
    case SparkKind::beamHitUpL:
      return world.create<BeamHitUpL>(x, y);
    case SparkKind::beamHitDownL:
      // The last kind leaves the switch for the final return, which gives the function a result on
      // every path.
      break;
  }
  return world.create<BeamHitDownL>(x, y);
}

std::optional<SparkKind> swingSpark(double beamHit) {
  if (engine::near(beamHit, 0)) return SparkKind::beamHitUpL;
  // Values 1 and 3 share a kind because its row already holds a rotation for either facing.
  if (engine::near(beamHit, 1)) return SparkKind::beamHitDownL;
  if (engine::near(beamHit, 2)) return SparkKind::beamHitUp;
  if (engine::near(beamHit, 3)) return SparkKind::beamHitDownL;
  return std::nullopt;
}

}  // namespace hop::game
