#pragma once
// One JSON line describing the world at the end of a frame: globals, entities with their
// fields and armed timers, and the sound and leaderboard calls since the previous dump.
#include <string>
#include <vector>

#include "engine/sound_board.hpp"
#include "engine/world.hpp"
#include "platform/leaderboard.hpp"

namespace hop::app {

std::string dumpState(const engine::World& world, const std::vector<engine::SoundCall>& sounds,
                      const std::vector<platform::LeaderboardCall>& board = {});

}  // namespace hop::app
