// The enemy template's reactions to the Spartan's poses. Each re-arms its timers on every
// frame its condition holds, so their delays count from the last frame of contact, and the
// Spartan's blows land through the damage timers rather than at the moment of contact.
#include "engine/tolerance.hpp"
#include "game/enemies/enemy_template.hpp"
#include "game/game.hpp"
#include "game/player/sparks.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr double kStrikeFirstFrame = 2, kStrikeLastFrame = 6;
constexpr double kReachBehind = 50;
constexpr double kLaunchFrame = 12;
constexpr double kJuggleAbove = 10;  // feet higher than his by more than this escape the swipe
constexpr double kHoldAhead = 50;    // a juggled or carried enemy is held this far in front
constexpr double kParryFirst = 7, kParryLast = 12;
constexpr double kKnockedDown = -0.2;
constexpr double kLaunchLift = 10;
constexpr int kDamageDelay = 2;
constexpr int kThrowDamageDelay = 1;
constexpr int kRecoverAfterBlow = 30;
constexpr int kRecoverAfterLaunch = 60;
constexpr int kParryRecover = 15;
constexpr int kParrySlowDown = 10;
constexpr double kLaunchSparkShown = 11;

}  // namespace

bool EnemyTemplate::reacts(Reaction r) const {
  return (settings().reactions & reactionBit(r)) != 0;
}

void EnemyTemplate::reactToSpartan(Spartan& p) {
  const Pose pose = poseOf(state(world()), p.sprite);
  switch (pose) {
    case Pose::attTop:
    case Pose::attBottom:
      if (reacts(Reaction::stagger) && inStaggerWindow(p)) stagger(p);
      break;
    case Pose::superSwipe:
      // Frame 12 never comes with the swipe frozen, so the launch test goes first.
      if (reacts(Reaction::launch) && atLaunchFrame(p)) {
        launch(p);
      } else if (reacts(Reaction::juggle) && engine::near(p.animSpeed, 0) && inLaunchReach(p) &&
                 (v_.superHit == 1 || engine::atLeast(y, p.y - kJuggleAbove))) {
        juggle(p);
      }
      break;
    case Pose::superAirHold:
      if (reacts(Reaction::diveCarry) && (v_.superHit == 1 || v_.inAir == 1)) diveCarry(p);
      break;
    case Pose::superAir:
      if (v_.superHit == 1) {
        if (reacts(Reaction::slam)) slam(p);
      } else if (reacts(Reaction::landingThrow) && engine::near(p.frame, 0) && !p.inAir()) {
        // His landing handler ran before ours this frame and showed frame 0.
        landingThrow(p);
      }
      break;
    case Pose::superCharge:
      if (reacts(Reaction::parryPush) && facingLeft != p.facingLeft && parryWindowOpen()) {
        parryPush(p);
      }
      break;
    default:
      break;
  }
}

bool EnemyTemplate::parryWindowOpen() const {
  return sprite == look().attack && engine::atLeast(frame, kParryFirst) &&
         engine::atMost(frame, kParryLast);
}

bool EnemyTemplate::inStaggerWindow(const Spartan& p) const {
  return engine::atLeast(p.frame, kStrikeFirstFrame) && engine::atMost(p.frame, kStrikeLastFrame) &&
         inStaggerReach(p);
}

bool EnemyTemplate::atLaunchFrame(const Spartan& p) const {
  return engine::near(p.frame, kLaunchFrame) && inLaunchReach(p);
}

// From 50 behind him to his reach in front, both ends open.
bool EnemyTemplate::inStaggerReach(const Spartan& p) const {
  const double reach = state(world()).distanceToAttack;
  const double ahead = p.facingLeft ? p.x - x : x - p.x;
  return engine::above(ahead, -kReachBehind) && engine::below(ahead, reach);
}

bool EnemyTemplate::inLaunchReach(const Spartan& p) const {
  const double reach = state(world()).distanceToAttack;
  const double ahead = p.facingLeft ? p.x - x : x - p.x;
  return engine::atLeast(ahead, -settings().launchReachBehind) && engine::atMost(ahead, reach);
}

