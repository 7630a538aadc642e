/*
 * Turns the super attack's frames into pairs of falling rocks, through a free function that takes
 * any boss entity, so another boss can run the same slam.
 */
#include "game/bosses/rock_monster.hpp"

#include "engine/tolerance.hpp"
#include "game/bosses/rock_monster_blast.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kSettings = bossSettings(kRockMonster);

struct SlamStep {
  double frame, offset;
};
constexpr std::array<SlamStep, 3> kSlam{{{23, 100}, {25, 140}, {27, 180}}};

}  // namespace

RockMonster::RockMonster() : BossTemplate(kSettings, kRockMonster) {}

void RockMonster::superFrame() {
  groundSlam(world(), *this);
}

void groundSlam(engine::World& world, const engine::Entity& boss) {
  for (const SlamStep& s : kSlam) {
    // At frame 25 a boss at x 500 drops rocks at 640 and 360.
    if (!engine::near(boss.frame, s.frame)) continue;
    RockMonsterBlast::dropAt(world, boss.x + s.offset, boss.id());
    RockMonsterBlast::dropAt(world, boss.x - s.offset, boss.id());
  }
}

}  // namespace hop::game
