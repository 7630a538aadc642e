#include "game/core/contact_table.hpp"

namespace hop::game {

void applyContactTable(engine::World& world) {
  // The Spartan lands on every ground kind.
  world.setContacts("player",
                    {"ground", "groundGrass", "ground2", "ground3", "highWall", "highWall2"});
  // Pickups lie on every ground kind but the high platform, and are picked up by the Spartan.
  for (const char* pickup : {"coin", "heart"}) {
    world.setContacts(pickup,
                      {"player", "ground", "groundGrass", "ground3", "highWall", "highWall2"});
  }
  // Soldiers land on every ground kind but the grass, which they pass through; they react to
  // the Spartan and nudge their own kind aside.
  world.setContacts(
      "enemyNew", {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "enemyNew"});
  world.setContacts("healthEnemy", {"player", "ground", "ground2", "ground3", "highWall",
                                    "highWall2", "healthEnemy"});
}

}  // namespace hop::game
