#include "game/enemies/heavy.hpp"

#include <cmath>

#include "engine/draw.hpp"
#include "engine/tolerance.hpp"
#include "game/core/kind_registry.hpp"
#include "game/core/named_fields.hpp"
#include "game/core/run_controller.hpp"
#include "game/core/spawn_director.hpp"
#include "game/game.hpp"
#include "game/player/sparks.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kHeavy = [] {
  EnemySettings s;
  s.look = {"heavyHold", "heavyJump", "heavyFall", "heavyRun", "heavyAttBottom"};
  s.start.xSpeedStart = 1.5;
  s.start.jumpSpeed = 6;
  s.start.myHealth = 20;
  s.start.slowDownXSpeed = 0.5;  // all its speeds are multiples of 0.5, so it stops at 0
  s.barMultAmount = 5;
  s.liveCount = &GameState::heavyCount;
  s.kills = &GameState::heavyKills;
  s.coins = 7;
  s.jumpCheck = false;
  s.swingSound = "";  // the charge sound comes a few frames in
  s.swingAnimSpeed = 0.5;
  s.swingEndFrame = 31;
  s.swingRecover = 64;
  s.swingSlowDown = 10;
  s.landingSetsAnimSpeed = false;
  s.wallHopLift = 25;
  s.wallHopWhileSwinging = false;
  s.slowDownHoldWhileSwinging = false;
  s.launchReachBehind = 10;
  s.sparkAtSpartanHeight = true;
  return s;
}();

constexpr double kSlowAnimSpeed = 0.5;
constexpr double kChargeFrame = 3, kSwingSoundFrame = 20, kHitGroundFrame = 23;
constexpr double kStrikeFirst = 20, kStrikeLast = 24;
constexpr double kStrikeReach = 60;
constexpr double kOwnFrameLimit = 32;  // past this frame of its own animation blows only push
constexpr double kKnockback = 3;       // twice its walking speed
constexpr double kKnockedDown = -0.2;
constexpr double kLaunchLift = 10;
constexpr double kThrowCost = 4;
constexpr int kDamageDelay = 2;
constexpr int kRecoverAfterBlow = 30, kRecoverAfterLaunch = 60, kCounterRecover = 64;
constexpr double kLaunchSparkShown = 11;
constexpr HitParams kHeavyBlow{2,  9, Side::right, Turn::left, false, HitSpark::beamHitUpPlayer,
                               25, 30};

}  // namespace

Heavy::Heavy() : EnemyTemplate(kHeavy, kEnemyTimerNames) {}

// The swing and standing play at half speed, the walk at full; jumps and falls keep theirs.
void Heavy::update() {
  EnemyTemplate::update();
  if (removed()) return;
  if (sprite == look().attack || sprite == look().hold) {
    animSpeed = kSlowAnimSpeed;
  } else if (sprite == look().run) {
    animSpeed = 1;
  }
  soundTheSwing();
}

// The frame advances by 0.5 from 1, so each sound frame is met exactly once. A swing cut
// short cuts its charge sound off.
void Heavy::soundTheSwing() {
  if (sprite == look().attack) {
    if (engine::near(frame, kChargeFrame)) {
      world().sound().play("snd_heavycharge");
      h_.goStop = 1;
    } else if (engine::near(frame, kSwingSoundFrame)) {
      world().sound().play("snd_heavySwing");
    } else if (engine::near(frame, kHitGroundFrame)) {
      world().sound().play("snd_heavyHitGround");
    }
  } else if (h_.goStop == 1) {
    world().sound().stop("snd_heavycharge");
    h_.goStop = 0;
  }
}

// The end of a swing refills the armour; the swing stays shown at half speed till it recovers.
void Heavy::swingOver() {
  animSpeed = 1;
  h_.hitCount = kFullArmour;
}

void Heavy::reactToSpartan(Spartan& p) {
  const Pose pose = poseOf(state(world()), p.sprite);
  switch (pose) {
    case Pose::attTop:
    case Pose::attBottom:
      if (inStaggerWindow(p)) armourBlow(p);
      break;
    case Pose::superSwipe:
      if (atLaunchFrame(p) && engine::above(h_.hitCount, 0)) launch(p);
      break;
    case Pose::superAir:
      // The frame after he lands from the dive.
      if (engine::near(p.frame, 1) && !p.inAir() && ownFrameBelowLimit() &&
          engine::above(h_.hitCount, 0)) {
        landingThrow(p);
      }
      break;
    default:
      break;
  }
}

bool Heavy::ownFrameBelowLimit() const {
  return engine::below(frame, kOwnFrameLimit);
}

