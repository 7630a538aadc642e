// The rank panel: the run score, transfers that end at once, fill the bar exactly or gain
// several ranks with the bonuses at 5 and 10, the best score, and the panel's fades.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "game/core/scoring.hpp"
#include "game/ui/rank_panel.hpp"
#include "game/ui/ui_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::ui::RankPanel;

struct Saved {
  double myRank = -1, myEXP = -1, maxEXP = -1, myBest = -1;  // < 0: not saved
};

// A run that ends in frame 100 with these tallies and saved rank.
class RankRun : public UiRun {
 public:
  RankRun(const Saved& saved, double seconds, double coins) {
    if (saved.myRank >= 0) save("rank.ini", "rank", "myRank", saved.myRank);
    if (saved.myEXP >= 0) save("rank.ini", "rank", "myEXP", saved.myEXP);
    if (saved.maxEXP >= 0) save("rank.ini", "rank", "maxEXP", saved.maxEXP);
    if (saved.myBest >= 0) save("rank.ini", "score", "myBest", saved.myBest);
    withoutEnemies();
    runThrough(99);
    gs().seconds = seconds;
    gs().coinBank = coins;
    controller().requestDeath();
    step();
  }
  RankPanel& rank() { return *game::ui::findAny<RankPanel>(world()); }
  double ini(const char* key) {
    return saved("rank.ini", key == std::string_view("myBest") ? "score" : "rank", key, -1);
  }
  // Runs until the four buttons start their fade (the transfer has ended).
  void finishTransfer() {
    for (int i = 0; i < 20000 && rank().armed(RankPanel::Timer::expTick); ++i) step();
  }
};

TEST(Rank, TheRunScoreGoesToMyScore) {
  UiRun run;
  run.withoutEnemies();
  run.runThrough(99);
  game::GameState& s = run.gs();
  s.minutes = 2;
  s.seconds = 5;
  s.swordKills = 10;
  s.heavyKills = 1;
  s.coinBank = 12;
  run.controller().requestDeath();
  run.step();
  EXPECT_EQ(s.myScore, 675);
  EXPECT_EQ(field(run.first("rank"), "addEXP"), 675);
}

struct TransferCase {
  const char* name;
  Saved saved;
  double seconds, coins;
  double rank, exp, maxExp;  // saved at the end
  int rankUps;
  double bonusCoins;
};

const TransferCase kTransfers[] = {
    {"zeroEndsAtOnce", {}, 0, 0, 1, 0, 2000, 0, 0},
    {"exactFillGainsNoRank", {1, 1990, 2000, -1}, 10, 0, 1, 2000, 2000, 0, 0},
    {"fullBarGainsAtTheFirstStep", {1, 2000, 2000, -1}, 3, 0, 2, 3, 2200, 1, 0},
    // 10 to fill rank 4, the bars of 5 to 9 (2800 + ... + 3600 = 16000), 5 into rank 10.
    {"ranksWithBonusesAtFiveAndTen", {4, 2590, 2600, -1}, 15, 640, 10, 5, 3800, 6, 150},
};

class Transfer : public testing::TestWithParam<TransferCase> {};

