/*
 * Flies a straight shot and settles what each contact does to it. While targetPlayer is 1 the
 * Spartan can be struck by it, turn it back or destroy it, as arrowMeets decides from his pose,
 * frame and facing. turnAround sets targetPlayer to 0, and from then on the arrow passes him by
 * and hurts the first arrow target it touches instead. Raised and narrow blocks remove it in
 * either state. Its motion is set up in onCreate, not in the constructor.
 */
#include "game/enemies/arrow.hpp"

#include "engine/draw.hpp"
#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/core/grounds.hpp"
#include "game/core/kind_registry.hpp"
#include "game/core/named_fields.hpp"
#include "game/game.hpp"
#include "game/player/sparks.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr std::array<std::string_view, 1> kTimerNames{"arrowExpire"};
constexpr double kAnimSpeed = 0.2;
// Pushed along its travel, turned toward where it came from, the spark 20 right of him.
constexpr HitParams kArrowHit{1, 6, Side::right, Turn::left, true, HitSpark::beamHitUpPlayerL,
                              0, 15};

// A shot to the left swaps the push side and the turn; the other values are shared.
constexpr HitParams hitFor(bool left) {
  HitParams h = kArrowHit;
  if (left) {
    h.pushSide = Side::left;
    h.turn = Turn::right;
  }
  return h;
}

bool inFrames(double frame, double first, double last) {
  return engine::atLeast(frame, first) && engine::atMost(frame, last);
}

}  // namespace

ArrowMeets arrowMeets(Pose pose, double frame, bool facingIt) {
  // Tested before the facing, so a charge destroys the arrow from behind too.
  if (pose == Pose::superCharge) return ArrowMeets::destroyed;
  if (!facingIt) return ArrowMeets::hit;
  switch (pose) {
    case Pose::attTop:
    case Pose::attBottom:
      // Facing it at frame 5 turns it back, at frame 9 he is hit; frames 2 and 8 still count.
      return inFrames(frame, 2, 8) ? ArrowMeets::turnedBack : ArrowMeets::hit;
    case Pose::superSwipe:
      return inFrames(frame, 8, 15) ? ArrowMeets::turnedBack : ArrowMeets::hit;
    case Pose::superAirHold:
    case Pose::superAir:
      return ArrowMeets::turnedBack;
    default:
      return ArrowMeets::hit;
  }
}

ArrowShot::ArrowShot(engine::EntityId maker, double angle, bool left)
    : Projectile(maker, hitFor(left), 0), angle_(angle), left_(left) {
  declareTimers(kTimerNames);
}

void ArrowShot::onCreate() {
  depth = depth::kShots;
  setSprite(left_ ? "arrowL" : "arrow", 0);
  animSpeed = kAnimSpeed;
  direction = angle_;
  rotation = angle_;
  speed = v_.arrowSpeed;
  if (const Spartan* p = spartan(world())) v_.near = p->id();
  arm(Timer::arrowExpire, kLife);
}

void ArrowShot::onTimer(int) {
  remove();
}

void ArrowShot::onContact(engine::Entity& other) {
  const engine::KindId k = other.kind();
  if (k == engine::kindOf<Spartan>()) {
    if (v_.targetPlayer == 1) meetSpartan(static_cast<Spartan&>(other));
  } else if (k == engine::kindOf<RaisedBlock>() || k == engine::kindOf<NarrowBlock>()) {
    remove();
  } else if (v_.targetPlayer == 0) {
    const KindEntry* entry = gameKinds().find(k);
    // Kinds that are not in the registry, or are no arrow target, let it fly on through.
    if (entry != nullptr && entry->groups.has(Group::arrowTarget)) hurtEnemy(*entry, other);
  }
}

// An `arrow` comes from his left, so he faces it facing left.
void ArrowShot::meetSpartan(Spartan& p) {
  // For an arrow left_ is false, so facingLeft must be true; for an arrowL he must face right.
  const bool facingIt = p.facingLeft == !left_;
  switch (arrowMeets(poseOf(state(world()), p.sprite), p.frame, facingIt)) {
    case ArrowMeets::turnedBack:
      turnAround();
      break;
    case ArrowMeets::destroyed:
      remove();
      break;
    case ArrowMeets::hit:
      strike(p);
      break;
  }
}

// Now his: it flies back along its path.
void ArrowShot::turnAround() {
  v_.targetPlayer = 0;
  // left_ stays as it was shot, so shotRight still tells the first direction.
  direction += 180;
  rotation += 180;
  turnBack();
}

void ArrowShot::draw(engine::Draw& d) {
  drawSelf(d);
  if (targetsSpartan()) return;
  // Arrows fly within 21 degrees of level, so a level streak over the shaft reads as a glow.
  constexpr double kHalfLength = 16, kHalfWidth = 2.5;
  d.rect(x - kHalfLength, y - kHalfWidth, x + kHalfLength, y + kHalfWidth, {255, 236, 140}, 0.55);
}

void ArrowShot::strike(Spartan& p) {
  if (v_.canHit != 1) return;
  // Cleared before the hit, so the arrow cannot strike a second time if another contact follows.
  v_.canHit = 0;
  p.takeHit(hit());
  remove();
}

// The registry hurts it as its kind does.
void ArrowShot::hurtEnemy(const KindEntry& entry, engine::Entity& enemy) {
  entry.loseHealth(enemy, kTurnedBackDamage);
  showStrike(enemy, entry.strikeLook(enemy));
  createSpark(world(), SparkKind::beamHitUp, x, y);
  remove();
}

void ArrowShot::describe(engine::Fields& f) const {
  listFields(f, v_);
  f.add("angle", rotation);
}

}  // namespace hop::game
