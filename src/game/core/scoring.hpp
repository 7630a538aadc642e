#pragma once
// The game's scoring rules as pure functions: the run score, the rank board's value, and the
// bounds no real run can pass. The game and the leaderboard server share this file, so a score
// the game shows is exactly the score the server accepts. No engine types on purpose.
#include <cstdint>

namespace hop::game {

// What a finished run posts: the clock and the tallies that make up its score.
struct RunTally {
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  std::int64_t swordKills = 0;
  std::int64_t arrowKills = 0;
  std::int64_t wizardKills = 0;
  std::int64_t heavyKills = 0;
  std::int64_t flyerKills = 0;
  std::int64_t bossCount = 0;
  std::int64_t coins = 0;
};

// 60 per minute, 1 per second, per kill 15 / 20 / 25 / 100 / 100 by kind, 1000 per boss and 25
// per coin. Tallies must be non-negative and no larger than the plausibility bounds allow (or
// otherwise small enough that the sum fits in 63 bits).
std::int64_t runScore(const RunTally& run);

// The rank board's value for rank R and EXP E inside it: E plus the EXP of every full bar below
// R, 2000 + 100 (i - 2)(i - 1) for bar i = 2..R. A rank of 1 or less is just E.
std::int64_t rankUpload(std::int64_t rank, std::int64_t exp);

// The EXP that fills the bar at a rank: the bar grows by at most 200 per rank gained.
std::int64_t maxExpAtRank(std::int64_t rank);

// The most a run with this tally on the clock could have reached, kind by kind.
struct RunBounds {
  std::int64_t swordKills = 0;
  std::int64_t arrowKills = 0;
  std::int64_t wizardKills = 0;
  std::int64_t heavyKills = 0;
  std::int64_t flyerKills = 0;
  std::int64_t bossCount = 0;
};
RunBounds runBounds(std::int64_t minutes, std::int64_t seconds);

// The most coins the run's own kills can have dropped.
std::int64_t maxCoins(const RunTally& run);

// True when every tally is within what a run of that length could reach.
bool runPlausible(const RunTally& run);

}  // namespace hop::game
