#pragma once
// Builds the scene of one map: the run controller first, then the grounds, the scenery and
// the map ends from the map's layout table, then the Spartan.
#include "engine/world.hpp"
#include "game/core/game_state.hpp"

namespace hop::game {

void buildMapScene(engine::World& world, int map);

// Where the Spartan's feet rest on the floor of a map scene.
double spartanStartY(const GameState& s);

}  // namespace hop::game
