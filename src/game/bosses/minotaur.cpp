/*
 * Runs the minotaur on the boss template, with shock waves in its super attack.
 */
#include "game/bosses/minotaur.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kSettings = bossSettings(kMinotaur);
constexpr double kWaveFrame = 28;

void createWave(engine::World& world, double x, double y) {
  world.create<BossMinatorBlast>(x, y);
}

}  // namespace

BossMinator::BossMinator() : BossTemplate(kSettings, kMinotaur) {}

void BossMinator::superFrame() {
  // The template calls this on every update showing the super attack, so the frame test times the
  // waves.
  if (atSuperFrame(kWaveFrame)) sendShockWaves(world(), *this, createWave);
}

}  // namespace hop::game