TEST_P(Transfer, SavesTheRankAndPaysTheBonuses) {
  const TransferCase& c = GetParam();
  RankRun run(c.saved, c.seconds, c.coins);
  const double bankBefore = run.saved("coinBank.ini", "coin", "bank", 0);
  run.finishTransfer();
  EXPECT_EQ(run.ini("myRank"), c.rank);
  EXPECT_EQ(run.ini("myEXP"), c.exp);
  EXPECT_EQ(run.ini("maxEXP"), c.maxExp);
  EXPECT_EQ(run.plays("snd_levelUp"), c.rankUps);
  EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", 0), bankBefore + c.bonusCoins);
  EXPECT_EQ(run.gs().coinBank, c.coins + c.bonusCoins);
  EXPECT_EQ(field(run.rank(), "addEXP"), 0);
  EXPECT_EQ(run.ofKind("bonusCoin").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scores, Transfer, testing::ValuesIn(kTransfers),
                         nameFrom(&TransferCase::name));

// Closing the game during the bonus keeps the new rank with its full-sized next bar.
TEST(Rank, AFifthRankSavesTheNextBarAtOnce) {
  RankRun run({4, 2590, 2600, -1}, 15, 0);
  for (int i = 0; i < 2000 && run.plays("snd_levelUp") == 0; ++i) run.step();
  ASSERT_EQ(run.plays("snd_levelUp"), 1);
  EXPECT_EQ(run.ini("myRank"), 5);
  EXPECT_EQ(run.ini("myEXP"), 0);
  EXPECT_EQ(run.ini("maxEXP"), 2800);
  // The panel shows the full bar until the bonus ends.
  EXPECT_EQ(field(run.rank(), "myEXP"), 2600);
  EXPECT_EQ(field(run.rank(), "maxEXP"), 2600);
  EXPECT_TRUE(run.runUntil("bonusCoin", 40));
  EXPECT_EQ(field(run.first("bonusCoin"), "bonusAmount"), 50);
}

struct BestCase {
  const char* name;
  double savedBest, score, best;
};

const BestCase kBest[] = {
    {"beaten", 100, 101, 101}, {"equal", 100, 100, 100}, {"lower", 100, 50, 100}};

class Best : public testing::TestWithParam<BestCase> {};

TEST_P(Best, IsWrittenOnlyWhenBeaten) {
  const BestCase& c = GetParam();
  RankRun run({-1, -1, -1, c.savedBest}, c.score, 0);
  EXPECT_EQ(run.ini("myBest"), c.best);
  EXPECT_EQ(field(run.rank(), "myBest"), c.best);
}

INSTANTIATE_TEST_SUITE_P(Scores, Best, testing::ValuesIn(kBest), nameFrom(&BestCase::name));

// The automatic post carries the value from before the run's EXP; the button the one after.
TEST(Rank, TheAutomaticPostIsFromBeforeTheRunAndTheButtonsFromAfter) {
  RankRun run({3, 100, 2400, -1}, 50, 0);
  run.finishTransfer();
  ASSERT_FALSE(run.board.calls().empty());
  EXPECT_EQ(run.board.calls()[0].value, game::rankUpload(3, 100));
  // Its detail names the rank and EXP the value was made from, so a board can check the pair.
  EXPECT_EQ(engine::detailNumbers(run.board.calls()[0].detail), (std::vector<double>{3, 100}));
  for (int i = 0; i < 45; ++i) run.step();
  EXPECT_EQ(field(run.first("leaderboardDeath"), "rankUpload"), game::rankUpload(3, 150));
}

// Both posts land on the device's boards whatever the connection, the best with its run.
TEST(Rank, ThePostsLandOnTheDevicesBoards) {
  RankRun run({3, 100, 2400, -1}, 50, 0);
  run.board.network = false;
  run.finishTransfer();
  const std::vector<engine::BoardEntry> rank = engine::readBoard(run.storage, "rank");
  ASSERT_EQ(rank.size(), 1u);
  EXPECT_EQ(rank[0].value, game::rankUpload(3, 100));
  EXPECT_EQ(rank[0].date, 20261225);
  EXPECT_EQ(rank[0].detail, engine::detailNumbers(run.board.calls()[0].detail));
  const std::vector<engine::BoardEntry> best = engine::readBoard(run.storage, "best");
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].value, 50);
  EXPECT_EQ(best[0].detail.size(), 9u)
      << "a new best keeps its run: time, five kills, bosses, coins";
}

TEST(Rank, ANonFiniteSavedValueReadsAsItsDefault) {
  UiRun run;
  {
    engine::IniAccess ini(run.storage, "rank.ini");
    ini.write("rank", "myRank", std::numeric_limits<double>::infinity());
    ini.write("rank", "maxEXP", std::numeric_limits<double>::quiet_NaN());
  }
  run.withoutEnemies();
  run.runThrough(99);
  run.controller().requestDeath();
  run.step();
  EXPECT_EQ(field(run.first("rank"), "myRank"), 1);
  EXPECT_EQ(field(run.first("rank"), "maxEXP"), 2000);
}

// In the menu: no score, and a back press before the panel is fully shown takes it away.
TEST(RankInTheMenu, FadeOutCancelsTheFadeIn) {
  UiRun run;
  run.runThrough(0);
  run.world().changeScene("menu");
  run.step();
  auto& rank = run.world().create<RankPanel>(0, 0);
  EXPECT_EQ(rank.fields().resultsMode, 0);
  EXPECT_EQ(run.gs().myScore, 0);
  rank.fadeIn(15);
  for (int i = 0; i < 30 && rank.alpha < 0.3 - 1e-9; ++i) run.step();
  ASSERT_NEAR(rank.alpha, 0.3, 1e-9);
  rank.fadeOut(1);
  // In the first frame the fade-in still steps once (its timer comes first), then never again.
  for (int i = 0; i < 4; ++i) run.step();
  EXPECT_EQ(rank.alpha, 0);
  EXPECT_FALSE(rank.armed(RankPanel::Timer::fadeIn));
  run.step();
  EXPECT_FALSE(run.has("rank"));
}

}  // namespace
}  // namespace hop::test
