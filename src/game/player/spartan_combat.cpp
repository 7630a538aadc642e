// The Spartan's fighting: the chain of swings, the super swipe, the super air attack, being
// struck and healing.
#include <algorithm>

#include "engine/tolerance.hpp"
#include "game/core/run_controller.hpp"
#include "game/core/spawn_director.hpp"
#include "game/enemies/healer_soldier.hpp"
#include "game/game.hpp"
#include "game/player/sparks.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr double kSwingAnimSpeed = 0.75;
constexpr int kSwingLength = 29;
constexpr double kSwipeXSpeed = 4;
constexpr int kSwipeBrakeDelay = 5;
constexpr double kSwipeAnimSpeed = 1.2;
constexpr double kSwipeRiseFrame = 15;
constexpr double kSwipeRiseShare = 1.4;
constexpr double kSwipeLift = 10;
constexpr int kSwipeLength = 24;
constexpr double kDiveSpeed = -10;
constexpr int kDiveBrakeDelay = 10;
constexpr int kDiveLandingCharge = 20;
constexpr int kDiveLandingCheck = 2;
constexpr double kDiveLandingEndFrame = 23;
constexpr int kHitSwingDelay = 20;
constexpr int kHitRecovery = 30;
constexpr double kHitSparkOffset = 20;
constexpr double kFirstHealerAt = 30, kSecondHealerAt = 15;
constexpr int kHealerCallReopen = 2400;      // a healer was sent
constexpr int kHealerCallReopenBusy = 3600;  // one was already on the map

}  // namespace

void Spartan::pressAttack() {
  holdingSpace_ = 1;
  if (maySwing()) {
    startSwing(false);
  } else {
    arm(Timer::swingRetry, 1);
  }
}

bool Spartan::maySwing() const {
  return (goAtt_ == 0 || fastAtt_ == 1) && goSuperAir_ == 0;
}

// A press that could not swing yet is kept while the key is held and swings the frame it may.
void Spartan::retrySwing() {
  if (maySwing()) {
    startSwing(true);
  } else {
    arm(Timer::swingRetry, 1);
  }
}

void Spartan::startSwing(bool retry) {
  if (holdingLeft_ == 1) {
    facingLeft = true;
    holdingRight_ = 0;
    slideToward(false, true);
    disarm(Timer::brake);
  } else if (holdingRight_ == 1) {
    facingLeft = false;
    holdingLeft_ = 0;
    slideToward(true, true);
    disarm(Timer::brake);
  }
  fastAtt_ = 0;
  GameState& s = state(world());
  const bool top = upperAtt_ == 1;
  upperAtt_ = top ? 0 : 1;
  setSprite(top ? poses_.attTop : poses_.attBottom, 0);
  animSpeed = kSwingAnimSpeed;
  goAtt_ = 1;
  if (top) {
    s.beamHit = facingLeft ? 1 : 3;
  } else {
    s.beamHit = facingLeft ? 0 : 2;
  }
  if (!retry && !top && !facingLeft) world().sound().stop("snd_swipe");
  world().sound().play("snd_swipe");
  vspeed = 0;
  xSpeed_ = stats_.lungeSpeed;
  slideToward(!facingLeft, !retry);
  arm(Timer::brake, 1);
  if (RunController* c = runController(world())) c->requestFastMoveRestore();
  goFastMove = 0;
  arm(Timer::swingEnd, kSwingLength);
  arm(Timer::quickSwingOpen, static_cast<int>(stats_.fastAttTime));
  arm(Timer::superStart, static_cast<int>(superChargeTime_));
}

// 20 frames after a swing started with the key still held.
void Spartan::startSuper() {
  if (inAir_ == 1) {
    startSuperAirHold();
  } else {
    startSuperCharge();
  }
}

// The dive: down at 10 and forward at running speed, braking after 10 frames.
void Spartan::startSuperAirHold() {
  setSprite(poses_.superAirHold, 0);
  animSpeed = 1;
  xSpeed_ = stats_.xSpeedStart;
  slideToward(!facingLeft, false);
  arm(Timer::brake, kDiveBrakeDelay);
  vspeed = kDiveSpeed;
  goSuperAir_ = 1;
  fastAtt_ = 0;
  goAtt_ = 1;
  goFastMove = 0;
  disarm(Timer::quickSwingOpen);
  disarm(Timer::swingEnd);
}

// The charge lasts as long as the key is held.
void Spartan::startSuperCharge() {
  show(poses_.superCharge);
  disarm(Timer::quickSwingOpen);
  disarm(Timer::swingEnd);
  goSuper_ = 1;
  fastAtt_ = 0;
  goAtt_ = 1;
  goFastMove = 0;
}

