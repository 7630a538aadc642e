/*
 * Adds a sword to the enemy template. strike() checks the shown animation, the frame, the
 * canAttack latch and the Spartan's pose in that order, then spends the latch and sends him a copy
 * of the blow, mirrored when the soldier faces left.
 */
#include "game/enemies/sword_soldier.hpp"

#include "engine/tolerance.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kSwordSoldier = [] {
  EnemySettings s;
  s.look = SwordSoldier::kLook;
  s.liveCount = &GameState::swordCount;
  s.kills = &GameState::swordKills;
  return s;
}();

constexpr double kStrikeFrame = 6;
constexpr HitParams kSwordBlow{1,  6, Side::right, Turn::left, true, HitSpark::beamHitUpPlayer,
                               25, 30};

}  // namespace

SwordSoldier::SwordSoldier() : EnemyTemplate(kSwordSoldier, kEnemyTimerNames) {}

// One blow per swing, pushing him the way the soldier faces and turning him toward it.
void SwordSoldier::strike(Spartan& p) {
  if (sprite != look().attack || !engine::near(frame, kStrikeFrame) || v_.canAttack != 1) return;
  if (!openToSword(poseOf(state(world()), p.sprite))) return;
  // Spent only after the pose test, so a closed pose does not use up the swing.
  v_.canAttack = 0;
  HitParams blow = kSwordBlow;
  if (facingLeft) {
    blow.pushSide = Side::left;
    blow.turn = Turn::right;
    blow.spark = HitSpark::beamHitUpPlayerL;
  }
  p.takeHit(blow);
}

}  // namespace hop::game
