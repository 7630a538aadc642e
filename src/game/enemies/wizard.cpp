/*
 * Adds a ranged cast, a flinch count and its own hit reactions to the enemy template. Timers drive
 * the cast: castCheck waits for the Spartan to be in range, cast() arms castEnd and nextBlast, and
 * dropNextBlast() re-arms itself until the row is complete. His pose drives the reactions through
 * reactToSpartan(). Both paths read and write goAtt, goIsHit and countHit, and the launch, carry
 * and slam hand over through superHit, so a change to one of these must be checked in both.
 */
#include "game/enemies/wizard.hpp"

#include <algorithm>
#include <cmath>

#include "engine/tolerance.hpp"
#include "game/core/named_fields.hpp"
#include "game/core/run_controller.hpp"
#include "game/enemies/enemy_ring.hpp"
#include "game/enemies/wizard_blast.hpp"
#include "game/game.hpp"
#include "game/player/sparks.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kWizard = [] {
  EnemySettings s;
  s.look = {"wizardHold", "wizardJump", "wizardFall", "wizardRun", "wizardAttBottom"};
  s.start.xSpeedStart = 1.75;
  s.start.jumpSpeed = 6;
  s.start.myHealth = 15;
  s.start.slowDownXSpeed = 0.25;
  // Bar length for one point of health: 100 / 15 is about 6.67, so 15 health fills 100. Change it
  // together with myHealth.
  s.barMultAmount = 100.0 / 15;
  s.liveCount = &GameState::wizardCount;
  s.kills = &GameState::wizardKills;
  s.coins = 5;
  s.swings = false;
  s.jumpCheck = false;
  s.wallHopStep = 5;
  s.wallHopLift = 25;
  s.slowDownHoldWhileSwinging = false;
  // Its own reactions stand in for the rest; these two are the template's.
  s.reactions = reactionBit(Reaction::juggle) | reactionBit(Reaction::parryPush);
  s.launchReachBehind = 10;
  s.lightDamageStopsFall = true;
  s.timerAliases = {TimerAlias{EnemyTimer::recoverAndFace, "keepDistance"}};
  return s;
}();

// Same order as Wizard::Timer, keepDistance being entry 1 in both; a timer added to one must go in
// the same place in the other.
constexpr std::array<std::string_view, 12> kTimerNames{
    "gravityTick", "keepDistance",  "walkRight",   "walkLeft",    "castCheck", "castEnd",
    "nextBlast",   "resetCountHit", "lightDamage", "heavyDamage", "slowDown",  "moveTick"};

constexpr double kCastFar = 250, kCastNear = 150;  // it casts while he is strictly between
constexpr double kHeightAboveGround = 220;         // blasts start this far below the top
constexpr int kCastEndCheck = 1, kFirstBlast = 30;
constexpr double kCastEndFrame = 62;
constexpr int kAfterCast = 60;
constexpr int kAfterBlow = 30, kAfterLaunch = 60;
constexpr int kCastSoonerAfterBlow = 90;
constexpr double kCounterCastCap = 30;  // below this a blow past the flinches counter-casts
// Above both countHitMax (20) and kCounterCastCap (30), so normalBlow() falls through to its plain
// push until the count is cleared.
constexpr double kAfterCounterCast = 40;
constexpr double kKnockedDown = -0.2;
constexpr double kLaunchLift = 10;
constexpr double kHoldAhead = 50;
constexpr double kSparkRise = 40;
constexpr int kDamageDelay = 2, kSlamDamageDelay = 1, kCarryDamageDelay = 1;
constexpr double kLaunchSparkShown = 11;

}  // namespace

Wizard::Wizard() : EnemyTemplate(kWizard, kTimerNames) {}

void Wizard::onCreate() {
  EnemyTemplate::onCreate();
  // Worked out once, so the blasts of later casts start at this same height; a screen height of
  // 400 gives 180.
  w_.heightStart = state(world()).screen_height - kHeightAboveGround;
  arm(Timer::castCheck, static_cast<int>(w_.attSpeed));
}

// Casting is over once the cast is no longer shown and it stands.
void Wizard::update() {
  EnemyTemplate::update();
  if (removed()) return;
  // While it is in the air goAtt stays set whatever sprite is shown, so a cast interrupted by a
  // launch ends here only after landing.
  if (sprite != look().attack && v_.inAir == 0) v_.goAtt = 0;
}

void Wizard::onKindTimer(int timer) {
  switch (static_cast<Timer>(timer)) {
    case Timer::castCheck:
      checkCast();
      break;
    case Timer::castEnd:
      endCastAtItsFrame();
      break;
    case Timer::nextBlast:
      dropNextBlast();
      break;
    case Timer::resetCountHit:
      w_.countHit = 0;
      break;
    default:
      break;
  }
}

// --- distance keeping -----------------------------------------------------------------------

