/*
 * Hands the cyclops's table to the boss template and overrides no throw.
 */
#include "game/bosses/cyclops.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kSettings = bossSettings(kCyclops);

}  // namespace

BossCyclops::BossCyclops() : BossTemplate(kSettings, kCyclops) {}

}  // namespace hop::game
