// Escape and the phone's back gesture act as the shown menu screen's back button: the same
// sound, the same way out and the same opener, and nothing else of the screen acts after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/frontend/menu_run.hpp"
#include "game/frontend/rank_screen.hpp"
#include "game/frontend/title_screen.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::MenuInit;

void back(MenuRun& run) {
  run.platformEvent(platform::InputEvent::Type::back);
}

struct BackCase {
  std::string label;
  std::function<void(MenuRun&)> reach;  // to the first frame the screen takes presses
  std::string_view backKind;
  MenuInit::Timer opener;
};

class MenuBackKey : public testing::TestWithParam<BackCase> {};

TEST_P(MenuBackKey, LeavesTheScreenAsItsBackButtonWould) {
  const BackCase& c = GetParam();
  MenuRun run;
  c.reach(run);
  ASSERT_EQ(run.count(c.backKind), 1);
  const int sounds = run.plays("snd_buttonPressPause");
  back(run);
  const int r = run.lastFrame();
  EXPECT_EQ(run.plays("snd_buttonPressPause"), sounds + 1);
  back(run);  // a second one while it leaves does nothing more
  EXPECT_EQ(run.plays("snd_buttonPressPause"), sounds + 1);
  run.runThrough(r + 6);
  EXPECT_EQ(run.count(c.backKind), 0);
  EXPECT_EQ(run.menu().remaining(c.opener), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuBackKey,
    testing::Values(BackCase{"character_select", [](MenuRun& r) { r.toCharacterSelect(); },
                             "backButton", MenuInit::Timer::reopenTitle},
                    BackCase{"map_select", [](MenuRun& r) { r.toMapSelect(); }, "backButtonMap",
                             MenuInit::Timer::openCharacterSelect},
                    BackCase{"shop", [](MenuRun& r) { r.toShop(); }, "backButtonPower",
                             MenuInit::Timer::openMapSelect},
                    BackCase{"options",
                             [](MenuRun& r) {
                               r.runThrough(21);
                               r.tapAndWait(spot::titleOptions);
                             },
                             "backButtonOptions", MenuInit::Timer::reopenTitle},
                    BackCase{"rank_screen",
                             [](MenuRun& r) {
                               r.runThrough(21);
                               r.tapAndWait(spot::leaderboards);
                             },
                             "backButtonRank", MenuInit::Timer::reopenTitle}),
    nameFrom(&BackCase::label));

TEST(MenuBackKey, DoesNothingOnTheTitleOrBeforeTheBackButtonIsShown) {
  MenuRun run;
  run.runThrough(21);
  back(run);
  run.steps(20);
  EXPECT_EQ(run.count("startBtn"), 1);
  EXPECT_TRUE(game::ui::findAny<game::StartBtn>(run.world())->enabled());
  run.tap(spot::start);
  run.runThrough(run.lastFrame() + 20);  // character select still fades in
  back(run);
  run.steps(10);
  EXPECT_EQ(run.count("backButton"), 1);
  EXPECT_EQ(run.count("select"), 1);
}

// The select button held down when the back key comes: its release no longer confirms.
TEST(MenuBackKey, APressHeldOnAnotherButtonIsDropped) {
  MenuRun run;
  run.toCharacterSelect();
  run.press(spot::select);
  back(run);
  run.release(spot::select);
  run.runThrough(run.lastFrame() + 10);
  EXPECT_EQ(run.menu().armed(MenuInit::Timer::openMapSelect), false);
  EXPECT_EQ(run.count("startBtn"), 1);  // the title came back instead
}

// Over the rank screen the boards' own screen takes the back first; the next one leaves.
TEST(MenuBackKey, ClosesTheBoardsBeforeTheRankScreen) {
  MenuRun run;
  run.runThrough(21);
  run.tapAndWait(spot::leaderboards);
  run.runThrough(run.lastFrame() + 6);  // the leaderboard button is shown
  run.tap({spot::kCx, spot::kCy + 75});
  ASSERT_EQ(run.count("leaderboardScreen"), 1);
  back(run);
  EXPECT_EQ(run.count("leaderboardScreen"), 0);
  EXPECT_EQ(run.count("backButtonRank"), 1);
  EXPECT_TRUE(game::ui::findAny<game::BackButtonRank>(run.world())->enabled());
  back(run);
  run.steps(10);
  EXPECT_EQ(run.count("backButtonRank"), 0);
  EXPECT_EQ(run.count("startBtn"), 1);
}

}  // namespace
}  // namespace hop::test
