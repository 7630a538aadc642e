// The ends of a demonstration: the first play's start button (dead for 60 frames, one launch
// however often pressed, the choice stored), the first play itself (the flag cleared at the
// begin release, a relaunch straight to the map), Spartan 0 in the tutorial with another one
// chosen for the run, and the controls demonstration's way back to the options as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/tutorial/tutorial_run.hpp"

namespace hop::test {
namespace {

std::string spriteName(art::SpriteId id) {
  return id == art::kNoSprite ? "" : art::SpriteCatalog::instance().info(id).name;
}

// Spartan 2 and map 3 (City) chosen, then begin on the first play.
int toTutorialWithSpearAndCity(TutorialRun& run) {
  run.save("characterLock.ini", "character", "unlocked2", 1);
  run.save("mapLock.ini", "map", "map3", 1);
  run.runThrough(0);
  run.toCharacterSelect();
  run.tap(spot::rightArrow);
  run.tap(spot::rightArrow);
  run.tapAndWait(spot::select);
  run.tap(spot::leftArrowMap);
  run.tap(spot::leftArrowMap);  // Volcano, then City
  run.tapAndWait(spot::select);
  return run.beginToTutorial();
}

TEST(StartButtonTut, DeadForSixtyFramesThenLaunchesOnceWithTheChoiceStored) {
  TutorialRun run;
  const int made = toTutorialWithSpearAndCity(run);
  ASSERT_GE(made, 0);
  // Begin stored the same choice already; the button's own writes must put it back.
  run.save("restart.ini", "restart", "character", 9);
  run.save("restart.ini", "restart", "map", 9);
  run.save("selectCharacter.ini", "select", "character", 9);
  const engine::Entity& start = run.first("startButtonTut");
  EXPECT_EQ(start.x, 600 - 75);
  EXPECT_EQ(start.y, 35);
  const int sounds = run.plays("snd_buttonPressPause");

  run.runTo(made, 57);
  run.tap(spot::startTut);  // frames 58 and 59: still dead
  EXPECT_EQ(run.plays("snd_buttonPressPause"), sounds);
  EXPECT_EQ(field(start, "goBtn"), 0);
  EXPECT_EQ(start.remainingIndex(1), 0);  // no whiteOut
  EXPECT_EQ(run.saved("restart.ini", "restart", "map", -1), 9);

  run.press(Spot{spot::kCx, spot::kCy});  // frame 60: awake, but a press elsewhere is no press
  EXPECT_EQ(field(start, "goBtn"), 1);
  run.release(Spot{spot::kCx, spot::kCy});
  EXPECT_EQ(run.plays("snd_buttonPressPause"), sounds);

  run.press(spot::startTut);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), sounds + 1);
  EXPECT_EQ(spriteName(start.sprite), "spr_startButtonDark");
  EXPECT_EQ(field(start, "goR"), 1);
  run.release(Spot{10, 300});  // the release counts anywhere
  const int r = run.lastFrame();
  EXPECT_EQ(spriteName(start.sprite), "spr_startButton");
  EXPECT_EQ(run.saved("restart.ini", "restart", "character", -1), 2);
  EXPECT_EQ(run.saved("restart.ini", "restart", "map", -1), 3);
  EXPECT_EQ(start.remainingIndex(1), 1);

  run.runThrough(r + 4);
  run.tap(spot::startTut);  // during the white-out: nothing more
  run.tap(spot::startTut);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), sounds + 1);
  EXPECT_EQ(field(start, "goR"), 0);

  run.runThrough(r + 10);
  EXPECT_NEAR(field(start, "whiteAlpha"), 1, 1e-9);
  run.runThrough(r + 20);
  EXPECT_EQ(field(start, "whiteAlpha"), 2);
  run.runThrough(r + 50);
  EXPECT_EQ(run.world().sound().music(), "menuMusic");
  EXPECT_EQ(run.saved("selectCharacter.ini", "select", "character", -1), 9);
  run.step();
  EXPECT_EQ(run.world().sound().music(), "");
  EXPECT_EQ(run.saved("selectCharacter.ini", "select", "character", -1), 2);
  EXPECT_EQ(run.world().sceneName(), "menu");
  run.step();
  EXPECT_EQ(run.world().sceneName(), "map:3");
}

