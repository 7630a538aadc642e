// The boss template's reactions to the Spartan and its strikes on him. His blows count down
// its hit counter; at 0 it swings back and below 0 it stands them. Its super attack shrugs
// off everything but a normal blow from a Spartan facing right.
#include <cmath>

#include "engine/tolerance.hpp"
#include "game/bosses/boss_template.hpp"
#include "game/core/run_controller.hpp"
#include "game/game.hpp"
#include "game/player/sparks.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr double kBlowFirst = 2, kBlowLast = 6;  // his normal swing's frames that strike
constexpr double kLaunchFrame = 12;
constexpr double kLaunchReachBehind = 10;
constexpr double kLandedFrame = 1;  // the frame after his dive lands
constexpr double kKnockedDown = -0.2;
constexpr double kLaunchLift = 10;
constexpr double kThrowCost = 4;
constexpr int kDamageDelay = 2;
constexpr int kRecoverAfterBlow = 30, kRecoverAfterLaunch = 60;
constexpr double kLaunchSparkShown = 11;
constexpr double kAnimSpeed = 0.5;
constexpr double kStrikeReach = 90;  // how far behind the Spartan it may stand and still strike
constexpr HitParams kBossBlow{5,  12, Side::right, Turn::left, false, HitSpark::beamHitUpPlayer,
                              25, 30};

}  // namespace

void BossTemplate::reactToSpartan(Spartan& p) {
  const bool superShown = inSuperAttack();
  switch (poseOf(state(world()), p.sprite)) {
    case Pose::attTop:
    case Pose::attBottom:
      if (engine::atLeast(p.frame, kBlowFirst) && engine::atMost(p.frame, kBlowLast) &&
          strictlyInFront(p) && !(p.facingLeft && superShown)) {
        stagger(p);
      }
      break;
    case Pose::superSwipe: {
      const double ahead = p.facingLeft ? p.x - x : x - p.x;
      if (engine::near(p.frame, kLaunchFrame) && engine::atLeast(ahead, -kLaunchReachBehind) &&
          engine::atMost(ahead, state(world()).distanceToAttack) && engine::above(b_.hitCount, 0) &&
          !superShown) {
        launch(p);
      }
      break;
    }
    case Pose::superAir:
      // His landing handler ran a frame ago and showed frame 0; this is the next one.
      if (!p.inAir() && engine::near(p.frame, kLandedFrame) &&
          engine::below(frame, kind_.ownFrameLimit) && engine::above(b_.hitCount, 0) &&
          !superShown) {
        landingThrow(p);
      }
      break;
    default:
      break;
  }
}

// No allowance behind him: the blow reaches only what stands in front.
bool BossTemplate::strictlyInFront(const Spartan& p) const {
  const double ahead = p.facingLeft ? p.x - x : x - p.x;
  return engine::above(ahead, 0) && engine::below(ahead, state(world()).distanceToAttack);
}

// Every frame of the window puts off the refill of every parrier's count.
void BossTemplate::stagger(const Spartan& p) {
  if (RunController* rc = runController(world())) rc->requestHitCountReset();
  if (!inSuperAttack() && engine::below(frame, kind_.ownFrameLimit)) {
    if (engine::above(b_.hitCount, 0)) {
      b_.hitCount -= 1;
      armTimer(Timer::recoverAndFace, kRecoverAfterBlow);
      fighter_.cancelApproach();
    } else if (engine::near(b_.hitCount, 0)) {
      counterSwing(p);
    }
  }
  knockBack(p, kKnockedDown);
  armTimer(Timer::lightDamage, kDamageDelay);
  fighter_.showSwingSpark(p);
}

// The swing starts over toward him; the way it has decided to face stays.
void BossTemplate::counterSwing(const Spartan& p) {
  b_.hitCount = -1;
  animSpeed = kAnimSpeed;
  if (sprite != fighter_.look().attack) fighter_.show(fighter_.look().attack, !p.facingLeft);
  frame = 1;
  v_.goAtt = 1;
  armTimer(Timer::recoverAndFace, kind_.swingRecover);
  armTimer(Timer::attackEnd, 1);
}

void BossTemplate::knockBack(const Spartan& p, double vertical) {
  v_.xSpeed = kind_.knockbackFactor * v_.xSpeedStart * Fighter::along(p);
  armTimer(Timer::slowDown, 1);
  vspeed = vertical;
}

// It flies up and falls back by gravity; only the first a swipe launches is hurt.
void BossTemplate::launch(const Spartan& p) {
  b_.hitCount -= 1;
  armTimer(Timer::recoverAndFace, kRecoverAfterLaunch);
  fighter_.cancelApproach();
  knockBack(p, v_.jumpSpeed);
  y -= kLaunchLift;
  GameState& s = state(world());
  if (!engine::near(s.beamHit, kLaunchSparkShown)) {
    armTimer(Timer::lightDamage, kDamageDelay);
    createSpark(world(), p.facingLeft ? SparkKind::beamHitUpL : SparkKind::beamHitUp, x,
                fighter_.sparkY(p));
    s.beamHit = kLaunchSparkShown;
  }
}

// Four off the counter at once, so a throw on a low count leaves it unstoppable.
void BossTemplate::landingThrow(const Spartan& p) {
  b_.hitCount -= kThrowCost;
  armTimer(Timer::recoverAndFace, kRecoverAfterBlow);
  fighter_.cancelApproach();
  knockBack(p, kKnockedDown);
  armTimer(Timer::lightDamage, kDamageDelay);
  createSpark(world(), SparkKind::beamHitDownL, x, fighter_.sparkY(p));
}

bool BossTemplate::inWindow(FrameWindow w) const {
  return engine::atLeast(frame, w.first) && engine::atMost(frame, w.last) &&
         engine::near(frame, std::round(frame));
}

// The swing lands whatever he is doing, once per swing; its super attack's blows land on any
// contact, in front or behind.
void BossTemplate::strike(Spartan& p) {
  if (sprite == fighter_.look().attack) {
    if (v_.canAttack != 1 || !inWindow(kind_.swingStrike)) return;
    const bool inReach =
        facingLeft ? engine::atLeast(x, p.x - kStrikeReach) : engine::atMost(x, p.x + kStrikeReach);
    if (!inReach) return;
    v_.canAttack = 0;
    HitParams blow = kBossBlow;
    if (facingLeft) {
      blow.pushSide = Side::left;
      blow.turn = Turn::right;
      blow.spark = HitSpark::beamHitUpPlayerL;
    }
    p.takeHit(blow);
    return;
  }
  if (sprite != super_) return;
  if (v_.canAttack == 1 && (inWindow(kind_.firstBlow[0]) || inWindow(kind_.firstBlow[1]))) {
    v_.canAttack = 0;
    superStrike(p);
  }
  if (b_.canAttack2 == 1 && inWindow(kind_.secondBlow)) {
    b_.canAttack2 = 0;
    superStrike(p);
  }
}

// Pushed away from its x, but turned as if he stood in front of it.
void BossTemplate::superStrike(Spartan& p) const {
  HitParams blow = kBossBlow;
  blow.pushSide = engine::above(p.x, x) ? Side::right : Side::left;
  blow.turn = facingLeft ? Turn::right : Turn::left;
  blow.spark = facingLeft ? HitSpark::beamHitUpPlayerL : HitSpark::beamHitUpPlayer;
  p.takeHit(blow);
}

}  // namespace hop::game
