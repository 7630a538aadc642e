/*
 * Checks the score arithmetic on plain numbers, with no scene running. It covers the number
 * uploaded for a rank, the score of a run, and the judgement whether a run's kills and coins could
 * have been reached in its time. The last two read the same RunTally, and the judgement is tested
 * both with fixed cases and at the limits that runBounds gives for an hour.
 */
#include "game/core/scoring.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "test_names.hpp"

namespace hop::test {
namespace {

using game::RunTally;

TEST(RankUpload, ReferenceValues) {
  EXPECT_EQ(game::rankUpload(1, 0), 0);
  // Rank 2 adds 2000 and rank 3 adds 2200, so rank 3 with 7 on top gives 4200 + 7.
  EXPECT_EQ(game::rankUpload(3, 7), 4207);
  // A result of this size needs 64 bits; 32-bit arithmetic would overflow.
  EXPECT_EQ(game::rankUpload(10000, 2001800), 33323355999800);
  EXPECT_EQ(game::rankUpload(0, 55), 55);
}

// The closed form against the rank panel's own bar-by-bar rule.
TEST(RankUpload, MatchesTheStepRule) {
  for (std::int64_t rank = 2; rank <= 300; ++rank) {
    // The step's rise itself grows by 200 a rank: ranks 2, 3 and 4 add 2000, 2200 and 2600.
    std::int64_t step = 2000, sum = 0;
    for (std::int64_t i = 2; i <= rank; ++i) {
      step += (i - 2) * 200;
      sum += step;
    }
    ASSERT_EQ(game::rankUpload(rank, 123), sum + 123) << "rank " << rank;
  }
}

TEST(RunScore, ExampleRun) {
  RunTally run;
  run.minutes = 2;
  run.seconds = 5;
  run.swordKills = 10;
  run.heavyKills = 1;
  run.coins = 12;
  // 125 seconds + 10 * 15 + 1 * 100 + 12 * 25 = 675.
  EXPECT_EQ(game::runScore(run), 675);
}

TEST(RunScore, EveryTermHasItsWeight) {
  // Filled in field order. The weights are 15 for a sword kill, 20 for an arrow kill, 25 for a
  // wizard, 100 for a heavy or a flyer, 1000 for a boss and 25 for a coin.
  const RunTally run{1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(game::runScore(run), 60 + 2 + 45 + 80 + 125 + 600 + 700 + 8000 + 225);
}

struct PlausibleCase {
  const char* name;
  RunTally run;
  bool plausible;
};

void PrintTo(const PlausibleCase& c, std::ostream* os) {
  *os << c.name;
}

class Plausibility : public testing::TestWithParam<PlausibleCase> {};

// A first boss is possible from 3:32 and a second 150 seconds later, at 6:02. Coins are bounded by
// the kills: 3 for each sword or arrow kill, 5 for a wizard, 7 for a heavy, 8 for a flyer and 25
// for a boss, so in the mixed case 143 coins pass and 144 fail.
TEST_P(Plausibility, JudgesTheRun) {
  EXPECT_EQ(game::runPlausible(GetParam().run), GetParam().plausible);
}

// Tallies in field order: minutes, seconds, sword, arrow, wizard, heavy, flyer, bosses, coins.
INSTANTIATE_TEST_SUITE_P(
    Runs, Plausibility,
    testing::Values(
        PlausibleCase{"example_run", {2, 5, 10, 0, 0, 1, 0, 0, 12}, true},
        PlausibleCase{"empty_run", {0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        PlausibleCase{"boss_at_3_31", {3, 31, 0, 0, 0, 0, 0, 1, 0}, false},
        PlausibleCase{"boss_at_3_32", {3, 32, 0, 0, 0, 0, 0, 1, 25}, true},
        PlausibleCase{"second_boss_at_6_01", {6, 1, 0, 0, 0, 0, 0, 2, 0}, false},
        PlausibleCase{"second_boss_at_6_02", {6, 2, 0, 0, 0, 0, 0, 2, 50}, true},
        PlausibleCase{
            "coins_of_every_kind", {10, 0, 2, 3, 4, 5, 6, 1, 6 + 9 + 20 + 35 + 48 + 25}, true},
        PlausibleCase{
            "one_coin_too_many", {10, 0, 2, 3, 4, 5, 6, 1, 6 + 9 + 20 + 35 + 48 + 26}, false},
        PlausibleCase{"coins_without_kills", {30, 0, 0, 0, 0, 0, 0, 0, 1}, false},
        PlausibleCase{"sword_soldiers_two_a_second", {1, 0, 120, 0, 0, 0, 0, 0, 0}, false},
        PlausibleCase{"heavies_beyond_one_per_ten_seconds", {1, 0, 0, 0, 0, 20, 0, 0, 0}, false},
        PlausibleCase{"flyers_beyond_one_per_ten_seconds", {1, 0, 0, 0, 0, 0, 20, 0, 0}, false},
        PlausibleCase{"wizards_beyond_one_per_five_seconds", {1, 0, 0, 0, 30, 0, 0, 0, 0}, false},
        PlausibleCase{"archers_beyond_one_per_four_seconds", {1, 0, 0, 30, 0, 0, 0, 0, 0}, false},
        PlausibleCase{"long_busy_run", {60, 0, 2000, 600, 500, 300, 300, 20, 9000}, true}),
    nameFrom(&PlausibleCase::name));

// A run at the fastest spawn rates for an hour stays within the bounds, and a kill above any
// kind's bound is refused.
TEST(Plausibility, EachBoundIsTheEdge) {
  const auto b = game::runBounds(60, 0);
  RunTally run{
      60, 0, b.swordKills, b.arrowKills, b.wizardKills, b.heavyKills, b.flyerKills, b.bossCount, 0};
  ASSERT_TRUE(game::runPlausible(run));
  EXPECT_GE(b.swordKills, 3600);  // one a second at the fastest
  EXPECT_GE(b.heavyKills, 360);
  EXPECT_EQ(b.bossCount, 23);  // 3:32, then every 2:30 until 60:00
  // Each pass raises one field on a fresh copy of a run that was accepted, so the refusal can only
  // come from that field's bound.
  for (std::int64_t RunTally::*field :
       {&RunTally::swordKills, &RunTally::arrowKills, &RunTally::wizardKills, &RunTally::heavyKills,
        &RunTally::flyerKills, &RunTally::bossCount}) {
    RunTally over = run;
    over.*field += 1;
    EXPECT_FALSE(game::runPlausible(over));
  }
}

}  // namespace
}  // namespace hop::test
