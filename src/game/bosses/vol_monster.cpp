#include "game/bosses/vol_monster.hpp"

#include "engine/tolerance.hpp"
#include "game/bosses/rock_monster_blast.hpp"

namespace hop::game {

namespace {

constexpr EnemySettings kSettings = bossSettings(kVolMonster);
constexpr double kSwingRockFrame = 15, kSwingRockAhead = 80;

}  // namespace

VolMonster::VolMonster() : BossTemplate(kSettings, kVolMonster) {}

// A rock falls where the swing will land, well before the blow.
void VolMonster::swingFrame() {
  if (!atSwingFrame(kSwingRockFrame)) return;
  RockMonsterBlast::dropAt(world(), x + (facingLeft ? -kSwingRockAhead : kSwingRockAhead), id());
}

void VolMonster::superFrame() {
  groundSlam(world(), *this);
}

}  // namespace hop::game
