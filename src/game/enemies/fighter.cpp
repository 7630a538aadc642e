// The fighter's creation, timers, per-frame update, shared steps and death.
#include "game/enemies/fighter.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/core/map_ends.hpp"
#include "game/core/named_fields.hpp"
#include "game/enemies/health_bar.hpp"
#include "game/game.hpp"
#include "game/player/coin.hpp"
#include "game/player/sparks.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr int kFirstRecover = 5;
constexpr int kApproachDelay = 28;
constexpr int kWalkDelay = 30;
constexpr double kOutsideSlack = 40;  // how far past an end it may go once inside
// Two less than the slack, so a fighter that is put back lies within the limit again. With the
// left end at 100 the limit is 60, and one found at 59 goes to 62.
constexpr double kPutBack = 38;       // where it is put back, past the end
constexpr double kJumpLift = 5;
constexpr double kHigherBy = 20;  // he stands this much higher: worth a jump
constexpr double kJumpBand = 10;
constexpr double kLootRise = 50;
constexpr double kSparkRise = 40;
constexpr double kSparkShown = 10;

// An unknown name is reported on stderr and becomes sprite 0, so kNoSprite never comes out of
// here. The length is passed to the print because a string_view need not end in a null.
art::SpriteId spriteNamed(std::string_view name) {
  const art::SpriteId id = art::SpriteCatalog::instance().find(name);
  if (id != art::kNoSprite) return id;
  std::fprintf(stderr, "hoplite: no sprite named '%.*s'\n", static_cast<int>(name.size()),
               name.data());
  return 0;  // the "missing" stand-in
}

}  // namespace

// Resolves every role once to an index into the owner's timer names, so later arming needs no
// lookup by name. The settings are kept by reference and must outlive the fighter.
Fighter::Fighter(engine::Entity& self, FighterHooks& hooks, const EnemySettings& s,
                 std::span<const std::string_view> timerNames)
    : v(s.start), self_(self), hooks_(hooks), settings_(s) {
  for (int role = 0; role < kEnemyTimerCount; ++role) {
    std::string_view name = kEnemyTimerNames[static_cast<std::size_t>(role)];
    for (const TimerAlias& a : s.timerAliases) {
      // An alias replaces the usual name of its role; with two aliases for one role the later one
      // wins.
      if (!a.name.empty() && static_cast<int>(a.role) == role) name = a.name;
    }
    const auto it = std::find(timerNames.begin(), timerNames.end(), name);
    roles_[static_cast<std::size_t>(role)] =
        it == timerNames.end() ? -1 : static_cast<int>(it - timerNames.begin());
  }
  // An owner without an attack sprite gets kNoSprite, with which show() changes the facing and
  // keeps the current sprite.
  look_ = {spriteNamed(s.look.hold), spriteNamed(s.look.jump), spriteNamed(s.look.fall),
           spriteNamed(s.look.run),
           s.look.attack.empty() ? art::kNoSprite : spriteNamed(s.look.attack)};
}

void Fighter::armTimer(EnemyTimer t, int frames) {
  self_.armIndex(roles_[static_cast<std::size_t>(t)], frames);
}

int Fighter::timerRemaining(EnemyTimer t) const {
  return self_.remainingIndex(roles_[static_cast<std::size_t>(t)]);
}

// It falls from where it was made until it lands; its first decision comes 5 frames in.
void Fighter::create() {
  engine::World& w = self_.world();
  self_.depth = depth::kEnemies;
  self_.vspeed = 0;
  self_.speed = 0;
  showAsDecided(look_.fall);
  self_.frame = 0;
  // An id is kept, not a pointer, so spartanNear can look him up afresh each time.
  if (const Spartan* p = spartan(w)) v.near = p->id();
  if (settings_.drawsRandomDistances) {
    v.randomDistance = w.random().uniform(20, 50);
    v.randomDistance2 = w.random().uniform(15, 40);
  }
  armTimer(EnemyTimer::gravityTick, 1);
  armTimer(EnemyTimer::recoverAndFace, kFirstRecover);
  armTimer(EnemyTimer::moveTick, 1);
  GameState& s = state(w);
  // liveCount points to a GameState member, so each kind can name its own counter; die() takes
  // this one off again.
  if (settings_.liveCount != nullptr) s.*settings_.liveCount += 1;
  v.healthBar =
      w.create<HealthBar>(self_.x, self_.y, self_.id(), settings_.barYDist, settings_.barMultAmount)
          .id();
}

