#pragma once
// Puts the game into a runtime: its game-wide state, its scenes and its contact table.
#include "engine/runtime.hpp"
#include "game/core/game_state.hpp"

namespace hop::game {

// Registers every scene the game has built so far: the maps as "map:0" to "map:4" and the
// menu (a placeholder until the front end).
void installGame(engine::Runtime& runtime);

// The game-wide state of the world's game.
GameState& state(engine::World& world);
const GameState& state(const engine::World& world);

// Computes the virtual screen from the display and applies it to the state and the view.
void computeScreen(engine::World& world);

}  // namespace hop::game
