// Auto-pause: the platform's word that the game lost focus or went to the background pauses a
// live run as the icon does, without the press sound, and does nothing in any other state.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/ui_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Type = platform::InputEvent::Type;

struct AutoPauseCase {
  const char* name;
  void (*setUp)(UiRun&);
  bool pauses;
};

const AutoPauseCase kStates[] = {
    {"running", [](UiRun& r) { r.runThrough(400); }, true},
    {"titleCard", [](UiRun& r) { r.runThrough(60); }, true},
    {"paused",
     [](UiRun& r) {
       r.runThrough(400);
       r.tap(spot::icon);
     },
     false},
    {"firstQuitFrame",
     [](UiRun& r) {
       r.runThrough(400);
       r.tap(spot::icon);
       r.tap(spot::quit);
       r.press(spot::yes);
     },
     false},
    {"secondQuitFrame",
     [](UiRun& r) {
       r.runThrough(400);
       r.tap(spot::icon);
       r.tap(spot::quit);
       r.press(spot::yes);
       r.step();
     },
     false},
    {"results",
     [](UiRun& r) {
       r.runThrough(400);
       r.controller().requestDeath();
       r.runThrough(420);
     },
     false},
};

class AutoPause : public testing::TestWithParam<AutoPauseCase> {};

TEST_P(AutoPause, PausesOnlyALiveRun) {
  UiRun run;
  run.withoutEnemies();
  GetParam().setUp(run);
  const int clicks = run.plays("snd_buttonPressPause");
  const auto menus = run.ofKind("pauseResume").size();
  const bool wasPaused = run.pauseBtn().paused();
  run.platformEvent(Type::focusOut);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), clicks);  // never the press sound
  if (GetParam().pauses) {
    EXPECT_TRUE(run.pauseBtn().paused());
    EXPECT_TRUE(run.has("pauseResume"));
    EXPECT_FALSE(run.first("player").active());
    // It stays paused when the focus comes back, until Resume.
    run.platformEvent(Type::focusIn);
    run.steps(30);
    EXPECT_TRUE(run.pauseBtn().paused());
    run.tap(spot::resume);
    EXPECT_FALSE(run.pauseBtn().paused());
  } else {
    EXPECT_EQ(run.pauseBtn().paused(), wasPaused);
    EXPECT_EQ(run.ofKind("pauseResume").size(), menus);
  }
}

INSTANTIATE_TEST_SUITE_P(States, AutoPause, testing::ValuesIn(kStates),
                         nameFrom(&AutoPauseCase::name));

// After Yes the run ends: the quit goes through even when the game loses focus meanwhile.
TEST(AutoPauseAfterYes, TheQuitStillEndsTheRun) {
  UiRun run;
  run.withoutEnemies();
  run.runThrough(400);
  run.tap(spot::icon);
  run.tap(spot::quit);
  run.press(spot::yes);
  run.platformEvent(Type::focusOut);
  run.step();
  EXPECT_TRUE(run.has("results"));
}

}  // namespace
}  // namespace hop::test