// Turns the owner's timer index back into a role by its position in roles_. Decisions go through
// the hooks, so an owner can replace them, while gravity, slowing and moving run here directly.
void Fighter::onTimer(int timer) {
  const auto it = std::find(roles_.begin(), roles_.end(), timer);
  if (it == roles_.end()) {
    hooks_.onKindTimer(timer);
    return;
  }
  const GameState& s = state(self_.world());
  switch (static_cast<EnemyTimer>(it - roles_.begin())) {
    case EnemyTimer::gravityTick:
      stepGravity();
      break;
    case EnemyTimer::recoverAndFace:
      hooks_.recoverAndFace();
      break;
    case EnemyTimer::walkRight:
      hooks_.walk(true);
      break;
    case EnemyTimer::walkLeft:
      hooks_.walk(false);
      break;
    case EnemyTimer::approachFromRight:
      hooks_.approach(false);
      break;
    case EnemyTimer::approachFromLeft:
      hooks_.approach(true);
      break;
    case EnemyTimer::attackEnd:
      endSwingAtItsFrame();
      break;
    case EnemyTimer::lightDamage:
      // The amount is read when the timer fires, not when the blow landed. Death is not decided
      // here: update() tests the health, unless the owner's tookDamage acts on it first.
      v.myHealth -= s.attackDamage1;
      if (settings_.lightDamageStopsFall && v.inAir == 1) self_.vspeed = 0;
      showStrike(self_, hooks_.strikeLook());
      hooks_.tookDamage(false);
      break;
    case EnemyTimer::heavyDamage:
      v.myHealth -= s.attackDamage2;
      showStrike(self_, hooks_.strikeLook());
      hooks_.tookDamage(true);
      break;
    case EnemyTimer::slowDown:
      stepSlowDown();
      break;
    case EnemyTimer::moveTick:
      // This tick is what carries it sideways, so the walks and stepSlowDown only need to change
      // xSpeed.
      self_.x += v.xSpeed;
      armTimer(EnemyTimer::moveTick, 1);
      break;
  }
}

void Fighter::walk(bool right) {
  v.xSpeed = right ? v.xSpeedStart : -v.xSpeedStart;
}

// The usual walk, whatever walk the owner has.
void Fighter::walkFacingTheWay(bool right) {
  if ((v.facingLeft == 0) != right) {
    decideFacing(!right);
    showAsDecided(look_.hold);
  }
  walk(right);
}

// Every frame while it is off the ground; a landing holds it off for 5 frames.
void Fighter::stepGravity() {
  v.inAir = 1;
  self_.vspeed -= v.fallSpeed;
  if (!hooks_.holdsItsPose()) {
    // Zero counts as falling, so the top of a jump already shows the fall sprite.
    showAsDecided(engine::atMost(self_.vspeed, 0) ? look_.fall : look_.jump);
  }
  armTimer(EnemyTimer::gravityTick, 1);
}

// Level with him counts as right of him.
void Fighter::recoverAndFace() {
  if (const Spartan* p = spartanNear()) {
    const bool left = engine::below(self_.x, p->x);
    decideFacing(!left);
    showAsDecided(look_.hold);
    // The side it stands on picks one approach check and one walk. The check starts at 28 frames,
    // two before the walk, and the check for the other side is disarmed so that the two do not run
    // together.
    armTimer(left ? EnemyTimer::approachFromLeft : EnemyTimer::approachFromRight, kApproachDelay);
    disarmTimer(left ? EnemyTimer::approachFromRight : EnemyTimer::approachFromLeft);
    armTimer(left ? EnemyTimer::walkRight : EnemyTimer::walkLeft, kWalkDelay);
  }
  v.canAttack = 1;
  v.superHit = 0;
  disarmTimer(EnemyTimer::attackEnd);
}