void Spartan::releaseAttack() {
  holdingSpace_ = 0;
  disarm(Timer::swingRetry);
  if (goSuper_ == 1 && !showing(poses_.superSwipe)) {
    startSuperSwipe();
  } else {
    // Let go before the charge: a plain swing.
    goSuper_ = 0;
    disarm(Timer::superStart);
  }
}

void Spartan::startSuperSwipe() {
  xSpeed_ = kSwipeXSpeed;
  slideToward(!facingLeft, false);
  arm(Timer::brake, kSwipeBrakeDelay);
  setSprite(poses_.superSwipe, 0);
  world().sound().play("snd_swipeSuperDown");
  animSpeed = kSwipeAnimSpeed;
  arm(Timer::superSwipeRise, 1);
}

// Frame 12 launches the enemies; from frame 15 the swipe freezes and he rises with them.
void Spartan::stepSuperSwipeRise() {
  if (!engine::atLeast(frame, kSwipeRiseFrame)) {
    arm(Timer::superSwipeRise, 1);
    return;
  }
  vspeed = jumpSpeedSuper_ * kSwipeRiseShare;
  y -= kSwipeLift;
  animSpeed = 0;
  arm(Timer::superEnd, kSwipeLength);
}

void Spartan::landDive() {
  if (holdingSpace_ == 1) arm(Timer::superStart, kDiveLandingCharge);
  setSprite(poses_.superAir, 0);
  animSpeed = 1;
  world().sound().play("snd_swipeSuperUp");
  arm(Timer::superAirEnd, kDiveLandingCheck);
}

// Waits for the landing's frame 23. A jump, a hit or a charge that took over the landing ends
// the wait without touching the flags they now own.
void Spartan::stepSuperAirEnd() {
  if (!showing(poses_.superAir)) return;
  if (!engine::atLeast(frame, kDiveLandingEndFrame)) {
    arm(Timer::superAirEnd, 1);
    return;
  }
  goSuperAir_ = 0;
  goAtt_ = 0;
}

// Whatever he was doing stops; he slides away braking hard and may swing again after 20
// frames and run after 30.
void Spartan::takeHit(const HitParams& hit) {
  myHealth_ -= hit.damage;
  showHitSpark(hit);
  if (engine::atMost(myHealth_, 0)) {
    if (RunController* c = runController(world())) c->requestDeath();
  }
  if (hit.stopFall) vspeed = 0;
  xSpeed_ = hit.knockback;
  slideToward(hit.pushSide == Side::right, true);
  arm(Timer::brake, 1);
  disarm(Timer::swingEnd);
  disarm(Timer::superStart);
  disarm(Timer::swingRetry);
  disarm(Timer::superSwipeRise);
  disarm(Timer::superEnd);
  arm(Timer::quickSwingOpen, kHitSwingDelay);
  arm(Timer::hitRecover, kHitRecovery);
  goIsHit_ = 1;
  goSuper_ = 0;
  fastAtt_ = 0;
  goSuperAir_ = 0;
  goAtt_ = 1;
  show(poses_.hold);
  if (hit.turn != Turn::keep) facingLeft = hit.turn == Turn::left;
}

void Spartan::showHitSpark(const HitParams& hit) {
  const bool onLeft = hit.spark == HitSpark::beamHitUpPlayer;
  const double lo = std::min(hit.sparkRiseMin, hit.sparkRiseMax);
  const double hi = std::max(hit.sparkRiseMin, hit.sparkRiseMax);
  const double rise = world().cosmeticRandom().uniform(lo, hi);
  const double sx = onLeft ? x - kHitSparkOffset : x + kHitSparkOffset;
  createSpark(world(), onLeft ? SparkKind::beamHitUpPlayer : SparkKind::beamHitUpPlayerL, sx,
              y - rise);
}

void Spartan::heal(double amount) {
  myHealth_ = std::min(kMaxHealth, myHealth_ + amount);
}

// The first healer comes once a run at 30 health; below 15 one comes whenever none is on the
// map, and the spawn director reopens that call later.
void Spartan::callHealerAtLowHealth() {
  if (engine::atMost(myHealth_, kFirstHealerAt) && goOnceHealth1_ == 1) {
    goOnceHealth1_ = 0;
    sendHealer(world(), x);
  } else if (engine::atMost(myHealth_, kSecondHealerAt) && goOnceHealth2 == 1) {
    goOnceHealth2 = 0;
    const bool noHealer = !world().exists<HealerSoldier>();
    if (SpawnDirector* d = spawnDirector(world())) {
      d->requestHealerCallReopen(noHealer ? kHealerCallReopen : kHealerCallReopenBusy);
    }
    if (noHealer) sendHealer(world(), x);
  }
}

}  // namespace hop::game
