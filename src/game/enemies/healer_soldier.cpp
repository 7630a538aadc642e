#include "game/enemies/healer_soldier.hpp"

#include <array>

#include "engine/tolerance.hpp"
#include "game/core/named_fields.hpp"
#include "game/game.hpp"
#include "game/player/heart.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kHealer = [] {
  EnemySettings s;
  s.look = HealerSoldier::kLook;
  s.start.xSpeedStart = 2.5;
  s.start.myHealth = 16;
  s.barMultAmount = 6.25;
  s.kills = &GameState::swordKills;  // a healer counts as a sword kill; nothing caps it
  s.coins = 0;
  s.swings = false;
  s.jumpCheck = false;
  return s;
}();

constexpr std::array<std::string_view, 9> kTimerNames{
    "gravityTick", "recoverAndFace", "walkRight", "walkLeft",  "lightDamage",
    "heavyDamage", "slowDown",       "moveTick",  "releaseMap"};

constexpr int kWalkDelay = 30;
constexpr double kParryFirst = 7, kParryLast = 12;
constexpr double kHeartAhead = 30, kHeartRise = 60;

}  // namespace

HealerSoldier::HealerSoldier() : EnemyTemplate(kHealer, kTimerNames) {}

// The first decision walks it toward him; every later one walks it away.
void HealerSoldier::recoverAndFace() {
  if (const Spartan* p = spartanNear()) {
    const bool leftOfHim = engine::below(x, p->x);
    const bool walkRight = h_.goFirst == 1 ? leftOfHim : !leftOfHim;
    decideFacing(!walkRight);
    showAsDecided(look().hold);
    armTimer(walkRight ? EnemyTimer::walkRight : EnemyTimer::walkLeft, kWalkDelay);
  }
  h_.goFirst = 0;
  v_.superHit = 0;
}

// Every blow but the carry holds it in the arena for 120 frames; a parry lets the hold run
// on until the next blow.
void HealerSoldier::reacted(Reaction r, bool caughtFresh) {
  switch (r) {
    case Reaction::stagger:
    case Reaction::launch:
    case Reaction::slam:
    case Reaction::landingThrow:
      break;
    case Reaction::juggle:
      if (!caughtFresh) return;
      break;
    case Reaction::diveCarry:
      return;
    case Reaction::parryPush:
      disarm(Timer::releaseMap);
      return;
  }
  h_.cantLeaveMap = 1;
  arm(Timer::releaseMap, kConfinement);
}

// It has no swing: any animation at frames 7 to 12 is open to a parry.
bool HealerSoldier::parryWindowOpen() const {
  return engine::atLeast(frame, kParryFirst) && engine::atMost(frame, kParryLast);
}

void HealerSoldier::dropLoot() {
  const double ahead = facingLeft ? -kHeartAhead : kHeartAhead;
  world().create<Heart>(x + ahead, y - kHeartRise);
}

void HealerSoldier::onKindTimer(int timer) {
  if (static_cast<Timer>(timer) == Timer::releaseMap) h_.cantLeaveMap = 0;
}

void HealerSoldier::describe(engine::Fields& f) const {
  EnemyTemplate::describe(f);
  listFields(f, h_);
}

HealerSoldier& sendHealer(engine::World& world, double spartanX) {
  const double width = state(world).screen_width;
  const double distance = world.random().uniform(width, 1.5 * width);
  const bool left = world.random().uniform(0, 1) < 0.5;
  return world.create<HealerSoldier>(left ? spartanX - distance : spartanX + distance, 0);
}

}  // namespace hop::game