// Walking up to him: turn back once past him, jump once toward a Spartan standing higher, and
// swing inside attack distance.
void Fighter::approach(bool fromLeft) {
  const Spartan* p = spartanNear();
  if (p == nullptr) return;
  const EnemyTimer here = fromLeft ? EnemyTimer::approachFromLeft : EnemyTimer::approachFromRight;
  // How far short of him it still is, on the side it started from.
  const double shortBy = fromLeft ? p->x - self_.x : self_.x - p->x;
  // Level with him is passed when it came from the left but not from the right. This agrees with
  // recoverAndFace, which treats level as right of him and so turns it round.
  const bool passed = fromLeft ? !engine::above(shortBy, 0) : engine::below(shortBy, 0);
  if (passed) {
    armTimer(EnemyTimer::recoverAndFace, 1);
    disarmTimer(fromLeft ? EnemyTimer::walkRight : EnemyTimer::walkLeft);
    armTimer(EnemyTimer::slowDown, 1);
    return;
  }
  const GameState& s = state(self_.world());
  // The band is open at both ends: with distanceCheckJump at 60 it would hold for distances
  // between 60 and 70.
  const bool inJumpBand = engine::above(shortBy, v.distanceCheckJump) &&
                          engine::below(shortBy, v.distanceCheckJump + kJumpBand);
  const bool underPlatform = s.touchingHighPlatform == 1 && engine::below(shortBy, v.distanceToAtt);
  // goOnceJump allows one jump until startSwing sets it again. While it is unused and either zone
  // holds, the check only repeats next frame, even when he is not high enough, and the swing test
  // below is not reached.
  if (settings_.jumpCheck && v.goOnceJump == 1 && (inJumpBand || underPlatform)) {
    // A smaller y is higher. With it at 330 and him at 300, 320 is below 330 and it jumps; with
    // him at 315, 335 is not.
    if (engine::below(p->y + kHigherBy, self_.y)) {
      v.goOnceJump = 0;
      // A floor lands a touching body whatever its vertical speed, so it is lifted as well as
      // given its jump speed.
      self_.y -= kJumpLift;
      self_.vspeed = v.jumpSpeed;
    }
    armTimer(here, 1);
    return;
  }
  if (engine::below(shortBy, v.distanceToAtt)) {
    hooks_.startSwing(fromLeft);
    return;
  }
  armTimer(here, 1);
}

// The walk goes on through the swing until slowDown starts.
void Fighter::startSwing(bool towardRight) {
  if (!settings_.swingSound.empty()) self_.world().sound().play(settings_.swingSound);
  v.goOnceJump = 1;
  show(look_.attack, !towardRight);
  self_.frame = 1;
  self_.animSpeed = settings_.swingAnimSpeed;
  // Stays 1 until the swing reaches its end frame or cancelApproach clears it; meetWall reads it
  // to hold back the hop.
  v.goAtt = 1;
  armTimer(EnemyTimer::attackEnd, 1);
  // approach() does not re-arm itself once it swings, so this timer is what starts the next round
  // of facing and walking.
  armTimer(EnemyTimer::recoverAndFace, settings_.swingRecover);
  armTimer(EnemyTimer::slowDown, settings_.swingSlowDown);
}

void Fighter::endSwingAtItsFrame() {
  // Polled every frame against the animation instead of timed, so the end follows the swing's own
  // animation speed.
  if (!engine::atLeast(self_.frame, settings_.swingEndFrame)) {
    armTimer(EnemyTimer::attackEnd, 1);
    return;
  }
  v.goAtt = 0;
  hooks_.swingOver();
}

// Toward a standstill by slowDownXSpeed a frame, never past 0; at 0 it stands.
void Fighter::stepSlowDown() {
  if (engine::above(v.xSpeed, 0)) {
    // Clamped so that a step larger than the remaining speed cannot reverse it. With a step of
    // 0.2, a speed of 0.5 goes to 0.3, 0.1 and 0, and the fourth call shows the hold.
    v.xSpeed = std::max(0.0, v.xSpeed - v.slowDownXSpeed);
  } else if (engine::below(v.xSpeed, 0)) {
    v.xSpeed = std::min(0.0, v.xSpeed + v.slowDownXSpeed);
  } else {
    v.xSpeed = 0;
    if (settings_.slowDownHoldWhileSwinging || !hooks_.holdsItsPose()) {
      showAsDecided(look_.hold);
      hooks_.cameToRest();
    }
    return;
  }
  // Repeated subtraction can leave a tiny remainder; it is made exactly 0 here, and one more tick
  // then brings it to rest.
  if (engine::near(v.xSpeed, 0)) v.xSpeed = 0;
  armTimer(EnemyTimer::slowDown, 1);
}

