// The fighter's contacts: the Spartan, the ground kinds it lands on and the fighters it
// nudges aside.
#include <cmath>

#include "engine/tolerance.hpp"
#include "game/core/grounds.hpp"
#include "game/enemies/fighter.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr int kStandingGravityDelay = 5;
constexpr double kPlatformSlack = 2;  // feet this far below the top, plus this frame's fall
constexpr double kCrowdLook = 20;     // it looks for the nearest of its kind this far right
constexpr double kCrowdStep = 0.5;

}  // namespace

void Fighter::onContact(engine::Entity& other) {
  const engine::KindId k = other.kind();
  if (k == engine::kindOf<Spartan>()) {
    auto& p = static_cast<Spartan&>(other);
    hooks_.reactToSpartan(p);
    hooks_.strike(p);
  } else if (k == engine::kindOf<Floor>() || k == engine::kindOf<FloorPiece>()) {
    landOnFloor(other);
  } else if (k == engine::kindOf<HighPlatform>()) {
    landOnPlatform(other);
  } else if (k == engine::kindOf<RaisedBlock>() || k == engine::kindOf<NarrowBlock>()) {
    meetWall(other);
  } else if (hooks_.crowdsWith(other)) {
    crowd(other);
  }
}

// Surfaces meet its body, not the reach of its sword: a swing held over an edge does not stand
// on it, and one reaching into a block's side does not make it hop.
bool Fighter::bodyTouches(const engine::Entity& piece) const {
  engine::Rect box;
  if (!self_.world().boxOf(piece, box)) return false;
  const art::Box b = art::SpriteCatalog::instance().info(look_.hold).box;
  const double left = self_.facingLeft ? -b.right : b.left;
  const double right = self_.facingLeft ? -b.left : b.right;
  const engine::Rect body{self_.x + left, self_.y + b.top, self_.x + right, self_.y + b.bottom};
  return engine::World::touching(body, box);
}

// Falling or standing, with its feet no deeper below the top than this frame's fall allows.
bool Fighter::fallingOnto(const engine::Entity& piece) const {
  return engine::atMost(self_.vspeed, 0) &&
         engine::below(self_.y, piece.y + kPlatformSlack - self_.vspeed);
}

void Fighter::land(const engine::Entity& piece) {
  self_.y = piece.y + 1;
  armTimer(EnemyTimer::gravityTick, kStandingGravityDelay);
  self_.vspeed = 0;
  v.inAir = 0;
  if (!hooks_.holdsItsPose()) showAsDecided(engine::near(v.xSpeed, 0) ? look_.hold : look_.run);
}

// The floor holds it whatever its vertical speed.
void Fighter::landOnFloor(const engine::Entity& piece) {
  if (!bodyTouches(piece)) return;
  land(piece);
  if (settings_.landingSetsAnimSpeed) self_.animSpeed = 1;
}

// The high platform is passed through from below.
void Fighter::landOnPlatform(const engine::Entity& piece) {
  if (bodyTouches(piece) && fallingOnto(piece)) land(piece);
}

// A raised block is stood on from above; walked or fallen into from the side, it hops up.
void Fighter::meetWall(const engine::Entity& piece) {
  if (!bodyTouches(piece)) return;
  if (fallingOnto(piece)) {
    land(piece);
    return;
  }
  if (!engine::atMost(self_.vspeed, 0)) return;
  if (!settings_.wallHopWhileSwinging && v.goAtt == 1) return;
  self_.x += engine::below(self_.x, piece.x) ? -settings_.wallHopStep : settings_.wallHopStep;
  self_.vspeed = v.jumpSpeed;
  self_.y -= settings_.wallHopLift;
}

bool Fighter::crowdsWith(const engine::Entity& other) const {
  return other.kind() == self_.kind();
}

// Each of the pair finds the one of that kind nearest to a point just right of itself and
// the later-created of the two moves right. When the nearest is itself the moves cancel.
// The world finds the nearest near the point, not by a scan of every entity.
void Fighter::crowd(const engine::Entity& other) {
  engine::World& w = self_.world();
  engine::Entity* n = w.closest(other.kind(), self_.x + kCrowdLook, self_.y);
  if (n == nullptr) return;
  if (n->creationIndex() > self_.creationIndex()) {
    n->x += kCrowdStep;
    self_.x -= kCrowdStep;
  } else {
    n->x -= kCrowdStep;
    self_.x += kCrowdStep;
  }
  w.noteMoved(*n);
  w.noteMoved(self_);
}

}  // namespace hop::game
