// The results screen: its timeline from the death sequence, the buttons that wait for the
// transfer, restart and quit, the sound options, the leaderboard button's notices and the
// note of a save that failed.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/rank_panel.hpp"
#include "game/ui/ui_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::ui::FadingButton;

// A run that ends with score 0 in frame D (before the clock starts).
class ResultsRun : public UiRun {
 public:
  ResultsRun() {
    withoutEnemies();
    runThrough(99);
    controller().requestDeath();
    step();
    D = lastFrame();
  }
  double button(std::string_view kind, std::string_view name) {
    return field(*ofKind(kind).at(0), name);
  }
  // Runs through the frame D + n.
  void through(int n) { runThrough(D + n); }
  int D = 0;
};

TEST(Results, FollowsItsTimelineFromTheDeathSequence) {
  ResultsRun run;
  ASSERT_TRUE(run.has("results"));
  EXPECT_EQ(run.gs().shift, 35);
  const auto& r = *run.results();
  run.through(14);
  EXPECT_EQ(r.fields().whiteAlpha, 1);  // the flash is full to D + 14
  run.through(15);
  EXPECT_NEAR(r.fields().whiteAlpha, 0.9, 1e-9);
  run.through(23);
  EXPECT_GT(r.fields().whiteAlpha, 0);
  run.through(24);
  EXPECT_EQ(r.fields().whiteAlpha, 0);
  run.through(54);
  EXPECT_EQ(r.fields().alpha, 0);
  EXPECT_EQ(run.first("rank").alpha, 0);
  run.through(55);
  EXPECT_NEAR(r.fields().alpha, 0.1, 1e-9);
  run.through(64);
  EXPECT_EQ(r.fields().alpha, 1);
  auto& rank = static_cast<game::ui::RankPanel&>(run.first("rank"));
  EXPECT_EQ(rank.alpha, 1);
  run.through(94);
  EXPECT_EQ(rank.remaining(game::ui::RankPanel::Timer::transferStep), 1);
  run.through(95);  // the first transfer step finds nothing to add
  EXPECT_FALSE(rank.armed(game::ui::RankPanel::Timer::expTick));
  run.through(124);
  EXPECT_EQ(run.button("restartButton", "alpha"), 0);
  run.through(125);
  for (const char* b : {"restartButton", "quitButton", "optionsButtonDeath", "leaderboardDeath"})
    EXPECT_NEAR(run.button(b, "alpha"), 0.1, 1e-9) << b;
  run.through(133);
  // A press on a button still fading in does nothing: fully shown in D + 134, pressable from
  // D + 135.
  run.tap(spot::restart);
  EXPECT_EQ(run.lastFrame(), run.D + 135);
  EXPECT_EQ(run.world().sceneName(), "map:0");
  EXPECT_EQ(run.button("restartButton", "alpha"), 1);
  EXPECT_EQ(run.button("restartButton", "goTouch"), 1);
  run.press(spot::restart);
  EXPECT_EQ(run.world().pendingScene(), "menu");
}

// The press that made the buttons pressable in D + 135 is their first.
TEST(Results, ButtonsTakeAPressInTheFrameTheyBecomePressable) {
  ResultsRun run;
  run.through(134);
  run.press(spot::resultsQuit);
  EXPECT_EQ(run.world().pendingScene(), "menu");
}

struct LeaveCase {
  const char* name;
  Spot where;
  double goRestart;
};

const LeaveCase kLeave[] = {{"restart", spot::restart, 1}, {"quit", spot::resultsQuit, 0}};

