#pragma once
// The banking step: adds the coins picked up since the last step to the saved balance, in one
// access to "coinBank.ini". Run by the run controller every 600 frames and at the death
// sequence, and by the pause menu's Quit.
#include "engine/world.hpp"

namespace hop::game {

// Returns false when the saved balance could not be made durable (the game goes on).
bool bankCoins(engine::World& world);

}  // namespace hop::game
