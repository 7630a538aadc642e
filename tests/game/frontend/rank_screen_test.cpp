// The menu's rank screen: opened from the title with the saved rank, its leaderboard button's
// notices and posts, and the way back to the title even in the frames the button still fades in.
#include "game/frontend/rank_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/frontend/menu_run.hpp"
#include "game/ui/rank_panel.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

constexpr Spot kShowRank{spot::kCx, spot::kCy + 75};

class RankScreen : public testing::Test {
 protected:
  void SetUp() override {
    run.save("rank.ini", "rank", "myRank", 3);
    run.save("rank.ini", "rank", "myEXP", 150);
    run.save("rank.ini", "rank", "maxEXP", 2400);
    run.save("rank.ini", "score", "myBest", 900);
    run.runThrough(21);
    run.tap(spot::leaderboards);
    released = run.lastFrame();
  }
  // Runs until the leaderboard button takes presses: made at R+7, fully shown after ten
  // steps of 0.1 from R+22, enabled at R+32.
  void untilShown() { run.runThrough(released + 32); }
  engine::Entity& showRank() { return run.first("showRank"); }
  MenuRun run;
  int released = 0;
};

TEST_F(RankScreen, OpensThePanelInMenuModeWithTheSavedRankAndAFadeOf0Point1) {
  run.runThrough(released + 7);
  ASSERT_EQ(run.count("rank"), 1);
  ASSERT_EQ(run.count("showRank"), 1);
  ASSERT_EQ(run.count("backButtonRank"), 1);
  auto& panel = static_cast<game::ui::RankPanel&>(run.first("rank"));
  EXPECT_EQ(field(panel, "resultsMode"), 0);
  EXPECT_EQ(field(panel, "myRank"), 3);
  EXPECT_EQ(panel.remaining(game::ui::RankPanel::Timer::fadeIn), 15);
  EXPECT_EQ(field(showRank(), "myRank"), 3);
  EXPECT_EQ(field(showRank(), "myEXP"), 150);
  EXPECT_EQ(field(showRank(), "myBest"), 900);
  EXPECT_EQ(field(showRank(), "rankUpload"), game::ui::rankBoardValue(3, 150));
  run.runThrough(released + 22);
  EXPECT_NEAR(showRank().alpha, 0.1, 1e-9);
  run.runThrough(released + 31);
  EXPECT_EQ(showRank().alpha, 1);
  EXPECT_EQ(field(showRank(), "goBtn"), 0);
  run.runThrough(released + 32);
  EXPECT_EQ(field(showRank(), "goBtn"), 1);
}

// With no score to add the panel's transfer ends at its first step: the values go back
// unchanged and both boards get them.
TEST_F(RankScreen, ThePanelSavesTheRankUnchangedAndPostsBothBoards) {
  run.board.takeCalls();
  run.runThrough(released + 7 + 15 + 10 + 30 + 1);
  EXPECT_EQ(run.saved("rank.ini", "rank", "myRank", -1), 3);
  EXPECT_EQ(run.saved("rank.ini", "rank", "myEXP", -1), 150);
  EXPECT_EQ(run.saved("rank.ini", "rank", "maxEXP", -1), 2400);
  ASSERT_EQ(run.board.calls().size(), 2u);
  EXPECT_EQ(run.board.calls()[0].value, game::ui::rankBoardValue(3, 150));
  EXPECT_EQ(run.board.calls()[1].value, 900);
}

struct AskCase {
  std::string label;
  bool network, service;
  std::string_view alphaField;  // the notice raised, empty when the boards are shown
};

class RankScreenAsks : public RankScreen, public testing::WithParamInterface<AskCase> {};

TEST_P(RankScreenAsks, ANoticeOrThePostsAndTheBoardsAndStaysUsable) {
  const AskCase& c = GetParam();
  run.board.network = c.network;
  run.board.service = c.service;
  untilShown();
  run.board.takeCalls();
  run.press(kShowRank);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), 2);  // the title's and this one
  run.release(kShowRank);
  EXPECT_EQ(field(showRank(), "goBtn"), 1);
  if (c.alphaField.empty()) {
    ASSERT_EQ(run.board.calls().size(), 3u);
    EXPECT_EQ(run.board.calls()[0].value, game::ui::rankBoardValue(3, 150));
    EXPECT_EQ(run.board.calls()[1].value, 900);
    EXPECT_EQ(run.board.calls()[2].op, "show");
    EXPECT_EQ(run.count("leaderboardScreen"), 1);
    return;
  }
  EXPECT_TRUE(run.board.calls().empty());
  EXPECT_EQ(field(showRank(), c.alphaField), 1);
  run.steps(59);  // shown fully in the release frame and the 59 after it
  EXPECT_EQ(field(showRank(), c.alphaField), 1);
  run.step();
  EXPECT_NEAR(field(showRank(), c.alphaField), 0.9, 1e-9);
  run.steps(9);
  EXPECT_EQ(field(showRank(), c.alphaField), 0);
  // Pressed again, the notice comes back.
  run.tap(kShowRank);
  EXPECT_EQ(field(showRank(), c.alphaField), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RankScreenAsks,
                         testing::Values(AskCase{"offline", false, true, "NIAlpha"},
                                         AskCase{"offline_and_no_service", false, false, "NIAlpha"},
                                         AskCase{"no_service", true, false, "LUAlpha"},
                                         AskCase{"both_up", true, true, ""}),
                         nameFrom(&AskCase::label));

// A back tap released while the leaderboard button still fades in takes it away for good:
// the title comes back alone, and the screen opens and closes again as the first time.
TEST_F(RankScreen, BackWhileTheButtonStillFadesInLeavesNothingOverTheTitle) {
  for (int round = 0; round < 2; ++round) {
    run.runThrough(released + 26);
    ASSERT_LT(showRank().alpha, 1);
    run.tap(spot::back);  // pressed at R+27, the first frame the back button takes one
    const int back = run.lastFrame();
    run.runThrough(back + 40);
    EXPECT_EQ(run.count("showRank"), 0) << round;
    EXPECT_EQ(run.count("rank"), 0) << round;
    EXPECT_EQ(run.count("backButtonRank"), 0) << round;
    EXPECT_EQ(run.count("title"), 1) << round;
    EXPECT_EQ(run.count("spartanCliff"), 1) << round;
    run.tap(spot::leaderboards);
    released = run.lastFrame();
  }
}

TEST_F(RankScreen, BackFadesThePanelAndTheButtonAndReopensTheTitle) {
  untilShown();
  run.tap(spot::back);
  const int r = run.lastFrame();
  EXPECT_EQ(field(showRank(), "goBtn"), 0);
  run.runThrough(r + 6);
  EXPECT_EQ(run.menu().remaining(game::MenuInit::Timer::reopenTitle), 1);
  run.runThrough(r + 11);
  EXPECT_EQ(run.count("showRank"), 0);
  EXPECT_EQ(run.count("rank"), 0);
  EXPECT_EQ(run.count("title"), 1);
}

}  // namespace
}  // namespace hop::test