void Wizard::recoverAndFace() {
  keepRing(kRing, v_.goAtt == 1 || w_.goIsHit == 1, Timer::walkRight, Timer::walkLeft,
           Timer::keepDistance, Timer::slowDown);
}

void Wizard::walk(bool right) {
  walkFacingTheWay(right);
}

void Wizard::stopWalking() {
  disarm(Timer::walkRight);
  disarm(Timer::walkLeft);
}

// --- the cast -------------------------------------------------------------------------------

void Wizard::checkCast() {
  // A flinch ends here at the latest, whether or not he is in range for a cast.
  w_.goIsHit = 0;
  if (spartanBetween(kCastNear, kCastFar)) {
    cast();
  } else {
    // Out of range it looks again after 1 instead of a full attSpeed, so the cast starts as soon
    // as he steps into the ring.
    arm(Timer::castCheck, 1);
  }
}

// A cast made while the lock runs does not prolong it.
void Wizard::cast() {
  startRangedAttack("snd_wizardCharge", Timer::slowDown, Timer::walkRight, Timer::walkLeft);
  state(world()).lockedBlast = 1;
  if (RunController* rc = runController(world())) rc->requestBlastLockRelease();
  arm(Timer::castEnd, kCastEndCheck);
  arm(Timer::nextBlast, kFirstBlast);
  // Counted from the start of the cast, not its end. With the default speeds the blasts come at
  // about 30, 37, 44, 51 and 58, well before this check at 180.
  arm(Timer::castCheck, static_cast<int>(w_.attSpeed));
}

// Tied to the animation and not to a fixed delay: it keeps re-arming itself until the frame
// reaches 62.
void Wizard::endCastAtItsFrame() {
  if (!engine::atLeast(frame, kCastEndFrame)) {
    arm(Timer::castEnd, kCastEndCheck);
    return;
  }
  v_.goAtt = 0;
  // Gives back the full run of flinches, also after a counter-cast has left the count at 40.
  w_.countHit = 0;
  w_.goIsHit = 0;
  arm(Timer::keepDistance, kAfterCast);
}

// Each blast falls 50 further along the way it faces as it drops it.
void Wizard::dropNextBlast() {
  // attNum is a double used as an index, so it is clamped to the five offsets. At x 300 facing
  // left the row lands at 260, 210, 160, 110 and 60.
  const auto n = static_cast<std::size_t>(std::clamp(w_.attNum, 0.0, 4.0));
  const double side = v_.facingLeft == 1 ? -1 : 1;
  world().create<WizardBlast>(x + side * kBlastOffsets[n], w_.heightStart, id());
  if (n + 1 < kBlastOffsets.size()) {
    w_.attNum = static_cast<double>(n + 1);
    arm(Timer::nextBlast, static_cast<int>(w_.blastingSpeed));
  } else {
    // nextBlast is not armed again here, which ends the row; the next cast starts from the first
    // offset.
    w_.attNum = 0;
  }
}

// --- reactions to the Spartan ---------------------------------------------------------------

void Wizard::reactToSpartan(Spartan& p) {
  switch (poseOf(state(world()), p.sprite)) {
    case Pose::attTop:
    case Pose::attBottom:
      if (inStaggerWindow(p)) normalBlow(p);
      break;
    case Pose::superSwipe:
      if (atLaunchFrame(p)) {
        launch(p);
      } else {
        EnemyTemplate::reactToSpartan(p);  // the juggle
      }
      break;
    case Pose::superAirHold:
      // Being in the air lets the carry begin, and the superHit that diveCarry() sets keeps it
      // going on the following frames.
      if (v_.superHit == 1 || v_.inAir == 1) diveCarry(p);
      break;
    case Pose::superAir:
      if (v_.superHit == 1) {
        slam(p);
      } else if (engine::near(p.frame, 1) && !p.inAir()) {
        landingThrow(p);  // the frame after he lands from the dive
      }
      break;
    case Pose::superCharge:
      EnemyTemplate::reactToSpartan(p);  // the parry push
      break;
    default:
      break;
  }
}

void Wizard::reacted(Reaction r, bool) {
  // A walk already under way would otherwise go on after the push.
  if (r == Reaction::parryPush) stopWalking();
}

// With the default limits a count of 0 to 19 flinches and 20 to 29 on the ground counter-casts.
// Anything else, such as 20 in the air or 40 after a counter-cast, is pushed and hurt without a
// flinch.
void Wizard::normalBlow(const Spartan& p) {
  if (engine::below(w_.countHit, w_.countHitMax)) {
    flinch(p);
  } else if (engine::below(w_.countHit, kCounterCastCap) && v_.inAir == 0) {
    counterCast(p);
  } else {
    pushedBack(p, v_.xSpeedStart + 1);
    swingLands(p);
  }
}

