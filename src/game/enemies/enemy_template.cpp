// The enemy template's creation, timers, per-frame update and death.
#include "game/enemies/enemy_template.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/core/map_ends.hpp"
#include "game/core/named_fields.hpp"
#include "game/game.hpp"
#include "game/player/coin.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr int kFirstRecover = 5;
constexpr int kApproachDelay = 28;
constexpr int kWalkDelay = 30;
constexpr double kOutsideSlack = 40;  // how far past an end it may go once inside
constexpr double kPutBack = 38;       // where it is put back, past the end
constexpr double kJumpLift = 5;
constexpr double kHigherBy = 20;  // he stands this much higher: worth a jump
constexpr double kJumpBand = 10;
constexpr double kLootRise = 50;

art::SpriteId spriteNamed(std::string_view name) {
  const art::SpriteId id = art::SpriteCatalog::instance().find(name);
  if (id != art::kNoSprite) return id;
  std::fprintf(stderr, "hoplite: no sprite named '%.*s'\n", static_cast<int>(name.size()),
               name.data());
  return 0;  // the "missing" stand-in
}

}  // namespace

EnemyTemplate::EnemyTemplate(const EnemySettings& s, std::span<const std::string_view> timerNames)
    : v_(s.start), settings_(s) {
  declareTimers(timerNames);
  for (int role = 0; role < kEnemyTimerCount; ++role) {
    std::string_view name = kEnemyTimerNames[static_cast<std::size_t>(role)];
    for (const TimerAlias& a : s.timerAliases) {
      if (!a.name.empty() && static_cast<int>(a.role) == role) name = a.name;
    }
    const auto it = std::find(timerNames.begin(), timerNames.end(), name);
    roles_[static_cast<std::size_t>(role)] =
        it == timerNames.end() ? -1 : static_cast<int>(it - timerNames.begin());
  }
  look_ = {spriteNamed(s.look.hold), spriteNamed(s.look.jump), spriteNamed(s.look.fall),
           spriteNamed(s.look.run),
           s.look.attack.empty() ? art::kNoSprite : spriteNamed(s.look.attack)};
}

void EnemyTemplate::armTimer(EnemyTimer t, int frames) {
  armIndex(roles_[static_cast<std::size_t>(t)], frames);
}

int EnemyTemplate::timerRemaining(EnemyTimer t) const {
  return remainingIndex(roles_[static_cast<std::size_t>(t)]);
}

// It falls from where it was made until it lands; its first decision comes 5 frames in.
void EnemyTemplate::onCreate() {
  depth = depth::kEnemies;
  vspeed = 0;
  speed = 0;
  showAsDecided(look_.fall);
  frame = 0;
  if (const Spartan* p = spartan(world())) v_.near = p->id();
  if (settings_.drawsRandomDistances) {
    v_.randomDistance = world().random().uniform(20, 50);
    v_.randomDistance2 = world().random().uniform(15, 40);
  }
  armTimer(EnemyTimer::gravityTick, 1);
  armTimer(EnemyTimer::recoverAndFace, kFirstRecover);
  armTimer(EnemyTimer::moveTick, 1);
  GameState& s = state(world());
  if (settings_.liveCount != nullptr) s.*settings_.liveCount += 1;
  v_.healthBar =
      world().create<HealthBar>(x, y, id(), settings_.barYDist, settings_.barMultAmount).id();
}