// The press area (its box and 5 around) is at least 34 units each way, 48 pixels on an
// 844 x 390 phone, on the screen and clear of the "Controls" box (225, 12)-(376, 40).
TEST(StartButtonTut, ItsPressAreaIsLargeOnTheScreenAndClearOfTheControlsBox) {
  TutorialRun run;
  ASSERT_GE(run.toTutorial(), 0);
  const engine::Entity& start = run.first("startButtonTut");
  const art::Box b = art::SpriteCatalog::instance().info(start.sprite).box;
  const double left = start.x + b.left - 5, right = start.x + b.right + 5;
  const double top = start.y + b.top - 5, bottom = start.y + b.bottom + 5;
  EXPECT_GE(right - left, 34);
  EXPECT_GE(bottom - top, 34);
  EXPECT_GE((bottom - top) * 844 / 600, 48);
  EXPECT_GE(left, 0);
  EXPECT_LE(right, 600);
  EXPECT_GE(top, 0);
  EXPECT_GT(left, 376);  // wholly right of the box
}

// The figure is Spartan 0 whoever is chosen; the run then shows the chosen one.
TEST(StartButtonTut, TheTutorialShowsSpartanZeroAndTheRunTheChosenSpartan) {
  TutorialRun run;
  const int made = toTutorialWithSpearAndCity(run);
  ASSERT_GE(made, 0);
  EXPECT_EQ(run.gs().characterSelect, 2);
  EXPECT_EQ(spriteName(run.figure().sprite), "spr_normHold");
  EXPECT_EQ(spriteName(run.gs().playerAttTop), "spr_normAttTop");
  run.runTo(made, 181);
  EXPECT_EQ(spriteName(run.figure().sprite), "spr_normAttTop");
  run.runTo(made, 61);
  run.tap(spot::startTut);
  ASSERT_TRUE(run.runUntil("player", 200));
  EXPECT_EQ(run.world().sceneName(), "map:3");
  EXPECT_EQ(spriteName(run.gs().playerHold), "spr_spearHold");
  EXPECT_EQ(spriteName(run.gs().playerAttTop), "spr_spearAttTop");
  EXPECT_EQ(spriteName(run.first("player").sprite).rfind("spr_spear", 0), 0u);
}