class LeaveResults : public testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveResults, WritesGoRestartAndGoesToTheMenu) {
  ResultsRun run;
  run.save("restart.ini", "restart", "goRestart", 7);
  run.through(135);
  const int clicks = run.plays("snd_buttonPressPause");
  run.press(GetParam().where);
  EXPECT_EQ(run.saved("restart.ini", "restart", "goRestart", -1), GetParam().goRestart);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), clicks);  // neither plays a sound
  run.step();
  EXPECT_EQ(run.world().sceneName(), "menu");
  EXPECT_FALSE(run.has("results"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveResults, testing::ValuesIn(kLeave),
                         nameFrom(&LeaveCase::name));

TEST(Results, APressDraggedOntoAButtonDoesNothing) {
  ResultsRun run;
  run.through(140);
  run.press(spot::nowhere);
  run.drag(spot::restart.x, spot::restart.y);
  run.release(spot::restart);
  run.step();
  EXPECT_EQ(run.world().sceneName(), "map:0");
}

TEST(Results, SoundOptionsAndBackNeedTheFadeAgain) {
  ResultsRun run;
  run.through(135);
  run.tap(spot::resultsOptions);
  EXPECT_EQ(run.button("restartButton", "goTouch"), 0);
  EXPECT_TRUE(run.runUntil("soundLevel", 20));
  EXPECT_TRUE(run.has("musicLevel") && run.has("resultsBack"));
  EXPECT_EQ(run.button("optionsButtonDeath", "alpha"), 0);
  EXPECT_EQ(run.results()->fields().alpha, 0);
  EXPECT_EQ(run.first("rank").alpha, 1);  // the rank panel stays
  run.tap(spot::restart);                 // hidden: nothing
  EXPECT_EQ(run.world().sceneName(), "map:0");
  run.tap(spot::resultsBack);
  EXPECT_FALSE(run.has("soundLevel") || run.has("musicLevel") || run.has("resultsBack"));
  run.step();
  EXPECT_EQ(run.button("restartButton", "goTouch"), 0);
  for (int i = 0; i < 10; ++i) run.step();
  EXPECT_EQ(run.button("restartButton", "alpha"), 1);
  EXPECT_EQ(run.results()->fields().alpha, 1);
  run.step();
  EXPECT_EQ(run.button("restartButton", "goTouch"), 1);
}

struct BoardCase {
  const char* name;
  bool network, service;
  double NIAlpha, LUAlpha;
  int calls;
};

const BoardCase kBoards[] = {
    {"offlineBeatsUnavailable", false, false, 1, 0, 0},
    {"offline", false, true, 1, 0, 0},
    {"unavailable", true, false, 0, 1, 0},
    {"postsAndShows", true, true, 0, 0, 3},
};

class LeaderboardButton : public testing::TestWithParam<BoardCase> {};

TEST_P(LeaderboardButton, ShowsTheRightNoticeOrPostsAndShows) {
  const BoardCase& c = GetParam();
  ResultsRun run;
  run.board.network = c.network;
  run.board.service = c.service;
  run.through(135);
  // The end of the transfer posts both values whatever the connection.
  ASSERT_EQ(run.board.calls().size(), 2u);
  EXPECT_EQ(run.board.calls()[0].board, "rank");
  EXPECT_EQ(run.board.calls()[1].board, "best");
  run.board.takeCalls();
  run.press(spot::leaderboard);
  EXPECT_EQ(run.button("leaderboardDeath", "NIAlpha"), c.NIAlpha);
  EXPECT_EQ(run.button("leaderboardDeath", "LUAlpha"), c.LUAlpha);
  EXPECT_EQ(static_cast<int>(run.board.calls().size()), c.calls);
  // A notice shows fully for 60 frames (the press frame and 59 more) and fades out in 10.
  for (int i = 0; i < 59; ++i) run.step();
  EXPECT_EQ(run.button("leaderboardDeath", "NIAlpha") + run.button("leaderboardDeath", "LUAlpha"),
            c.NIAlpha + c.LUAlpha);
  for (int i = 0; i < 10; ++i) run.step();
  EXPECT_EQ(run.button("leaderboardDeath", "NIAlpha") + run.button("leaderboardDeath", "LUAlpha"),
            0);
}

INSTANTIATE_TEST_SUITE_P(Answers, LeaderboardButton, testing::ValuesIn(kBoards),
                         nameFrom(&BoardCase::name));

TEST(Results, TellsWhenASaveFailedDuringTheRun) {
  for (bool fail : {false, true}) {
    UiRun run;
    run.withoutEnemies();
    if (fail) run.storage.files.fail({FileOp::kWrite, "coinBank*", 1, 1000});
    run.runThrough(99);
    run.gs().coinBank = 3;
    run.controller().requestDeath();
    run.runThrough(170);
    EXPECT_EQ(run.renderer.findText("Progress could not be saved") != nullptr, fail) << fail;
  }
}

}  // namespace
}  // namespace hop::test