// A cast in progress goes on; the next cast comes sooner.
void Wizard::flinch(const Spartan& p) {
  w_.countHit += 1;
  pushedBack(p, 2 * v_.xSpeedStart + 1);
  arm(Timer::castCheck, kCastSoonerAfterBlow);
  // goAtt decides whether the hold pose may replace the current sprite; during a cast the attack
  // sprite must stay, because endCastAtItsFrame() waits on its frame.
  if (v_.goAtt == 0) {
    disarm(Timer::castEnd);
    show(look().hold, !p.facingLeft);
  }
  decideFacing(!p.facingLeft);
  w_.goIsHit = 1;
  vspeed = kKnockedDown;
  swingLands(p);
}

void Wizard::counterCast(const Spartan& p) {
  pushedBack(p, v_.xSpeedStart + 1);
  swingLands(p);
  // Left at 20 the count would still be under 30, and each further blow on the ground would start
  // another cast.
  w_.countHit = kAfterCounterCast;
  w_.goIsHit = 0;
  cast();
}

void Wizard::pushedBack(const Spartan& p, double knockback) {
  // knockback is a plain speed and along(p) gives it direction: 2 * 1.75 + 1 = 4.5 for a flinch,
  // 1.75 + 1 = 2.75 for the other blows.
  v_.xSpeed = knockback * along(p);
  arm(Timer::slowDown, 1);
  arm(Timer::keepDistance, kAfterBlow);
  stopWalking();
}

void Wizard::swingLands(const Spartan& p) {
  arm(Timer::lightDamage, kDamageDelay);
  if (showSwingSpark(p)) arm(Timer::resetCountHit, static_cast<int>(w_.resetHitCountTime));
}

// Only the first launched by a swipe is hurt and shows the spark; a cast goes on.
void Wizard::launch(const Spartan& p) {
  v_.xSpeed = 0;
  stopWalking();
  if (v_.goAtt == 0) {
    arm(Timer::castCheck, static_cast<int>(w_.attSpeed));
    disarm(Timer::castEnd);
  }
  arm(Timer::keepDistance, kAfterLaunch);
  vspeed = v_.jumpSpeed;
  y -= kLaunchLift;
  v_.superHit = 1;
  GameState& s = state(world());
  // beamHit lives in GameState, so the mark left by one wizard is seen by the next. While it stays
  // at 11 a launch still lifts, but adds no damage or spark.
  if (!engine::near(s.beamHit, kLaunchSparkShown)) {
    arm(Timer::lightDamage, kDamageDelay);
    createSpark(world(), p.facingLeft ? SparkKind::beamHitUpL : SparkKind::beamHitUp, x,
                y - kSparkRise);
    s.beamHit = kLaunchSparkShown;
  }
}

// One light blow when the carry takes it, not re-armed while it is held.
void Wizard::diveCarry(const Spartan& p) {
  // Must be read before superHit is set below. A wizard still marked by a launch is therefore
  // carried without this blow.
  if (v_.superHit == 0) arm(Timer::lightDamage, kCarryDamageDelay);
  v_.superHit = 1;
  v_.xSpeed = 0;
  // Position and fall speed are copied from him on each call, so it moves as if held: with him at
  // 200 facing right it sits at 250.
  x = p.x + kHoldAhead * along(p);
  y = p.y + v_.randomDistance2;
  vspeed = p.vspeed;
  arm(Timer::keepDistance, kAfterBlow);
}

// The carry's light blow has landed already, so the slam adds the heavy one.
void Wizard::slam(const Spartan& p) {
  // Cleared so that the slam happens once; reactToSpartan() comes here only while it is 1.
  v_.superHit = 0;
  arm(Timer::heavyDamage, kSlamDamageDelay);
  createSpark(world(), p.facingLeft ? SparkKind::beamHitDownL : SparkKind::beamHitDown, x,
              y - kSparkRise);
}

void Wizard::landingThrow(const Spartan& p) {
  arm(Timer::keepDistance, kAfterBlow);
  stopWalking();
  arm(Timer::castCheck, kCastSoonerAfterBlow);
  // Past the flinch limit the current sprite is kept, though it is still turned, thrown and hurt.
  if (engine::below(w_.countHit, w_.countHitMax)) show(look().hold, !p.facingLeft);
  decideFacing(!p.facingLeft);
  w_.goIsHit = 1;
  v_.xSpeed = 2 * v_.xSpeedStart * along(p);
  arm(Timer::slowDown, 1);
  vspeed = kKnockedDown;
  arm(Timer::lightDamage, kDamageDelay);
  createSpark(world(), SparkKind::beamHitDownL, x, y - kSparkRise);
}

void Wizard::describe(engine::Fields& f) const {
  EnemyTemplate::describe(f);
  listFields(f, w_);
}

}  // namespace hop::game