void EnemyTemplate::onTimer(int timer) {
  const auto it = std::find(roles_.begin(), roles_.end(), timer);
  if (it == roles_.end()) {
    onKindTimer(timer);
    return;
  }
  const GameState& s = state(world());
  switch (static_cast<EnemyTimer>(it - roles_.begin())) {
    case EnemyTimer::gravityTick:
      stepGravity();
      break;
    case EnemyTimer::recoverAndFace:
      recoverAndFace();
      break;
    case EnemyTimer::walkRight:
      walk(true);
      break;
    case EnemyTimer::walkLeft:
      walk(false);
      break;
    case EnemyTimer::approachFromRight:
      approach(false);
      break;
    case EnemyTimer::approachFromLeft:
      approach(true);
      break;
    case EnemyTimer::attackEnd:
      endSwingAtItsFrame();
      break;
    case EnemyTimer::lightDamage:
      v_.myHealth -= s.attackDamage1;
      if (settings_.lightDamageStopsFall && v_.inAir == 1) vspeed = 0;
      showStrike(*this, strikeLook());
      tookDamage(false);
      break;
    case EnemyTimer::heavyDamage:
      v_.myHealth -= s.attackDamage2;
      showStrike(*this, strikeLook());
      tookDamage(true);
      break;
    case EnemyTimer::slowDown:
      stepSlowDown();
      break;
    case EnemyTimer::moveTick:
      x += v_.xSpeed;
      armTimer(EnemyTimer::moveTick, 1);
      break;
  }
}

void EnemyTemplate::walk(bool right) {
  v_.xSpeed = right ? v_.xSpeedStart : -v_.xSpeedStart;
}

void EnemyTemplate::walkFacingTheWay(bool right) {
  if ((v_.facingLeft == 0) != right) {
    decideFacing(!right);
    showAsDecided(look().hold);
  }
  EnemyTemplate::walk(right);
}

// Every frame while it is off the ground; a landing holds it off for 5 frames.
void EnemyTemplate::stepGravity() {
  v_.inAir = 1;
  vspeed -= v_.fallSpeed;
  if (!holdsItsPose()) showAsDecided(engine::atMost(vspeed, 0) ? look_.fall : look_.jump);
  armTimer(EnemyTimer::gravityTick, 1);
}

// Level with him counts as right of him.
void EnemyTemplate::recoverAndFace() {
  if (const Spartan* p = spartanNear()) {
    const bool left = engine::below(x, p->x);
    decideFacing(!left);
    showAsDecided(look_.hold);
    armTimer(left ? EnemyTimer::approachFromLeft : EnemyTimer::approachFromRight, kApproachDelay);
    disarmTimer(left ? EnemyTimer::approachFromRight : EnemyTimer::approachFromLeft);
    armTimer(left ? EnemyTimer::walkRight : EnemyTimer::walkLeft, kWalkDelay);
  }
  v_.canAttack = 1;
  v_.superHit = 0;
  disarmTimer(EnemyTimer::attackEnd);
}

// Walking up to him: turn back once past him, jump once toward a Spartan standing higher, and
// swing inside attack distance.
void EnemyTemplate::approach(bool fromLeft) {
  const Spartan* p = spartanNear();
  if (p == nullptr) return;
  const EnemyTimer self = fromLeft ? EnemyTimer::approachFromLeft : EnemyTimer::approachFromRight;
  // How far short of him it still is, on the side it started from.
  const double shortBy = fromLeft ? p->x - x : x - p->x;
  const bool passed = fromLeft ? !engine::above(shortBy, 0) : engine::below(shortBy, 0);
  if (passed) {
    armTimer(EnemyTimer::recoverAndFace, 1);
    disarmTimer(fromLeft ? EnemyTimer::walkRight : EnemyTimer::walkLeft);
    armTimer(EnemyTimer::slowDown, 1);
    return;
  }
  const GameState& s = state(world());
  const bool inJumpBand = engine::above(shortBy, v_.distanceCheckJump) &&
                          engine::below(shortBy, v_.distanceCheckJump + kJumpBand);
  const bool underPlatform =
      s.touchingHighPlatform == 1 && engine::below(shortBy, v_.distanceToAtt);
  if (settings_.jumpCheck && v_.goOnceJump == 1 && (inJumpBand || underPlatform)) {
    if (engine::below(p->y + kHigherBy, y)) {
      v_.goOnceJump = 0;
      y -= kJumpLift;
      vspeed = v_.jumpSpeed;
    }
    armTimer(self, 1);
    return;
  }
  if (engine::below(shortBy, v_.distanceToAtt)) {
    startSwing(fromLeft);
    return;
  }
  armTimer(self, 1);
}

