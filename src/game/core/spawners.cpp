#include "game/core/spawners.hpp"

#include <string>

namespace hop::game {

SpawnerTable gameSpawners(const KindRegistry& kinds) {
  SpawnerTable table;
  for (const KindEntry& s : kinds.built()) {
    // The director brings enemies only; --spawn may also lay pickups.
    if (s.spawn != nullptr && s.groups.has(Group::enemy)) {
      table.emplace(std::string(s.name), s.spawn);
    }
  }
  return table;
}

}  // namespace hop::game