void Fighter::update() {
  if (engine::atMost(v.myHealth, 0)) {
    die();
    return;
  }
  if (hooks_.heldInArena()) holdInsideArena();
}

// The order matters to the hooks: dropLoot runs before the kill is counted, died after it. Removal
// comes last because the loot and the death effect are given its entity or position.
void Fighter::die() {
  GameState& s = state(self_.world());
  if (settings_.liveCount != nullptr) s.*settings_.liveCount -= 1;
  self_.world().sound().play("snd_enemyDeath");
  hooks_.dropLoot();
  s.killCount += 1;
  if (settings_.kills != nullptr) s.*settings_.kills += 1;
  hooks_.died();
  showDeath(self_, hooks_.remnantSize());
  self_.remove();
}

void Fighter::dropLoot() {
  for (int i = 0; i < settings_.coins; ++i) {
    self_.world().create<Coin>(self_.x, self_.y - kLootRise);
  }
}

// Free to walk in from outside; once in, never more than 40 past an end.
void Fighter::holdInsideArena() {
  const FieldBounds b = fieldBounds(self_.world());
  // Without known bounds it is neither held nor marked as inside.
  if (!b.found) return;
  double& x = self_.x;
  if (v.inMap == 1) {
    if (engine::below(x, b.left - kOutsideSlack)) {
      x = b.left - kPutBack;
    } else if (engine::above(x, b.right + kOutsideSlack)) {
      x = b.right + kPutBack;
    }
  } else if (engine::above(x, b.left - kOutsideSlack) &&
             engine::below(x, b.right + kOutsideSlack)) {
    // From now on the limits above apply; nothing in this method clears the mark again.
    v.inMap = 1;
  }
}

Spartan* Fighter::spartanNear() const {
  // The remembered Spartan comes first; if that id no longer finds one, the world is asked for
  // any, and near is left as it was.
  if (Spartan* p = self_.world().get<Spartan>(v.near)) return p;
  return spartan(self_.world());
}

// Changes only what is drawn. The decided facing in v.facingLeft stays, so showAsDecided can
// return to it.
void Fighter::show(art::SpriteId s, bool drawLeft) {
  if (s != art::kNoSprite) self_.setSprite(s);
  self_.facingLeft = drawLeft;
}

// moveTick and recoverAndFace stay armed: whatever xSpeed it has still carries it, and a pending
// decision still comes.
void Fighter::cancelApproach() {
  disarmTimer(EnemyTimer::approachFromRight);
  disarmTimer(EnemyTimer::approachFromLeft);
  disarmTimer(EnemyTimer::walkRight);
  disarmTimer(EnemyTimer::walkLeft);
  disarmTimer(EnemyTimer::attackEnd);
  v.goAtt = 0;
}

double Fighter::along(const Spartan& p) {
  return p.facingLeft ? -1 : 1;
}

double Fighter::sparkY(const Spartan& p) const {
  return (settings_.sparkAtSpartanHeight ? p.y : self_.y) - kSparkRise;
}

// The first enemy a swing strikes shows its spark; every one struck takes the damage.
bool Fighter::showSwingSpark(const Spartan& p) {
  GameState& s = state(self_.world());
  const auto spark = swingSpark(s.beamHit);
  if (!spark) return false;
  createSpark(self_.world(), *spark, self_.x, sparkY(p));
  // beamHit lies in the game state and is shared between enemies, so this mark is what the next
  // one struck passes to swingSpark.
  s.beamHit = kSparkShown;
  return true;
}

void Fighter::describe(engine::Fields& f) const {
  v.visit([&f](std::string_view name, const auto& value) { addField(f, name, value); },
          settings_.swings);
}

}  // namespace hop::game
