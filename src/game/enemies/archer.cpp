/*
 * Runs an enemy that keeps its distance and shoots, on top of the enemy template, which supplies
 * the common movement, the damage timers and the juggle. A shot is a chain of timers: checkShot
 * waits for the Spartan to be in range, drawBow starts the draw, watchDraw turns a finished draw
 * into the aiming body and creates an ArrowAim, and that object later arms shotEnd and the next
 * shotCheck. The sprite is part of this state: showing another one breaks the chain. goAtt marks a
 * shot and goIsHit a flinch, while reactToSpartan picks the reaction to a blow from the Spartan's
 * pose and frame.
 */
#include "game/enemies/archer.hpp"

#include <cmath>

#include "engine/tolerance.hpp"
#include "game/core/named_fields.hpp"
#include "game/enemies/arrow_aim.hpp"
#include "game/enemies/enemy_ring.hpp"
#include "game/game.hpp"
#include "game/player/sparks.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kArcher = [] {
  EnemySettings s;
  s.look = Archer::kLook;
  s.start.xSpeedStart = 2.5;
  s.start.jumpSpeed = 6;
  s.start.myHealth = 12;
  s.start.slowDownXSpeed = 0.5;
  // Scales the bar so that the full 12 health makes 100.
  s.barMultAmount = 100.0 / 12;
  s.liveCount = &GameState::arrowCount;
  s.kills = &GameState::arrowKills;
  s.coins = 3;
  s.swings = false;
  s.jumpCheck = false;
  s.wallHopStep = 5;
  s.wallHopLift = 25;
  s.slowDownHoldWhileSwinging = false;
  // Its own reactions stand in for the rest; the juggle is the template's.
  s.reactions = reactionBit(Reaction::juggle);
  s.launchReachBehind = 10;
  s.lightDamageStopsFall = true;
  s.timerAliases = {TimerAlias{EnemyTimer::recoverAndFace, "keepDistance"}};
  return s;
}();

// Same order as Archer::Timer, since onKindTimer casts the timer number straight to that enum.
constexpr std::array<std::string_view, 11> kTimerNames{
    "gravityTick", "keepDistance", "walkRight",   "walkLeft", "shotCheck", "drawWatch",
    "shotEnd",     "lightDamage",  "heavyDamage", "slowDown", "moveTick"};

constexpr double kShotFar = 280, kShotNear = 150;  // it shoots while he is strictly between
constexpr double kReachBehind = 50;
constexpr int kAfterShot = 60;
constexpr int kAfterBlow = 30, kAfterLaunch = 60;
constexpr int kShotSoonerAfterBlow = 60;
constexpr double kKnockedDown = -0.2;
constexpr double kLaunchLift = 10;
constexpr double kHoldAhead = 50;
constexpr double kSparkRise = 40;
constexpr int kDamageDelay = 2, kSlamDamageDelay = 1, kCarryDamageDelay = 1;
constexpr double kLaunchSparkShown = 11;

art::SpriteId aimingBody() {
  static const art::SpriteId id = art::SpriteCatalog::instance().find(Archer::kAimingBody);
  return id;
}

}  // namespace

Archer::Archer() : EnemyTemplate(kArcher, kTimerNames) {}

bool Archer::aiming() const {
  return sprite == aimingBody();
}

void Archer::onCreate() {
  EnemyTemplate::onCreate();
  // The first check waits attSpeed, 120, so a new archer does not shoot at once.
  arm(Timer::shotCheck, static_cast<int>(a_.attSpeed));
}

// Shooting lasts while the draw or the aiming body shows, or while it is in the air.
void Archer::update() {
  EnemyTemplate::update();
  if (removed()) return;
  if (sprite != look().attack && !aiming() && v_.inAir == 0) v_.goAtt = 0;
}

void Archer::onKindTimer(int timer) {
  switch (static_cast<Timer>(timer)) {
    case Timer::shotCheck:
      checkShot();
      break;
    case Timer::drawWatch:
      watchDraw();
      break;
    case Timer::shotEnd:
      endShot();
      break;
    default:
      break;
  }
}

// --- distance keeping -----------------------------------------------------------------------

void Archer::recoverAndFace() {
  keepRing(kRing, v_.goAtt == 1 || a_.goIsHit == 1, Timer::walkRight, Timer::walkLeft,
           Timer::keepDistance, Timer::slowDown);
}

void Archer::walk(bool right) {
  walkFacingTheWay(right);
}

void Archer::stopWalking() {
  disarm(Timer::walkRight);
  disarm(Timer::walkLeft);
}

// --- the shot -------------------------------------------------------------------------------

void Archer::checkShot() {
  // flinch arms this timer at 60, so a flinch that has not ended by coming to rest ends here.
  a_.goIsHit = 0;
  if (spartanBetween(kShotNear, kShotFar)) {
    drawBow();
  } else {
    arm(Timer::shotCheck, 1);
  }
}

// The aim re-arms the next shot check when it is done.
void Archer::drawBow() {
  startRangedAttack("snd_bowCharge", Timer::slowDown, Timer::walkRight, Timer::walkLeft);
  arm(Timer::drawWatch, 1);
}

