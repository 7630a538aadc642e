#pragma once
// What one enemy or boss kind sets on its fighter: its start values, animations, tallies, loot,
// the shape of its swing, how it meets the ground and which reactions to the Spartan apply.
// A kind writes one of these as a table of its differences from the sword soldier's values.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/game_state.hpp"
#include "game/enemies/enemy_fields.hpp"

namespace hop::game {

// The fighter's timers by role, in the sword soldier's order. A kind declares its own list
// of timer names; each role takes the kind's timer of the same name (or of the name its
// settings give in `timerAliases`), and a kind without one never runs that role.
enum class EnemyTimer {
  gravityTick,
  recoverAndFace,
  walkRight,
  walkLeft,
  approachFromRight,
  approachFromLeft,
  attackEnd,
  lightDamage,
  heavyDamage,
  slowDown,
  moveTick
};
inline constexpr int kEnemyTimerCount = 11;
inline constexpr std::array<std::string_view, kEnemyTimerCount> kEnemyTimerNames{
    "gravityTick",       "recoverAndFace",   "walkRight", "walkLeft",
    "approachFromRight", "approachFromLeft", "attackEnd", "lightDamage",
    "heavyDamage",       "slowDown",         "moveTick"};

// A kind whose timer for a role carries another name (a wizard's `keepDistance` does the
// work of `recoverAndFace`).
struct TimerAlias {
  EnemyTimer role;
  std::string_view name;
};

// The reactions to the Spartan's poses.
enum class Reaction { stagger, launch, juggle, diveCarry, slam, landingThrow, parryPush };

constexpr std::uint32_t reactionBit(Reaction r) {
  return 1u << static_cast<unsigned>(r);
}
inline constexpr std::uint32_t kAllReactions = 0x7f;

// The five animations of a fighter, by sprite name.
struct EnemyLook {
  std::string_view hold, jump, fall, run, attack;
  // All five, for the kind's sprite list (an empty attack names no sprite).
  constexpr std::array<std::string_view, 5> names() const {
    return {hold, jump, fall, run, attack};
  }
};

struct EnemySettings {
  EnemyLook look;

  // Start values of its named fields.
  EnemyFields start;

  // The health bar: height of its top above the feet, percent per point of health.
  double barYDist = 80;
  double barMultAmount = 10;

  // The live count that caps the spawn director (none for kinds it does not cap) and the
  // kill tally by kind; every death adds to killCount too.
  double GameState::*liveCount = nullptr;
  double GameState::*kills = nullptr;
  int coins = 3;

  // The approach and the swing. A kind that never swings lists no swing fields.
  bool swings = true;
  bool jumpCheck = true;
  std::string_view swingSound = "snd_enemySwipe";
  double swingAnimSpeed = 1;
  double swingEndFrame = 28;  // attackEnd ends the swing at this frame
  int swingRecover = 30;      // recoverAndFace after a swing starts
  int swingSlowDown = 30;     // slowDown after a swing starts

  // Surfaces.
  bool landingSetsAnimSpeed = true;  // landing on ground or ground3 sets animation speed 1
  double wallHopStep = 0.5;
  double wallHopLift = 5;
  bool wallHopWhileSwinging = true;
  bool slowDownHoldWhileSwinging = true;  // slowDown shows the hold animation even mid-swing

  // Reactions to the Spartan.
  std::uint32_t reactions = kAllReactions;
  double staggerKnockback = 5.5;
  double launchReachBehind = 40;      // how far behind him a launch or juggle still catches
  bool sparkAtSpartanHeight = false;  // sparks 40 above his feet rather than the enemy's

  bool lightDamageStopsFall = false;  // a light blow landing in the air stops its rise or fall
  // Its juggle and carry heights are drawn at creation; a boss is never held, so draws none.
  bool drawsRandomDistances = true;

  std::array<TimerAlias, 2> timerAliases{};
};

}  // namespace hop::game
