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
}

}  // namespace hop::game
