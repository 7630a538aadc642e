#include "game/core/coin_banking.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/map_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

// At a frame, after it has run: coins picked up, a request of the death sequence, a banking
// step of the pause menu's Quit, and the saved balance expected then.
struct Event {
  int frame;
  double coins = 0;
  bool death = false;
  bool quitBank = false;
  double savedAfter = -1;  // -1: not checked
};

struct BankCase {
  const char* name;
  bool hasFile;
  double startBalance;
  std::vector<Event> events;
};

void PrintTo(const BankCase& c, std::ostream* os) {
  *os << c.name;
}

class Banking : public testing::TestWithParam<BankCase> {};

TEST_P(Banking, EveryCoinIsSavedExactlyOnce) {
  const BankCase& c = GetParam();
  MapRun run(0);
  if (c.hasFile) run.save("coinBank.ini", "coin", "bank", c.startBalance);
  for (const Event& e : c.events) {
    run.runThrough(e.frame);
    SCOPED_TRACE("after frame " + std::to_string(e.frame));
    if (e.savedAfter >= 0) {
      EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", 0), e.savedAfter);
    }
    run.gs().coinBank += e.coins;
    if (e.quitBank) game::bankCoins(run.world());
    if (e.death) run.controller().requestDeath();
  }
}

INSTANTIATE_TEST_SUITE_P(
    RunController, Banking,
    testing::Values(
        BankCase{"noCoinsKeepsTheBalanceThroughTheRun",
                 true,
                 250,
                 {{599, 0, false, false, 250},
                  {600, 0, false, false, 250},
                  {3000, 0, true, false, 250},
                  {3001, 0, false, false, 250}}},
        BankCase{"everySixHundredFramesOnlyTheNewCoins",
                 true,
                 100,
                 {{100, 5},
                  {599, 0, false, false, 100},
                  {600, 0, false, false, 105},
                  {1200, 2, false, false, 105},
                  {1799, 1},
                  {1800, 0, false, false, 108}}},
        BankCase{"aCoinOneFrameBeforeTheDeathSequence",
                 true,
                 10,
                 {{700, 3},
                  {1000, 1, true, false, 10},
                  {1001, 0, false, false, 14},
                  {1700, 0, false, false, 14}}},
        BankCase{"deathOnTheBankingFrameAddsNothingTwice",
                 true,
                 0,
                 {{598, 4}, {599, 0, true}, {600, 0, false, false, 4}, {1300, 0, false, false, 4}}},
        BankCase{"quitBanksThenTheDeathSequenceAddsOnlyLaterCoins",
                 true,
                 50,
                 {{300, 7, false, true, 50},
                  {301, 0, false, false, 57},
                  {400, 2, true},
                  {401, 0, false, false, 59}}},
        BankCase{"aMissingFileStartsFromZero", false, 0, {{10, 3}, {600, 0, false, false, 3}}}),
    nameFrom(&BankCase::name));

TEST(Banking, RunningTheStepAgainWithoutCoinsAddsNothing) {
  MapRun run(3);
  run.save("coinBank.ini", "coin", "bank", 90);
  run.runThrough(5);
  run.gs().coinBank = 4;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(game::bankCoins(run.world()));
  EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", 0), 94);
  EXPECT_EQ(run.gs().lastAddition, 4);
  EXPECT_EQ(run.gs().coinHold, 94);
}

}  // namespace
}  // namespace hop::test
