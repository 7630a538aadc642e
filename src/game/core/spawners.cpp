#include "game/core/spawners.hpp"

#include <string>

namespace hop::game {

SpawnerTable gameSpawners(const KindRegistry& kinds) {
  SpawnerTable table;
  for (const KindEntry& s : kinds.built()) {
    if (s.spawn != nullptr) table.emplace(std::string(s.name), s.spawn);
  }
  return table;
}

}  // namespace hop::game
