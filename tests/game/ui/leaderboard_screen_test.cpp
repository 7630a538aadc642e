// The leaderboard screen: the results' leaderboard button opens it over the results with the
// device's boards, the results beneath take no touches while it is up, and its back button
// closes it.
#include "game/ui/leaderboard_screen.hpp"

#include <gtest/gtest.h>

#include "game/core/scoring.hpp"
#include "game/ui/ui_run.hpp"

namespace hop::test {
namespace {

using engine::postToBoard;

// Dies at once with both boards of the device seeded, and runs until the results' buttons
// take touches.
class BoardsRun : public UiRun {
 public:
  BoardsRun() {
    postToBoard(storage, "rank", {static_cast<double>(game::rankUpload(3, 7)), 20261201, {3, 7}});
    postToBoard(storage, "best", {675, 20261102, {3, 32}});
    postToBoard(storage, "best", {120, 20261103, {}});
    withoutEnemies();
    runThrough(99);
    controller().requestDeath();
    step();
    runThrough(lastFrame() + 135);
    board.takeCalls();
  }
  bool screenUp() { return has("leaderboardScreen"); }
  std::string_view top() { return gs().screens.top(); }
};

TEST(LeaderboardScreen, OpensWithTheDevicesBoardsAndBackClosesIt) {
  BoardsRun run;
  ASSERT_FALSE(run.screenUp());
  run.press(spot::leaderboard);
  run.release(spot::leaderboard);
  ASSERT_TRUE(run.screenUp());
  EXPECT_EQ(run.top(), game::ui::kLeaderboardScreen);
  ASSERT_EQ(run.board.calls().size(), 3u);
  EXPECT_EQ(run.board.calls()[2].op, "show");
  run.step();
  // The run's own posts (rank 1 with no EXP, a score of 0), made at the end of the transfer
  // and again from the button, stand once each below the seeded values.
  EXPECT_EQ(field(run.first("leaderboardScreen"), "rankEntries"), 2);
  EXPECT_EQ(field(run.first("leaderboardScreen"), "bestEntries"), 3);
  EXPECT_NE(run.renderer.findText("1.  Rank 3  7 EXP"), nullptr);
  EXPECT_NE(run.renderer.findText("1.  675"), nullptr);
  EXPECT_NE(run.renderer.findText("2.  120"), nullptr);
  EXPECT_NE(run.renderer.findText("2026-11-02"), nullptr);
  EXPECT_NE(run.renderer.findText("Online top ten: not set up"), nullptr);

  run.tap(spot::resultsBack);
  run.step();
  EXPECT_FALSE(run.screenUp());
  EXPECT_FALSE(run.has("leaderboardBack"));
  EXPECT_EQ(run.top(), game::ui::kResultsScreen);
  EXPECT_EQ(run.renderer.findText("1.  675"), nullptr);
  // The results take touches again: the button opens the screen once more.
  run.tap(spot::leaderboard);
  EXPECT_TRUE(run.screenUp());
}

// The back key closes the screen and only the screen: the results stay up beneath.
TEST(LeaderboardScreen, TheBackKeyClosesIt) {
  BoardsRun run;
  run.tap(spot::leaderboard);
  ASSERT_TRUE(run.screenUp());
  run.platformEvent(platform::InputEvent::Type::back);
  EXPECT_FALSE(run.screenUp());
  EXPECT_EQ(run.top(), game::ui::kResultsScreen);
  EXPECT_TRUE(run.has("results"));
}

// Presses on the results' buttons beneath the screen do nothing.
TEST(LeaderboardScreen, NothingBeneathReacts) {
  for (const Spot s : {spot::leaderboard, spot::resultsQuit, spot::restart, spot::resultsOptions}) {
    BoardsRun run;
    run.tap(spot::leaderboard);
    ASSERT_TRUE(run.screenUp());
    const std::size_t calls = run.board.calls().size();
    run.tap(s);
    for (int i = 0; i < 20; ++i) run.step();
    EXPECT_EQ(run.world().sceneName(), "map:0") << s.x << "," << s.y;
    EXPECT_EQ(run.board.calls().size(), calls);
    EXPECT_TRUE(run.screenUp());
    EXPECT_FALSE(run.has("resultsBack")) << "the sound options opened beneath";
    EXPECT_EQ(run.saved("restart.ini", "restart", "goRestart", -1), -1);
  }
}

// With the online board answering, each board shows the device's best beside the online top
// ten and the player's place; a board it never answered keeps the old line.
TEST(LeaderboardScreen, ShowsTheOnlineTopTenAndThePlayersPlace) {
  BoardsRun run;
  platform::OnlineStanding best;
  best.known = true;
  best.top = {{1, "Spartan-00AB", 12500}, {1, "Spartan-77C1", 12500}, {3, "Spartan-0003", 675}};
  best.total = 50000;
  best.place = 1234;
  run.board.online["best"] = best;
  run.tap(spot::leaderboard);
  run.step();
  EXPECT_NE(run.renderer.findText("1. Spartan-77C1"), nullptr);  // a tie shares the place
  EXPECT_NE(run.renderer.findText("3. Spartan-0003"), nullptr);
  EXPECT_NE(run.renderer.findText("12 500"), nullptr);
  EXPECT_NE(run.renderer.findText("You: #1 234 of 50 000"), nullptr);
  EXPECT_NE(run.renderer.findText("1.  675"), nullptr);  // the device's best beside them
  EXPECT_NE(run.renderer.findText("Online top ten: not set up"), nullptr);  // the rank board

  // Offline, the online list gives way to the notice.
  run.tap(spot::resultsBack);
  run.board.network = false;
  game::ui::showBoards(run.world());
  run.step();
  EXPECT_EQ(run.renderer.findText("You: #1 234 of 50 000"), nullptr);
  EXPECT_NE(run.renderer.findText("Online top ten: offline"), nullptr);
}

TEST(LeaderboardScreen, SaysWhenOffline) {
  BoardsRun run;
  run.board.network = false;
  game::ui::showBoards(run.world());  // the button itself tells of no connection instead
  run.step();
  EXPECT_NE(run.renderer.findText("Online top ten: offline"), nullptr);
  EXPECT_EQ(field(run.first("leaderboardScreen"), "offline"), 1);
}

}  // namespace
}  // namespace hop::test