// Every frame of the window costs a point of armour; at 0 it swings back, below 0 it stands
// the blow. Each such frame puts off the refill of every heavy's and boss's armour.
void Heavy::armourBlow(const Spartan& p) {
  if (RunController* rc = runController(world())) rc->requestHitCountReset();
  if (engine::above(h_.hitCount, 0) && ownFrameBelowLimit()) {
    h_.hitCount -= 1;
    armTimer(Timer::recoverAndFace, kRecoverAfterBlow);
    cancelApproach();
  } else if (engine::near(h_.hitCount, 0) && ownFrameBelowLimit()) {
    counterSwing(p);
  }
  knockBack(p);
  showSwingSpark(p);
}

// The swing starts over; one that has struck since it last recovered does not strike again.
void Heavy::counterSwing(const Spartan& p) {
  h_.hitCount = -1;
  if (v_.goAtt == 0) show(look().attack, !p.facingLeft);
  frame = 1;
  v_.goAtt = 1;
  armTimer(Timer::attackEnd, 1);
  armTimer(Timer::recoverAndFace, kCounterRecover);
}

void Heavy::knockBack(const Spartan& p) {
  v_.xSpeed = kKnockback * along(p);
  armTimer(Timer::slowDown, 1);
  vspeed = kKnockedDown;
  armTimer(Timer::lightDamage, kDamageDelay);
}

// Lifted and pushed off; only the first launched by a swipe is hurt and shows the spark.
void Heavy::launch(const Spartan& p) {
  h_.hitCount -= 1;
  cancelApproach();
  armTimer(Timer::recoverAndFace, kRecoverAfterLaunch);
  v_.xSpeed = kKnockback * along(p);
  armTimer(Timer::slowDown, 1);
  vspeed = v_.jumpSpeed;
  y -= kLaunchLift;
  GameState& s = state(world());
  if (!engine::near(s.beamHit, kLaunchSparkShown)) {
    armTimer(Timer::lightDamage, kDamageDelay);
    createSpark(world(), p.facingLeft ? SparkKind::beamHitUpL : SparkKind::beamHitUp, x, sparkY(p));
    s.beamHit = kLaunchSparkShown;
  }
}

// Four points of armour at once, so a throw on low armour leaves it unflinching.
void Heavy::landingThrow(const Spartan& p) {
  h_.hitCount -= kThrowCost;
  armTimer(Timer::recoverAndFace, kRecoverAfterBlow);
  cancelApproach();
  knockBack(p);
  createSpark(world(), SparkKind::beamHitDownL, x, sparkY(p));
}

// One blow per swing on its whole frames 20 to 24, whatever he is doing.
void Heavy::strike(Spartan& p) {
  if (sprite != look().attack || v_.canAttack != 1) return;
  if (!engine::atLeast(frame, kStrikeFirst) || !engine::atMost(frame, kStrikeLast) ||
      !engine::near(frame, std::round(frame))) {
    return;
  }
  const bool inReach =
      facingLeft ? engine::atLeast(x, p.x - kStrikeReach) : engine::atMost(x, p.x + kStrikeReach);
  if (!inReach) return;
  v_.canAttack = 0;
  HitParams blow = kHeavyBlow;
  if (facingLeft) {
    blow.pushSide = Side::left;
    blow.turn = Turn::right;
    blow.spark = HitSpark::beamHitUpPlayerL;
  }
  p.takeHit(blow);
}

bool Heavy::crowdsWith(const engine::Entity& other) const {
  const KindEntry* entry = gameKinds().entryOf(other);
  return entry != nullptr && entry->groups.has(Group::crowdsHeavies);
}

// Flyers may come again once any heavy has fallen.
void Heavy::died() {
  if (SpawnDirector* d = spawnDirector(world())) d->liftFlyerBar();
}

// A four-pointed white star a little in front of the helmet's crown, breathing with the
// global frame so it catches the eye without any random draw.
void Heavy::draw(engine::Draw& d) {
  EnemyTemplate::draw(d);
  if (!engine::below(h_.hitCount, 0)) return;
  constexpr double kCrown = 74, kForward = 6, kThin = 1.5;
  const double pulse = 0.5 + 0.5 * std::sin(static_cast<double>(world().frame()) * 0.3);
  const double arm = 5 + 5 * pulse;
  const double gx = x + (facingLeft ? -kForward : kForward);
  const double gy = y - kCrown;
  drawStar(d, gx, gy, arm, kThin, {255, 255, 255}, 0.55 + 0.45 * pulse);
}

StrikeLook Heavy::strikeLook() const {
  return engine::below(h_.hitCount, 0) ? StrikeLook::glint : StrikeLook::flash;
}

void Heavy::describe(engine::Fields& f) const {
  EnemyTemplate::describe(f);
  listFields(f, h_);
}

}  // namespace hop::game
