#pragma once
// How the spawn director brings each enemy and boss kind into the world: one function per kind
// name that creates one of that kind at (x, y). The table holds every built kind the registry
// can spawn; a kind without a row is asked for but never comes.
#include <functional>
#include <map>
#include <string>

#include "engine/world.hpp"
#include "game/core/kind_registry.hpp"

namespace hop::game {

using Spawner = std::function<void(engine::World& world, double x, double y)>;
using SpawnerTable = std::map<std::string, Spawner, std::less<>>;

// The spawners of every built kind that can be spawned, by kind name.
SpawnerTable gameSpawners(const KindRegistry& kinds = gameKinds());

}  // namespace hop::game