// The first enemy a swing strikes shows its spark; every one struck takes the damage.
void EnemyTemplate::stagger(const Spartan& p) {
  armTimer(EnemyTimer::recoverAndFace, kRecoverAfterBlow);
  cancelApproach();
  v_.xSpeed = settings().staggerKnockback * along(p);
  armTimer(EnemyTimer::slowDown, 1);
  vspeed = kKnockedDown;
  armTimer(EnemyTimer::lightDamage, kDamageDelay);
  showSwingSpark(p);
  reacted(Reaction::stagger, false);
}

// Every enemy the swipe's frame 12 reaches goes up; only the first takes damage and shows the
// spark. A swing in progress goes on.
void EnemyTemplate::launch(const Spartan& p) {
  v_.xSpeed = 0;
  disarmTimer(EnemyTimer::approachFromRight);
  disarmTimer(EnemyTimer::approachFromLeft);
  armTimer(EnemyTimer::recoverAndFace, kRecoverAfterLaunch);
  vspeed = v_.jumpSpeed;
  y -= kLaunchLift;
  v_.superHit = 1;
  GameState& s = state(world());
  if (!engine::near(s.beamHit, kLaunchSparkShown)) {
    armTimer(EnemyTimer::lightDamage, kDamageDelay);
    createSpark(world(), p.facingLeft ? SparkKind::beamHitUpL : SparkKind::beamHitUp, x, sparkY(p));
    s.beamHit = kLaunchSparkShown;
  }
  reacted(Reaction::launch, false);
}

// Held in front of and above the rising Spartan; one caught without a launch is hurt first.
void EnemyTemplate::juggle(const Spartan& p) {
  const bool fresh = v_.superHit == 0;
  if (fresh) {
    armTimer(EnemyTimer::lightDamage, kDamageDelay);
    createSpark(world(), SparkKind::beamHitUpL, x, sparkY(p));
    v_.superHit = 1;
  }
  v_.xSpeed = 0;
  x = p.x + kHoldAhead * along(p);
  y = p.y - v_.randomDistance;
  vspeed = p.vspeed;
  armTimer(EnemyTimer::recoverAndFace, kRecoverAfterLaunch);
  reacted(Reaction::juggle, fresh);
}

// Held in front of and below the diving Spartan; the light damage waits for the carry's end.
void EnemyTemplate::diveCarry(const Spartan& p) {
  armTimer(EnemyTimer::lightDamage, kDamageDelay);
  v_.superHit = 1;
  v_.xSpeed = 0;
  x = p.x + kHoldAhead * along(p);
  y = p.y + v_.randomDistance2;
  vspeed = p.vspeed;
  armTimer(EnemyTimer::recoverAndFace, kRecoverAfterBlow);
  reacted(Reaction::diveCarry, false);
}

// A carried enemy takes the heavy damage in place of the carry's light damage.
void EnemyTemplate::slam(const Spartan& p) {
  v_.superHit = 0;
  armTimer(EnemyTimer::heavyDamage, kDamageDelay);
  disarmTimer(EnemyTimer::lightDamage);
  createSpark(world(), p.facingLeft ? SparkKind::beamHitDownL : SparkKind::beamHitDown, x,
              sparkY(p));
  reacted(Reaction::slam, false);
}

// Thrown aside against his facing, opposite to a stagger.
void EnemyTemplate::landingThrow(const Spartan& p) {
  armTimer(EnemyTimer::recoverAndFace, kRecoverAfterBlow);
  cancelApproach();
  v_.xSpeed = -2 * v_.xSpeedStart * along(p);
  armTimer(EnemyTimer::slowDown, 1);
  vspeed = kKnockedDown;
  armTimer(EnemyTimer::lightDamage, kThrowDamageDelay);
  createSpark(world(), p.facingLeft ? SparkKind::beamHitDownL : SparkKind::beamHitDown, x,
              sparkY(p));
  reacted(Reaction::landingThrow, false);
}

// Pushed off its swing by a charging Spartan; no damage, and the swing animation plays on.
void EnemyTemplate::parryPush(const Spartan& p) {
  disarmTimer(EnemyTimer::approachFromRight);
  disarmTimer(EnemyTimer::approachFromLeft);
  armTimer(EnemyTimer::slowDown, kParrySlowDown);
  armTimer(EnemyTimer::recoverAndFace, kParryRecover);
  v_.xSpeed = v_.xSpeedStart * along(p);
  reacted(Reaction::parryPush, false);
}

}  // namespace hop::game