// An interrupted draw shows something else, and no aim comes.
void Archer::watchDraw() {
  if (sprite != look().attack) return;
  if (!engine::atLeast(frame, kDrawFrames)) {
    arm(Timer::drawWatch, 1);
    return;
  }
  // The body must change before the aim exists: ArrowAim removes itself at an update that finds
  // the archer not aiming.
  showAsDecided(aimingBody());
  world().create<ArrowAim>(x, y, id());
}

void Archer::endShot() {
  v_.goAtt = 0;
  a_.goIsHit = 0;
  arm(Timer::keepDistance, kAfterShot);
}

// --- reactions to the Spartan ---------------------------------------------------------------

void Archer::reactToSpartan(Spartan& p) {
  switch (poseOf(state(world()), p.sprite)) {
    case Pose::attTop:
    case Pose::attBottom:
      if (engine::atLeast(p.frame, 2) && engine::atMost(p.frame, 6) && inSwingReach(p)) {
        flinch(p);
        arm(Timer::lightDamage, kDamageDelay);
        showSwingSpark(p);
      }
      break;
    case Pose::superSwipe:
      if (atLaunchFrame(p)) {
        launch(p);
      } else {
        EnemyTemplate::reactToSpartan(p);  // the juggle
      }
      break;
    case Pose::superAirHold:
      if (v_.superHit == 1 || v_.inAir == 1) diveCarry(p);
      break;
    case Pose::superAir:
      // slam clears superHit, so later frames of the same pose do not slam it again.
      if (v_.superHit == 1) {
        slam(p);
      } else if (engine::near(p.frame, 1) && !p.inAir()) {
        flinch(p);  // the landing throw, the frame after he lands from the dive
        arm(Timer::lightDamage, kDamageDelay);
        createSpark(world(), SparkKind::beamHitDownL, x, y - kSparkRise);
      }
      break;
    default:
      break;
  }
}

bool Archer::inSwingReach(const Spartan& p) const {
  // Distance is signed along his facing. With him at 100 facing right, an archer at 60 gives -40,
  // inside the 50 behind him; facing left, one at 110 gives -10 and is out of reach.
  const double reach = state(world()).distanceToAttack;
  const double ahead = p.facingLeft ? p.x - x : x - p.x;
  const double behind = p.facingLeft ? 0 : kReachBehind;
  return engine::above(ahead, -behind) && engine::below(ahead, reach);
}

// Showing the hold ends the draw or the aim; the aim then removes itself.
void Archer::flinch(const Spartan& p) {
  arm(Timer::keepDistance, kAfterBlow);
  stopWalking();
  arm(Timer::shotCheck, kShotSoonerAfterBlow);
  // A shot end left armed by the aim would clear goIsHit in mid-flinch and put keepDistance back
  // to 60.
  disarm(Timer::shotEnd);
  show(look().hold, !p.facingLeft);
  decideFacing(!p.facingLeft);
  a_.goIsHit = 1;
  v_.xSpeed = 2 * v_.xSpeedStart * along(p);
  arm(Timer::slowDown, 1);
  // Positive vspeed is upward here, as the launch shows, so this presses it lightly down.
  vspeed = kKnockedDown;
}

// Only the first launched by a swipe is hurt and shows the spark; a shot goes on.
void Archer::launch(const Spartan& p) {
  v_.xSpeed = 0;
  stopWalking();
  if (v_.goAtt == 0) {
    arm(Timer::shotCheck, static_cast<int>(a_.attSpeed));
    disarm(Timer::shotEnd);
  }
  arm(Timer::keepDistance, kAfterLaunch);
  vspeed = v_.jumpSpeed;
  y -= kLaunchLift;
  v_.superHit = 1;
  GameState& s = state(world());
  // beamHit is shared through the game state: the first archer launched sets it to 11, and others
  // launched while it still reads 11 rise without damage or spark.
  if (!engine::near(s.beamHit, kLaunchSparkShown)) {
    arm(Timer::lightDamage, kDamageDelay);
    createSpark(world(), p.facingLeft ? SparkKind::beamHitUpL : SparkKind::beamHitUp, x,
                y - kSparkRise);
    s.beamHit = kLaunchSparkShown;
  }
}

void Archer::diveCarry(const Spartan& p) {
  // Must be read before superHit is set below: the carry hurts on its first frame alone, and an
  // archer that a swipe already launched takes nothing here.
  if (v_.superHit == 0) arm(Timer::lightDamage, kCarryDamageDelay);
  v_.superHit = 1;
  v_.xSpeed = 0;
  // Position and vspeed are copied from him on each call, so it stays 50 ahead of him while he
  // holds the dive.
  x = p.x + kHoldAhead * along(p);
  y = p.y + v_.randomDistance2;
  vspeed = p.vspeed;
  arm(Timer::keepDistance, kAfterBlow);
}

void Archer::slam(const Spartan& p) {
  v_.superHit = 0;
  arm(Timer::heavyDamage, kSlamDamageDelay);
  createSpark(world(), p.facingLeft ? SparkKind::beamHitDownL : SparkKind::beamHitDown, x,
              y - kSparkRise);
}

void Archer::describe(engine::Fields& f) const {
  EnemyTemplate::describe(f);
  listFields(f, a_);
}

}  // namespace hop::game
