// The pause menu over a live run: the icon and what it freezes, the menu's pages, quitting,
// banking at Quit and the sound options.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/run_controller.hpp"
#include "game/ui/label.hpp"
#include "game/ui/sound_options.hpp"
#include "game/ui/ui_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Type = platform::InputEvent::Type;

// Every timer count of every entity but the pause button's menu.
std::map<std::string, int> timerCounts(MapRun& run) {
  std::map<std::string, int> out;
  for (const auto& e : run.world().entities()) {
    for (int t = 0; t < e->timerCount(); ++t) {
      out[std::to_string(e->id()) + "." + std::string(e->timerName(t))] = e->remainingIndex(t);
    }
  }
  return out;
}

TEST(Pause, KeepsEveryTimerCountAndGoesOnWhereItStopped) {
  UiRun run;
  run.runThrough(700);    // enemies on the field, the clock running
  run.press(spot::icon);  // its timers ran before the press
  const auto before = timerCounts(run);
  const double seconds = run.gs().seconds;
  const int deaths = run.plays("snd_death");
  EXPECT_EQ(run.plays("snd_buttonPressPause"), 1);
  EXPECT_TRUE(run.pauseBtn().paused());
  run.release(spot::icon);
  for (int i = 0; i < 120; ++i) run.step();
  // Only the pause button and its menu are active, and nothing else counted down.
  for (const auto& e : run.world().entities()) {
    if (e->active()) {
      EXPECT_TRUE(game::gameKinds().entryOf(*e)->groups.has(game::Group::ui)) << e->kindName();
    }
  }
  EXPECT_EQ(timerCounts(run), before);
  EXPECT_EQ(run.gs().seconds, seconds);
  EXPECT_EQ(run.plays("snd_death"), deaths);

  run.tap(spot::resume);
  EXPECT_FALSE(run.pauseBtn().paused());
  EXPECT_FALSE(run.has("pauseResume") || run.has("pauseOptions") || run.has("pauseQuit"));
  for (const auto& e : run.world().entities()) EXPECT_TRUE(e->active()) << e->kindName();
}

// The icon reacts only while the run is live.
struct DeadIconCase {
  const char* name;
  void (*setUp)(UiRun&);
};

const DeadIconCase kDeadIcon[] = {
    {"paused", [](UiRun& r) { r.tap(spot::icon); }},
    {"afterYes",
     [](UiRun& r) {
       r.tap(spot::icon);
       r.tap(spot::quit);
       r.press(spot::yes);
     }},
    {"afterTheEnd",
     [](UiRun& r) {
       r.controller().requestDeath();
       r.step();
       r.step();
     }},
};

class DeadIcon : public testing::TestWithParam<DeadIconCase> {};

TEST_P(DeadIcon, TouchesOnItDoNothing) {
  UiRun run;
  run.withoutEnemies();
  run.runThrough(300);
  GetParam().setUp(run);
  const double goPause = run.pauseBtn().fields().goPause;
  const int clicks = run.plays("snd_buttonPressPause");
  const auto spr = run.gs().spr;
  run.release(spot::icon);
  run.press(spot::icon);
  EXPECT_EQ(run.pauseBtn().fields().goPause, goPause);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), clicks);
  EXPECT_EQ(run.gs().spr, spr);
  EXPECT_LE(run.ofKind("pauseResume").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(States, DeadIcon, testing::ValuesIn(kDeadIcon),
                         nameFrom(&DeadIconCase::name));

TEST(Pause, TakesTheSnapshotOfTheLastPictureAndReplacesTheOldOne) {
  UiRun run;
  run.withoutEnemies();
  run.runThrough(300);
  run.tap(spot::icon);
  const auto first = run.gs().spr;
  EXPECT_NE(first, 0);
  ASSERT_FALSE(run.renderer.callsOf(platform::DrawKind::snapshot).empty());
  run.tap(spot::resume);
  run.tap(spot::icon);
  EXPECT_NE(run.gs().spr, first);
  EXPECT_EQ(run.renderer.liveSnapshots().size(), 1u);
  // The paused clock and health are drawn again over the dimmed picture.
  const std::string clock = game::ui::clockText(run.gs().minutes, run.gs().seconds);
  EXPECT_EQ(clock, "00:02");
  EXPECT_NE(run.renderer.findText(clock), nullptr);
  EXPECT_EQ(run.pauseBtn().fields().myHealth, 50);
}

TEST(Pause, QuitDuringTheTitleCardEndsWithoutTheCard) {
  UiRun run;
  run.withoutEnemies();
  run.runThrough(40);
  run.tap(spot::icon);
  run.tap(spot::quit);
  run.press(spot::yes);  // frame P
  const int p = run.lastFrame();
  EXPECT_FALSE(run.pauseBtn().paused());
  run.step();  // P + 1: confirmQuit
  EXPECT_EQ(field(run.controller(), "whiteAlpha"), 0);
  EXPECT_EQ(field(run.controller(), "textAlpha"), 0);
  EXPECT_FALSE(run.controller().armed(game::RunController::Timer::titleCard));
  EXPECT_FALSE(run.has("results"));
  run.step();  // P + 2: the death sequence
  EXPECT_EQ(run.lastFrame(), p + 2);
  EXPECT_TRUE(run.has("results"));
  EXPECT_FALSE(run.has("yesBtn"));
  EXPECT_EQ(run.plays("snd_death"), 1);
}

// Quit banks at once; declined, the run goes on and the next banking adds only new coins.
TEST(Pause, QuitBanksAndNoGoesBackAndLaterBankingAddsOnlyNewCoins) {
  UiRun run;
  run.save("coinBank.ini", "coin", "bank", 100);
  run.withoutEnemies();
  run.runThrough(300);
  run.gs().coinBank = 7;
  run.tap(spot::icon);
  run.tap(spot::quit);
  EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", -1), 107);
  EXPECT_TRUE(run.has("yesBtn") && run.has("noBtn"));
  run.tap(spot::no);
  EXPECT_FALSE(run.has("yesBtn") || run.has("noBtn"));
  EXPECT_TRUE(run.has("pauseResume") && run.has("pauseOptions") && run.has("pauseQuit"));
  run.tap(spot::resume);
  run.gs().coinBank = 9;
  run.runThrough(700);  // the 600-frame banking, a few frames later for the pause
  EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", -1), 109);
}

TEST(Pause, ButtonsCreatedByAPressDoNotSeeIt) {
  UiRun run;
  run.save("sound.ini", "sound", "level", 0.5);  // the knob right under the options button
  run.withoutEnemies();
  run.runThrough(300);
  run.tap(spot::icon);
  run.press(spot::options);
  ASSERT_TRUE(run.has("soundLevel"));
  auto* slider = game::ui::findAny<game::ui::SoundLevel>(run.world());
  EXPECT_EQ(slider->fields().holdingSound, 0);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), 2);
  // Back, and the press on back does not also press Resume's successor.
  run.release(spot::options);
  run.tap(spot::optionsBack);
  EXPECT_FALSE(run.has("soundLevel") || run.has("musicLevel") || run.has("optionsBack"));
  EXPECT_TRUE(run.pauseBtn().paused());
}

