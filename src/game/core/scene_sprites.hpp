#pragma once
// The sprites a map scene can show, listed at its frame 0 so the renderer makes their frames
// while the title card is up: every placed piece as it stands, the chosen Spartan's poses,
// and the sprites of every kind the registry has built (his overlay, the enemies, pickups
// and sparks), each once, in that order.
#include <vector>

#include "art/sprites.hpp"
#include "engine/world.hpp"

namespace hop::game {

std::vector<art::SpriteId> mapSceneSprites(const engine::World& world);

}  // namespace hop::game
