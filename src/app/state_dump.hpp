#pragma once
// One JSON line describing the world at the end of a frame: globals, entities with their
// fields and armed timers, and the sound and leaderboard calls since the previous dump.
#include <string>
#include <vector>

#include "engine/sound_board.hpp"
#include "engine/world.hpp"
#include "platform/leaderboard.hpp"

namespace hop::app {

// The entities the dump lists: every one not removed, frozen or not.
std::size_t liveEntityCount(const engine::World& world);

std::string dumpState(const engine::World& world, const std::vector<engine::SoundCall>& sounds,
                      const std::vector<platform::LeaderboardCall>& board = {});

}  // namespace hop::app
