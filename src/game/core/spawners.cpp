#include "game/core/spawners.hpp"

#include "game/enemies/healer_soldier.hpp"
#include "game/enemies/sword_soldier.hpp"

namespace hop::game {

// One row per kind, added with the kind itself, e.g.
//   {"enemyNew", spawnerOf<SwordSoldier>()},
SpawnerTable gameSpawners() {
  return SpawnerTable{
      {"enemyNew", spawnerOf<SwordSoldier>()},
      {"healthEnemy", spawnerOf<HealerSoldier>()},
  };
}

}  // namespace hop::game
