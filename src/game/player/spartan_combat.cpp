// The Spartan's fighting: the chain of swings, the super swipe, the super air attack, being
// struck and healing.
#include <algorithm>

#include "engine/tolerance.hpp"
#include "game/core/run_controller.hpp"
#include "game/core/spawn_director.hpp"
#include "game/effects/effects.hpp"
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
  v_.holdingSpace = 1;
  if (maySwing()) {
    startSwing(false);
  } else {
    arm(Timer::swingRetry, 1);
  }
}

bool Spartan::maySwing() const {
  return (v_.goAtt == 0 || v_.fastAtt == 1) && v_.goSuperAir == 0;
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
  if (v_.holdingLeft == 1) {
    facingLeft = true;
    v_.holdingRight = 0;
    slideToward(false, true);
    disarm(Timer::brake);
  } else if (v_.holdingRight == 1) {
    facingLeft = false;
    v_.holdingLeft = 0;
    slideToward(true, true);
    disarm(Timer::brake);
  }
  v_.fastAtt = 0;
  GameState& s = state(world());
  const bool top = v_.upperAtt == 1;
  v_.upperAtt = top ? 0 : 1;
  setSprite(top ? poses_.attTop : poses_.attBottom, 0);
  animSpeed = kSwingAnimSpeed;
  v_.goAtt = 1;
  if (top) {
    s.beamHit = facingLeft ? 1 : 3;
  } else {
    s.beamHit = facingLeft ? 0 : 2;
  }
  if (!retry && !top && !facingLeft) world().sound().stop("snd_swipe");
  world().sound().play("snd_swipe");
  vspeed = 0;
  v_.xSpeed = v_.stats.lungeSpeed;
  slideToward(!facingLeft, !retry);
  arm(Timer::brake, 1);
  if (RunController* c = runController(world())) c->requestFastMoveRestore();
  v_.goFastMove = 0;
  arm(Timer::swingEnd, kSwingLength);
  arm(Timer::quickSwingOpen, static_cast<int>(v_.stats.fastAttTime));
  arm(Timer::superStart, static_cast<int>(v_.superChargeTime));
}

// 20 frames after a swing started with the key still held.
void Spartan::startSuper() {
  if (v_.inAir == 1) {
    startSuperAirHold();
  } else {
    startSuperCharge();
  }
}

// The dive: down at 10 and forward at running speed, braking after 10 frames.
void Spartan::startSuperAirHold() {
  setSprite(poses_.superAirHold, 0);
  animSpeed = 1;
  v_.xSpeed = v_.stats.xSpeedStart;
  slideToward(!facingLeft, false);
  arm(Timer::brake, kDiveBrakeDelay);
  vspeed = kDiveSpeed;
  v_.goSuperAir = 1;
  v_.fastAtt = 0;
  v_.goAtt = 1;
  v_.goFastMove = 0;
  disarm(Timer::quickSwingOpen);
  disarm(Timer::swingEnd);
}

// The charge lasts as long as the key is held.
void Spartan::startSuperCharge() {
  show(poses_.superCharge);
  disarm(Timer::quickSwingOpen);
  disarm(Timer::swingEnd);
  v_.goSuper = 1;
  v_.fastAtt = 0;
  v_.goAtt = 1;
  v_.goFastMove = 0;
}

void Spartan::releaseAttack() {
  v_.holdingSpace = 0;
  disarm(Timer::swingRetry);
  if (v_.goSuper == 1 && !showing(poses_.superSwipe)) {
    startSuperSwipe();
  } else {
    // Let go before the charge: a plain swing.
    v_.goSuper = 0;
    disarm(Timer::superStart);
  }
}

void Spartan::startSuperSwipe() {
  v_.xSpeed = kSwipeXSpeed;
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
  vspeed = v_.jumpSpeedSuper * kSwipeRiseShare;
  y -= kSwipeLift;
  animSpeed = 0;
  arm(Timer::superEnd, kSwipeLength);
}

void Spartan::landDive() {
  if (v_.holdingSpace == 1) arm(Timer::superStart, kDiveLandingCharge);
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
  v_.goSuperAir = 0;
  v_.goAtt = 0;
}

// Whatever he was doing stops; he slides away braking hard and may swing again after 20
// frames and run after 30.
void Spartan::takeHit(const HitParams& hit) {
  v_.myHealth -= hit.damage;
  showHitSpark(hit);
  showSpartanHit(*this, hit.damage);
  if (engine::atMost(v_.myHealth, 0)) {
    if (RunController* c = runController(world())) c->requestDeath();
  }
  if (hit.stopFall) vspeed = 0;
  v_.xSpeed = hit.knockback;
  slideToward(hit.pushSide == Side::right, true);
  arm(Timer::brake, 1);
  disarm(Timer::swingEnd);
  disarm(Timer::superStart);
  disarm(Timer::swingRetry);
  disarm(Timer::superSwipeRise);
  disarm(Timer::superEnd);
  arm(Timer::quickSwingOpen, kHitSwingDelay);
  arm(Timer::hitRecover, kHitRecovery);
  v_.goIsHit = 1;
  v_.goSuper = 0;
  v_.fastAtt = 0;
  v_.goSuperAir = 0;
  v_.goAtt = 1;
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
  v_.myHealth = std::min(kMaxHealth, v_.myHealth + amount);
}

// The first healer comes once a run at 30 health; below 15 one comes whenever none is on the
// map, and the spawn director reopens that call later.
void Spartan::callHealerAtLowHealth() {
  if (engine::atMost(v_.myHealth, kFirstHealerAt) && v_.goOnceHealth1 == 1) {
    v_.goOnceHealth1 = 0;
    sendHealer(world(), x);
  } else if (engine::atMost(v_.myHealth, kSecondHealerAt) && v_.goOnceHealth2 == 1) {
    v_.goOnceHealth2 = 0;
    const bool noHealer = !world().exists<HealerSoldier>();
    if (SpawnDirector* d = spawnDirector(world())) {
      d->requestHealerCallReopen(noHealer ? kHealerCallReopen : kHealerCallReopenBusy);
    }
    if (noHealer) sendHealer(world(), x);
  }
}

}  // namespace hop::game
