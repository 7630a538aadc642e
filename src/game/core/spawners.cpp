#include "game/core/spawners.hpp"

namespace hop::game {

// One row per kind, added with the kind itself, e.g.
//   {"enemyNew", spawnerOf<SwordSoldier>()},
SpawnerTable gameSpawners() {
  return SpawnerTable{};
}

}  // namespace hop::game
