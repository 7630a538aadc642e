/*
 * Runs a flying enemy through timers that re-arm themselves frame by frame. hover keeps it between
 * two distances from the Spartan and counts frames toward an attack; startAttack then stops hover
 * and starts the shot and aim timers, and the end of the animation brings hover back. His blows
 * arrive through reactToSpartan, which picks the reaction by his pose and leaves the loss of
 * health to the damage timers. The shown sprite doubles as state, since hovering() and attacking()
 * compare it.
 */
#include "game/enemies/flyer.hpp"

#include <cmath>
#include <numbers>

#include "engine/exact_math.hpp"
#include "engine/tolerance.hpp"
#include "game/core/named_fields.hpp"
#include "game/core/spawn_director.hpp"
#include "game/enemies/fireball.hpp"
#include "game/game.hpp"
#include "game/player/coin.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kFlyer = [] {
  EnemySettings s;
  // Hold, jump, fall and run share one sprite, so hovering() is true whichever of them was shown.
  s.look = {"spr_flyerFlap", "spr_flyerFlap", "spr_flyerFlap", "spr_flyerFlap", "spr_flyerAttack"};
  s.start.xSpeedStart = 1.6;
  s.start.xSpeed = 1.6;
  s.start.myHealth = 25;
  s.barMultAmount = 4;
  s.liveCount = &GameState::flyerCount;
  s.kills = &GameState::flyerKills;
  s.coins = 8;
  s.swings = false;
  s.jumpCheck = false;
  s.reactions = 0;  // all its own
  s.launchReachBehind = 10;
  return s;
}();

// onKindTimer casts an index in this list to Timer, so the order here must match that enum.
constexpr std::array<std::string_view, 8> kTimerNames{
    "hover",      "attackProgress", "aimTrack",    "knockLeft",
    "knockRight", "lightDamage",    "heavyDamage", "climbToHeight"};

constexpr double kAboveGround = 150;
constexpr double kFlapSpeed = 0.2, kAttackSpeed = 0.4;
constexpr double kFirstShotFrame = 29, kLastShotFrame = 30, kAttackOverFrame = 41;
constexpr double kAimFrozenAfter = 26;
constexpr double kShotRise = 35;
constexpr double kFlapAfterAttack = 8, kFlapWhenHit = 3;
constexpr double kKnockSpeed = 3, kKnockSlowDown = 0.1;
constexpr int kStill = 15;
constexpr double kClimbSpeed = 3;
constexpr double kDragAhead = 40;
constexpr double kSparkRise = 40;
constexpr double kSparkShown = 11;
constexpr int kDamageDelay = 2;
constexpr int kCoinsAfterSlam = 7;

// 0 to 360, counter-clockwise from the right, up positive.
double directionTo(double fromX, double fromY, double toX, double toY) {
  // y grows downward, so the vertical difference is taken the other way round. A target 100 right
  // and 100 below gives -45, which becomes 315.
  double deg = engine::exact::atan2(fromY - toY, toX - fromX) * 180 / std::numbers::pi;
  if (deg < 0) deg += 360;
  return deg;
}

}  // namespace

Flyer::Flyer() : EnemyTemplate(kFlyer, kTimerNames) {}

bool Flyer::attacking() const {
  return sprite == look().attack;
}

bool Flyer::hovering() const {
  return sprite == look().hold;
}

void Flyer::onCreate() {
  EnemyTemplate::onCreate();
  const GameState& s = state(world());
  // This is a y coordinate, not a distance from the ground: a screen of 600 with groundY 100 would
  // give 350.
  f_.height = s.screen_height - s.groundY - kAboveGround;
  animSpeed = kFlapSpeed;
  arm(Timer::hover, 1);
  arm(Timer::climbToHeight, 1);
}

void Flyer::onKindTimer(int timer) {
  switch (static_cast<Timer>(timer)) {
    case Timer::hover:
      hover();
      break;
    case Timer::attackProgress:
      progressAttack();
      break;
    case Timer::aimTrack:
      trackAim();
      break;
    case Timer::knockLeft:
      slide(false);
      break;
    case Timer::knockRight:
      slide(true);
      break;
    case Timer::climbToHeight:
      climb();
      break;
    default:
      break;
  }
}

// The template's per-frame death test also ends a flyer whose health turned-back arrows
// emptied, as a light blow would.
void Flyer::tookDamage(bool heavy) {
  if (!engine::atMost(v_.myHealth, 0)) return;
  // Set before die(), because die() calls dropLoot, which reads it to choose between 7 and 8
  // coins.
  slammedToDeath_ = heavy;
  die();
}

