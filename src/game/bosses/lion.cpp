/*
 * Runs the lion on the boss template, adding shock waves to its super attack.
 */
#include "game/bosses/lion.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kSettings = bossSettings(kLion);
// The last frame of its first blow's window, 26 to 29.
constexpr double kWaveFrame = 29;

void createWave(engine::World& world, double x, double y) {
  world.create<BossLionBlast>(x, y);
}

}  // namespace

BossLion::BossLion() : BossTemplate(kSettings, kLion) {}

void BossLion::superFrame() {
  if (atSuperFrame(kWaveFrame)) sendShockWaves(world(), *this, createWave);
}

}  // namespace hop::game
