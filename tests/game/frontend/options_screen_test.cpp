// The menu's options screen: the slider past both ends and the stored level, the music switch,
// both usable while fading in, the controls button and the way back to the title.
#include "game/frontend/options_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/frontend/menu_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

constexpr Spot kKnobAtFull{spot::kCx + 100, spot::kCy};
constexpr Spot kMusic{spot::kCx, spot::kCy + 80};
constexpr Spot kControls{600 - 125, 30};

// Opens options from the title; returns the frame the screen was made in.
int openOptions(MenuRun& run) {
  run.runThrough(21);
  run.tap(spot::titleOptions);
  const int made = run.lastFrame() + 7;
  run.runThrough(made);
  return made;
}

struct DragCase {
  std::string label;
  double toX, level;
};

class OptionsSlider : public testing::TestWithParam<DragCase> {};

TEST_P(OptionsSlider, FollowsTheTouchStopsAtTheEndsAndStoresTheLevelAtTheRelease) {
  const DragCase& c = GetParam();
  MenuRun run;
  openOptions(run);  // still fading in: the slider works already
  ASSERT_EQ(run.count("soundLevelOptions"), 1);
  run.press(kKnobAtFull);
  run.drag(c.toX, spot::kCy);
  const engine::Entity& slider = run.first("soundLevelOptions");
  EXPECT_NEAR(field(slider, "soundLevel"), c.level, 1e-9);
  EXPECT_NEAR(run.world().sound().masterGain(), c.level, 1e-9);
  EXPECT_EQ(run.saved("sound.ini", "sound", "level", -1), -1);  // stored only at the release
  run.release(Spot{c.toX, spot::kCy});
  EXPECT_NEAR(run.saved("sound.ini", "sound", "level", -1), c.level, 1e-9);
  EXPECT_EQ(field(slider, "holdingSound"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsSlider,
                         testing::Values(DragCase{"past_the_right_end", spot::kCx + 300, 1},
                                         DragCase{"past_the_left_end", spot::kCx - 300, 0},
                                         DragCase{"middle", spot::kCx, 0.5},
                                         DragCase{"quarter", spot::kCx - 50, 0.25}),
                         nameFrom(&DragCase::label));

TEST(OptionsScreen, MusicSwitchesOffAndOnAgainAt0Point3) {
  MenuRun run;
  openOptions(run);
  run.tap(kMusic);
  EXPECT_EQ(run.saved("sound.ini", "sound", "music", -1), 0);
  EXPECT_EQ(run.world().sound().musicGain(), 0);
  run.tap(kMusic);
  EXPECT_DOUBLE_EQ(run.saved("sound.ini", "sound", "music", -1), 0.3);
  EXPECT_DOUBLE_EQ(run.world().sound().musicGain(), 0.3);
}

// The slider's fade runs ten steps of 0.1 from frame 15 after it is made.
TEST(OptionsScreen, FadesInAndTheControlsButtonIsPressableOnlyOnceShown) {
  MenuRun run;
  const int made = openOptions(run);
  run.runThrough(made + 14);
  EXPECT_EQ(field(run.first("soundLevelOptions"), "theAlpha"), 0);
  run.tap(kControls);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), 1);  // only the title's options button
  run.runThrough(made + 24);
  EXPECT_EQ(field(run.first("soundLevelOptions"), "theAlpha"), 1);
  EXPECT_EQ(run.first("controls").alpha, 1);
  run.step();
  run.press(kControls);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), 2);
  EXPECT_EQ(field(run.first("controls"), "goBtn"), 0);
  run.release(kControls);
  EXPECT_EQ(field(run.first("controls"), "goBtn"), 1);
}

TEST(OptionsScreen, BackFadesTheScreenOutAndReopensTheTitle) {
  MenuRun run;
  const int made = openOptions(run);
  run.runThrough(made + 26);
  run.tap(spot::back);
  run.runThrough(run.lastFrame() + 12);
  for (std::string_view kind :
       {"soundLevelOptions", "musicLevelOptions", "controls", "backButtonOptions"}) {
    EXPECT_EQ(run.count(kind), 0) << kind;
  }
  EXPECT_EQ(run.count("startBtn"), 1);
  EXPECT_EQ(run.count("spartanCliff"), 1);
}

}  // namespace
}  // namespace hop::test