void Flyer::dropLoot() {
  const int coins = slammedToDeath_ ? kCoinsAfterSlam : settings().coins;
  for (int i = 0; i < coins; ++i) world().create<Coin>(x, y - 50);
}

void Flyer::died() {
  if (SpawnDirector* d = spawnDirector(world())) d->liftHeavyBar();
}

// --- flight ---------------------------------------------------------------------------------

void Flyer::climb() {
  // A larger y is lower on the screen. The last step may overshoot, say from 352 to 349 for a
  // height of 350, and the next tick sets it exactly.
  if (engine::above(y, f_.height)) {
    y -= kClimbSpeed;
    arm(Timer::climbToHeight, 1);
  } else {
    y = f_.height;
    vspeed = 0;
  }
}

// Level with him counts as him being right of it.
void Flyer::hover() {
  // Armed before anything else, so hovering goes on while there is no Spartan, and so the disarm
  // in startAttack comes later and wins.
  arm(Timer::hover, 1);
  const Spartan* p = spartanNear();
  if (p == nullptr) return;
  const bool heIsLeft = engine::below(p->x, x);
  const double d = std::abs(x - p->x);
  const double away = heIsLeft ? 1 : -1;
  // Too close, it backs off facing away from him; too far, it closes in facing him; between the
  // two, limits included, it stays and faces him. The attack counter stands still only while it
  // closes in.
  if (engine::below(d, f_.distanceMin)) {
    f_.counterAtt += 1;
    x += away * v_.xSpeed;
    facingLeft = !heIsLeft;
  } else if (engine::above(d, f_.distanceMax)) {
    x -= away * v_.xSpeed;
    facingLeft = heIsLeft;
  } else {
    f_.counterAtt += 1;
    facingLeft = heIsLeft;
  }
  decideFacing(facingLeft);
  if (engine::atLeast(f_.counterAtt, kAttackAt)) startAttack(*p);
}

void Flyer::startAttack(const Spartan& p) {
  f_.counterAtt = 0;
  f_.goOnceAttSnd = 1;
  setSprite(look().attack, 0);
  animSpeed = kAttackSpeed;
  world().sound().play("snd_flyerCharge");
  // Turns to him again, since a flyer backing off was facing the other way.
  facingLeft = engine::below(p.x, x);
  decideFacing(facingLeft);
  arm(Timer::attackProgress, 1);
  arm(Timer::aimTrack, 1);
  disarm(Timer::hover);
}

// Three fireballs at frames 29.2, 29.6 and 30; the wings slow after them.
void Flyer::progressAttack() {
  // The number of shots follows from the animation speed: each tick inside this window fires one.
  // At 0.2 a frame there would be six, so kAttackSpeed cannot change without regard to it.
  if (engine::atLeast(frame, kFirstShotFrame) && engine::atMost(frame, kLastShotFrame)) {
    world().create<Fireball>(x, y - kShotRise, id(), f_.angleOfBlast);
    if (f_.goOnceAttSnd == 1) {
      f_.goOnceAttSnd = 0;
      world().sound().play("snd_flyerAtt");
    }
  }
  if (engine::atLeast(frame, kAttackOverFrame)) {
    arm(Timer::hover, 1);
    showFlap(kFlapAfterAttack);
    return;
  }
  // Slowing waits until frame 30 is reached, so the next tick is at about 30.2, outside the shot
  // window.
  if (engine::atLeast(frame, kLastShotFrame)) animSpeed = kFlapSpeed;
  arm(Timer::attackProgress, 1);
}

// The aim follows him until shortly before the shots or until he is behind it.
void Flyer::trackAim() {
  const Spartan* p = spartanNear();
  // Returning without re-arming ends the tracking for this attack; the shots use the last angle
  // stored.
  if (p == nullptr || !engine::atMost(frame, kAimFrozenAfter)) return;
  const double dir = directionTo(x, y, p->x, p->y);
  // The right half wraps through 0, so it needs an "or" where the left half is one range: 315 and
  // 45 both count as right.
  const bool onItsSide = facingLeft ? engine::atLeast(dir, 90) && engine::atMost(dir, 270)
                                    : engine::atLeast(dir, 270) || engine::atMost(dir, 90);
  if (!onItsSide) return;
  f_.angleOfBlast = dir;
  arm(Timer::aimTrack, 1);
}

