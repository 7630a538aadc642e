#pragma once
// A digest of the whole game state at the end of a frame, for replays: the state dump's
// description of every entity and global (so a field a kind lists is covered the day it is
// added) and the position of the game's random stream. Sounds and leaderboard calls are
// events, not state, and are left out.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/hex_digest.hpp"
#include "engine/world.hpp"

namespace hop::app {

// The state the digest is taken of: one JSON object, the dump's with "randomDraws" added.
std::string describeState(const engine::World& world);

// The digest of describeState().
std::string stateDigest(const engine::World& world);

// The line the runner prints: "digest FRAME HEX".
std::string digestLine(const engine::World& world);

}  // namespace hop::app
