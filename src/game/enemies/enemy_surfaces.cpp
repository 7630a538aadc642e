// The enemy template's contacts: the Spartan, the ground kinds it lands on and the enemies of
// its own kind it nudges aside.
#include <cmath>

#include "engine/tolerance.hpp"
#include "game/core/grounds.hpp"
#include "game/enemies/enemy_template.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr int kStandingGravityDelay = 5;
constexpr double kPlatformSlack = 2;  // feet this far below the top, plus this frame's fall
constexpr double kCrowdLook = 20;     // it looks for the nearest of its kind this far right
constexpr double kCrowdStep = 0.5;

}  // namespace

void EnemyTemplate::onContact(engine::Entity& other) {
  const engine::KindId k = other.kind();
  if (k == engine::kindOf<Spartan>()) {
    auto& p = static_cast<Spartan&>(other);
    reactToSpartan(p);
    strike(p);
  } else if (k == engine::kindOf<Floor>() || k == engine::kindOf<FloorPiece>()) {
    landOnFloor(other);
  } else if (k == engine::kindOf<HighPlatform>()) {
    landOnPlatform(other);
  } else if (k == engine::kindOf<RaisedBlock>() || k == engine::kindOf<NarrowBlock>()) {
    meetWall(other);
  } else if (crowdsWith(other)) {
    crowd(other);
  }
}

// Surfaces meet its body, not the reach of its sword: a swing held over an edge does not stand
// on it, and one reaching into a block's side does not make it hop.
bool EnemyTemplate::bodyTouches(const engine::Entity& piece) const {
  engine::Rect box;
  if (!world().boxOf(piece, box)) return false;
  const art::Box b = art::SpriteCatalog::instance().info(look_.hold).box;
  const double left = facingLeft ? -b.right : b.left;
  const double right = facingLeft ? -b.left : b.right;
  const engine::Rect body{x + left, y + b.top, x + right, y + b.bottom};
  return engine::World::touching(body, box);
}

// Falling or standing, with its feet no deeper below the top than this frame's fall allows.
bool EnemyTemplate::fallingOnto(const engine::Entity& piece) const {
  return engine::atMost(vspeed, 0) && engine::below(y, piece.y + kPlatformSlack - vspeed);
}

void EnemyTemplate::land(const engine::Entity& piece) {
  y = piece.y + 1;
  armTimer(EnemyTimer::gravityTick, kStandingGravityDelay);
  vspeed = 0;
  v_.inAir = 0;
  if (!holdsItsPose()) showAsDecided(engine::near(v_.xSpeed, 0) ? look_.hold : look_.run);
}

// The floor holds it whatever its vertical speed.
void EnemyTemplate::landOnFloor(const engine::Entity& piece) {
  if (!bodyTouches(piece)) return;
  land(piece);
  if (settings_.landingSetsAnimSpeed) animSpeed = 1;
}

// The high platform is passed through from below.
void EnemyTemplate::landOnPlatform(const engine::Entity& piece) {
  if (bodyTouches(piece) && fallingOnto(piece)) land(piece);
}

// A raised block is stood on from above; walked or fallen into from the side, it hops up.
void EnemyTemplate::meetWall(const engine::Entity& piece) {
  if (!bodyTouches(piece)) return;
  if (fallingOnto(piece)) {
    land(piece);
    return;
  }
  if (!engine::atMost(vspeed, 0)) return;
  if (!settings_.wallHopWhileSwinging && v_.goAtt == 1) return;
  x += engine::below(x, piece.x) ? -settings_.wallHopStep : settings_.wallHopStep;
  vspeed = v_.jumpSpeed;
  y -= settings_.wallHopLift;
}

bool EnemyTemplate::crowdsWith(const engine::Entity& other) const {
  return other.kind() == kind();
}

// Each of the pair finds the one of that kind nearest to a point just right of itself and
// the later-created of the two moves right. When the nearest is itself the moves cancel.
// The world finds the nearest near the point, not by a scan of every entity.
void EnemyTemplate::crowd(const engine::Entity& other) {
  engine::Entity* n = world().closest(other.kind(), x + kCrowdLook, y);
  if (n == nullptr) return;
  if (n->creationIndex() > creationIndex()) {
    n->x += kCrowdStep;
    x -= kCrowdStep;
  } else {
    n->x -= kCrowdStep;
    x += kCrowdStep;
  }
  world().noteMoved(*n);
  world().noteMoved(*this);
}

}  // namespace hop::game