void Flyer::slide(bool right) {
  const Timer self = right ? Timer::knockRight : Timer::knockLeft;
  // xSpeed serves both the push and the hover. A push starts at 3 and loses 0.1 a frame, about 46
  // units in all, and then the hover speed must be restored before hover moves it again.
  if (engine::above(v_.xSpeed, 0)) {
    disarm(Timer::hover);
    x += right ? v_.xSpeed : -v_.xSpeed;
    v_.xSpeed -= kKnockSlowDown;
    arm(self, 1);
  } else {
    v_.xSpeed = v_.xSpeedStart;
    arm(Timer::hover, kStill);
  }
}

void Flyer::showFlap(double startFrame) {
  setSprite(look().hold, startFrame);
  animSpeed = kFlapSpeed;
}

// --- reactions to the Spartan ---------------------------------------------------------------

void Flyer::reactToSpartan(Spartan& p) {
  switch (poseOf(state(world()), p.sprite)) {
    case Pose::attTop:
    case Pose::attBottom:
      if (engine::atLeast(p.frame, 2) && engine::atMost(p.frame, 6) && inFrontReach(p)) {
        knockedBack(p);
      }
      break;
    case Pose::superSwipe:
      if (atLaunchFrame(p)) stunned(p);
      break;
    case Pose::superAirHold:
      dragged(p);
      break;
    case Pose::superAir:
      // Only a flyer that dragged() has marked can be slammed, and slammed() clears the mark, so
      // each carry ends in one heavy blow.
      if (v_.superHit == 1) slammed(p);
      break;
    default:
      break;
  }
}

bool Flyer::inFrontReach(const Spartan& p) const {
  const double reach = state(world()).distanceToAttack;
  // Positive when it is on the side he faces: with him at 200 facing left and the flyer at 150, it
  // is 50 ahead. Exactly level does not count.
  const double ahead = p.facingLeft ? p.x - x : x - p.x;
  return engine::above(ahead, 0) && engine::below(ahead, reach);
}

// An attack in progress goes on.
void Flyer::knockedBack(const Spartan& p) {
  v_.xSpeed = kKnockSpeed;
  arm(p.facingLeft ? Timer::knockLeft : Timer::knockRight, 1);
  // Both slides spend the same xSpeed, so the opposite one is stopped before it can pull against
  // this one.
  disarm(p.facingLeft ? Timer::knockRight : Timer::knockLeft);
  if (hovering()) {
    disarm(Timer::hover);
    disarm(Timer::attackProgress);
    disarm(Timer::aimTrack);
    showFlap(kFlapWhenHit);
  }
  // Further contact frames of the same swing arm this timer again, which puts the loss off instead
  // of adding another.
  arm(Timer::lightDamage, kDamageDelay);
  showSwingSpark(p);
}

// Only delays hover and shows a spark; no damage timer is armed here.
void Flyer::stunned(const Spartan& p) {
  if (hovering()) arm(Timer::hover, kStill);
  showOnce(SparkKind::beamHitUp, SparkKind::beamHitUpL, p);
}

// Held at his feet; it climbs back 15 frames after the last carried frame.
void Flyer::dragged(const Spartan& p) {
  arm(Timer::hover, kStill);
  showFlap(kFlapWhenHit);
  arm(Timer::climbToHeight, kStill);
  y = p.y;
  // Carried 40 ahead of him on the side he faces: at 300 facing left, it is placed at 260.
  x = p.x + kDragAhead * along(p);
  v_.superHit = 1;
  arm(Timer::lightDamage, kDamageDelay);
  showOnce(SparkKind::beamHitDown, SparkKind::beamHitDownL, p);
}

void Flyer::slammed(const Spartan& p) {
  v_.superHit = 0;
  if (hovering()) arm(Timer::hover, kStill);
  arm(Timer::heavyDamage, kDamageDelay);
  createSpark(world(), p.facingLeft ? SparkKind::beamHitDownL : SparkKind::beamHitDown, x,
              y - kSparkRise);
}

void Flyer::showOnce(SparkKind right, SparkKind left, const Spartan& p) {
  GameState& s = state(world());
  // beamHit is shared through the game state, so once it holds this mark, further contacts show no
  // second spark until it changes.
  if (engine::near(s.beamHit, kSparkShown)) return;
  createSpark(world(), p.facingLeft ? left : right, x, y - kSparkRise);
  s.beamHit = kSparkShown;
}

void Flyer::describe(engine::Fields& f) const {
  EnemyTemplate::describe(f);
  listFields(f, f_);
}

}  // namespace hop::game