// "play" 0 is stored at the release, before the tutorial starts 51 frames later, so closing
// the game during the tutorial does not bring it back; the next launch goes straight to the map.
TEST(FirstPlay, ClearsTheFlagAtTheBeginReleaseAndARelaunchGoesStraightToTheMap) {
  TutorialRun first;
  first.runThrough(0);
  first.toShop();
  first.tap(spot::begin);
  const int r = first.lastFrame();
  EXPECT_EQ(first.saved("firstPlay.ini", "first", "play", -1), 0);
  EXPECT_EQ(first.count("tutorial"), 0);
  first.runThrough(r + 50);
  EXPECT_EQ(first.count("tutorial"), 0);
  first.step();
  EXPECT_EQ(first.count("tutorial"), 1);
  EXPECT_EQ(first.world().sound().music(), "menuMusic");  // the menu music goes on
  first.steps(5);
  EXPECT_EQ(first.world().sceneName(), "menu");

  // The same save folder, as if the game were closed during the tutorial and launched again.
  TutorialRun again;
  std::filesystem::copy(
      first.folder, again.folder,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(again.saved("firstPlay.ini", "first", "play", -1), 0);
  again.runThrough(0);
  again.toShop();
  again.tap(spot::begin);
  const int r2 = again.lastFrame();
  again.runThrough(r2 + 51);
  EXPECT_EQ(again.count("tutorial"), 0);
  again.step();
  EXPECT_EQ(again.world().sceneName(), "map:0");
}

// What a frozen entity keeps: its timers, and for the options' widgets every named field.
struct Kept {
  bool active;
  std::vector<int> timers;
  std::map<std::string, double> fields;
  double alpha, frame;
  art::SpriteId sprite;
};

std::map<engine::EntityId, Kept> keptState(TutorialRun& run) {
  std::map<engine::EntityId, Kept> out;
  for (const auto& e : run.world().entities()) {
    if (e->removed()) continue;
    Kept k{e->active(), {}, {}, e->alpha, e->frame, e->sprite};
    for (int t = 0; t < e->timerCount(); ++t) k.timers.push_back(e->remainingIndex(t));
    engine::Fields f;
    e->describe(f);
    for (const engine::Field& item : f.items()) {
      if (const double* d = std::get_if<double>(&item.value)) k.fields[item.name] = *d;
    }
    out.emplace(e->id(), k);
  }
  return out;
}

bool isOptionsWidget(std::string_view kind) {
  return kind == "soundLevelOptions" || kind == "musicLevelOptions" || kind == "controls" ||
         kind == "backButtonOptions";
}

TEST(ControlsDemo, FreezesTheOptionsAndReturnsToThemExactlyWhereTheyStopped) {
  TutorialRun run;
  const int made = run.toControlsDemo();
  ASSERT_GE(made, 0);
  for (std::string_view kind : {"tutorial2", "playerTut2", "backButtonControls"}) {
    EXPECT_EQ(run.count(kind), 1) << kind;
  }
  EXPECT_EQ(run.count("tutorial"), 0);
  EXPECT_EQ(run.count("startButtonTut"), 0);
  // Only the demonstration, its figure, its button and the menu controller run.
  for (const auto& e : run.world().entities()) {
    const std::string_view k = e->kindName();
    const bool runs =
        k == "tutorial2" || k == "playerTut2" || k == "backButtonControls" || k == "menuInit";
    EXPECT_EQ(e->active(), runs) << k;
  }
  std::map<engine::EntityId, Kept> before = keptState(run);
  std::erase_if(before, [&](const auto& p) { return p.second.active; });

  run.runTo(made, 900);  // well into the loop, the figure's moves under way
  EXPECT_EQ(run.figure("playerTut2").pose(), "playerAttBottom");
  EXPECT_EQ(run.world().sound().music(), "menuMusic");
  run.tap(spot::back);
  ASSERT_EQ(run.count("backButtonControls"), 1);
  for (int i = 0; i < 10 && run.has("tutorial2"); ++i) run.step();
  EXPECT_EQ(run.count("tutorial2"), 0);
  EXPECT_EQ(run.count("playerTut2"), 0);
  EXPECT_EQ(run.count("backButtonControls"), 0);

  const std::map<engine::EntityId, Kept> after = keptState(run);
  for (const auto& [id, was] : before) {
    const engine::Entity* e = run.world().get(id);
    ASSERT_NE(e, nullptr);
    SCOPED_TRACE(std::string(e->kindName()));
    const Kept& now = after.at(id);
    EXPECT_TRUE(now.active);
    EXPECT_EQ(now.timers, was.timers);
    if (isOptionsWidget(e->kindName())) {
      EXPECT_EQ(now.fields, was.fields);
      EXPECT_EQ(now.alpha, was.alpha);
      EXPECT_EQ(now.sprite, was.sprite);
    }
  }
  // Usable at once: no new fade-in, and a press opens the demonstration again.
  const engine::Entity& controls = run.first("controls");
  EXPECT_EQ(controls.alpha, 1);
  EXPECT_EQ(field(controls, "goBtn"), 1);
  run.tap(spot::controls);
  EXPECT_EQ(run.count("tutorial2"), 1);
}

}  // namespace
}  // namespace hop::test