// The walk goes on through the swing until slowDown starts.
void EnemyTemplate::startSwing(bool towardRight) {
  if (!settings_.swingSound.empty()) world().sound().play(settings_.swingSound);
  v_.goOnceJump = 1;
  show(look_.attack, !towardRight);
  frame = 1;
  animSpeed = settings_.swingAnimSpeed;
  v_.goAtt = 1;
  armTimer(EnemyTimer::attackEnd, 1);
  armTimer(EnemyTimer::recoverAndFace, settings_.swingRecover);
  armTimer(EnemyTimer::slowDown, settings_.swingSlowDown);
}

void EnemyTemplate::endSwingAtItsFrame() {
  if (!engine::atLeast(frame, settings_.swingEndFrame)) {
    armTimer(EnemyTimer::attackEnd, 1);
    return;
  }
  v_.goAtt = 0;
  swingOver();
}

// Toward a standstill by slowDownXSpeed a frame, never past 0; at 0 it stands.
void EnemyTemplate::stepSlowDown() {
  if (engine::above(v_.xSpeed, 0)) {
    v_.xSpeed = std::max(0.0, v_.xSpeed - v_.slowDownXSpeed);
  } else if (engine::below(v_.xSpeed, 0)) {
    v_.xSpeed = std::min(0.0, v_.xSpeed + v_.slowDownXSpeed);
  } else {
    v_.xSpeed = 0;
    if (settings_.slowDownHoldWhileSwinging || !holdsItsPose()) {
      showAsDecided(look_.hold);
      cameToRest();
    }
    return;
  }
  if (engine::near(v_.xSpeed, 0)) v_.xSpeed = 0;
  armTimer(EnemyTimer::slowDown, 1);
}

void EnemyTemplate::update() {
  if (engine::atMost(v_.myHealth, 0)) {
    die();
    return;
  }
  if (heldInArena()) holdInsideArena();
}

void EnemyTemplate::die() {
  GameState& s = state(world());
  if (settings_.liveCount != nullptr) s.*settings_.liveCount -= 1;
  world().sound().play("snd_enemyDeath");
  dropLoot();
  s.killCount += 1;
  if (settings_.kills != nullptr) s.*settings_.kills += 1;
  died();
  showDeath(*this, remnantSize());
  remove();
}

void EnemyTemplate::dropLoot() {
  for (int i = 0; i < settings_.coins; ++i) world().create<Coin>(x, y - kLootRise);
}

// Free to walk in from outside; once in, never more than 40 past an end.
void EnemyTemplate::holdInsideArena() {
  const FieldBounds b = fieldBounds(world());
  if (!b.found) return;
  if (v_.inMap == 1) {
    if (engine::below(x, b.left - kOutsideSlack)) {
      x = b.left - kPutBack;
    } else if (engine::above(x, b.right + kOutsideSlack)) {
      x = b.right + kPutBack;
    }
  } else if (engine::above(x, b.left - kOutsideSlack) &&
             engine::below(x, b.right + kOutsideSlack)) {
    v_.inMap = 1;
  }
}

Spartan* EnemyTemplate::spartanNear() const {
  if (Spartan* p = world().get<Spartan>(v_.near)) return p;
  return spartan(world());
}

void EnemyTemplate::show(art::SpriteId s, bool drawLeft) {
  if (s != art::kNoSprite) setSprite(s);
  facingLeft = drawLeft;
}

void EnemyTemplate::cancelApproach() {
  disarmTimer(EnemyTimer::approachFromRight);
  disarmTimer(EnemyTimer::approachFromLeft);
  disarmTimer(EnemyTimer::walkRight);
  disarmTimer(EnemyTimer::walkLeft);
  disarmTimer(EnemyTimer::attackEnd);
  v_.goAtt = 0;
}

double EnemyTemplate::along(const Spartan& p) {
  return p.facingLeft ? -1 : 1;
}

void EnemyTemplate::draw(engine::Draw& d) {
  drawFigure(d, *this);
}

void EnemyTemplate::describe(engine::Fields& f) const {
  v_.visit([&f](std::string_view name, const auto& value) { addField(f, name, value); },
           settings_.swings);
}

}  // namespace hop::game