struct SliderCase {
  const char* name;
  double dragTo;
  double level;
};

const SliderCase kSlider[] = {
    {"beyondLeft", -50, 0}, {"leftEnd", 200, 0},  {"quarter", 250, 0.25},
    {"middle", 300, 0.5},   {"rightEnd", 400, 1}, {"beyondRight", 599, 1},
};

class Slider : public testing::TestWithParam<SliderCase> {};

TEST_P(Slider, StaysOnTheTrackAndStoresOnReleaseAnywhere) {
  UiRun run;
  run.withoutEnemies();
  run.runThrough(300);
  run.tap(spot::icon);
  run.tap(spot::options);
  run.press(Spot{400, spot::kCy});  // the knob at level 1
  auto* slider = game::ui::findAny<game::ui::SoundLevel>(run.world());
  ASSERT_EQ(slider->fields().holdingSound, 1);
  run.drag(GetParam().dragTo, 10.0);
  EXPECT_NEAR(slider->fields().soundLevel, GetParam().level, 1e-9);
  EXPECT_NEAR(run.world().sound().masterGain(), GetParam().level, 1e-9);
  EXPECT_EQ(run.saved("sound.ini", "sound", "level", -1), -1);  // not before the release
  run.release(Spot{GetParam().dragTo, 10});
  EXPECT_EQ(slider->fields().holdingSound, 0);
  EXPECT_NEAR(run.saved("sound.ini", "sound", "level", -1), GetParam().level, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Drags, Slider, testing::ValuesIn(kSlider), nameFrom(&SliderCase::name));

struct SwitchCase {
  const char* name;
  double saved;  // < 0: no saved value
  double stored;
};

const SwitchCase kSwitch[] = {
    {"defaultOn", -1, 0},
    {"on", 0.3, 0},
    {"off", 0, 0.3},
    {"oddValueCountsAsOn", 0.8, 0},
};

class MusicSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(MusicSwitch, StoresOnlyOffOrOnAndTheMusicFollows) {
  UiRun run;
  if (GetParam().saved >= 0) run.save("sound.ini", "sound", "music", GetParam().saved);
  run.withoutEnemies();
  run.runThrough(300);
  run.tap(spot::icon);
  run.tap(spot::options);
  run.tap(spot::music);
  EXPECT_EQ(run.saved("sound.ini", "sound", "music", -1), GetParam().stored);
  EXPECT_EQ(run.world().sound().musicGain(), GetParam().stored);
  run.tap(spot::music);
  EXPECT_EQ(run.saved("sound.ini", "sound", "music", -1), GetParam().stored == 0 ? 0.3 : 0);
  EXPECT_TRUE(run.pauseBtn().paused());
}

INSTANTIATE_TEST_SUITE_P(Saved, MusicSwitch, testing::ValuesIn(kSwitch),
                         nameFrom(&SwitchCase::name));

// Escape or back: the icon while running, Resume on the first page, back or No elsewhere.
TEST(Pause, BackActsAsTheIconResumeBackAndNo) {
  UiRun run;
  run.withoutEnemies();
  run.runThrough(300);
  run.platformEvent(Type::back);
  EXPECT_TRUE(run.pauseBtn().paused());
  EXPECT_TRUE(run.has("pauseResume"));  // the back that paused did not also resume
  run.tap(spot::options);
  run.platformEvent(Type::back);
  EXPECT_FALSE(run.has("soundLevel"));
  EXPECT_TRUE(run.has("pauseResume"));
  run.tap(spot::quit);
  run.platformEvent(Type::back);
  EXPECT_FALSE(run.has("yesBtn"));
  EXPECT_TRUE(run.has("pauseResume"));
  run.platformEvent(Type::back);
  EXPECT_FALSE(run.pauseBtn().paused());
}

}  // namespace
}  // namespace hop::test
