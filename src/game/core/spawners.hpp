#pragma once
// How the spawn director brings each enemy and boss kind into the world: one function per kind
// name that creates one of that kind at (x, y). Every kind adds its row to gameSpawners() when
// it is built; a kind without a row is asked for but never comes.
#include <functional>
#include <map>
#include <string>

#include "engine/kinds.hpp"
#include "engine/world.hpp"

namespace hop::game {

using Spawner = std::function<void(engine::World& world, double x, double y)>;
using SpawnerTable = std::map<std::string, Spawner, std::less<>>;

// The spawner of a kind whose creation needs nothing but its position.
template <engine::HasKind T>
Spawner spawnerOf() {
  return [](engine::World& world, double x, double y) { world.create<T>(x, y); };
}

// The spawners of every kind that exists so far, by kind name: the regular enemies
// (`enemyNew`, `arrowEnemy`, `wizard`, `heavyNew`, `enemyFlyer`) and the bosses
// (`rockMonster`, `bossCyclops`, `bossMinator`, `bossLion`, `volMonster`).
SpawnerTable gameSpawners();

}  // namespace hop::game
