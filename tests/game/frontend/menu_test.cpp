// The start-up scene and the menu controller: what each reads and writes on entry, the veil,
// the title screen's buttons and the backdrop made once per menu scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/frontend/menu_run.hpp"
#include "game/frontend/title_screen.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::MenuInit;

// The values are set after the scene is started but before its first frame, so frame 0 is the one
// that meets them. Frames 0 to 30 stay in start-up, and the step after them, frame 31, already has
// the menu with its controller.
TEST(Startup, StaysWhiteFor30FramesClearsTheRestartFlagAndGoesToTheMenu) {
  MenuRun run("startup");
  run.save("restart.ini", "restart", "goRestart", 1);
  // Any balance other than 0 would do; it makes the reset visible in the check after the first
  // frame.
  run.gs().coinBank = 40;
  run.runThrough(0);
  EXPECT_EQ(run.world().sceneName(), "startup");
  EXPECT_EQ(run.gs().coinBank, 0);
  EXPECT_EQ(run.saved("restart.ini", "restart", "goRestart", -1), 0);
  run.runThrough(30);
  EXPECT_EQ(run.world().sceneName(), "startup");
  run.step();
  EXPECT_EQ(run.world().sceneName(), "menu");
  EXPECT_EQ(run.count("menuInit"), 1);
  // Passed through start-up, the restart flag of the last session no longer sends it to the shop.
  EXPECT_EQ(run.menu().fields().fromRestart, 0);
}

// One number to put in the save folder before the menu's first frame.
struct Saved {
  std::string file, section, key;
  double value;
};

// A saved choice and a restart's choice live in different files, so a case gives both what the
// game state should hold and what the selection files should hold afterwards. -1 there means the
// file was never written.
struct EntryCase {
  std::string label;
  std::vector<Saved> saved;
  double fromRestart, character, map;
  bool toShop;
  double selectCharacterAfter, selectMapAfter;
};

class MenuEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(MenuEntry, TakesTheChoiceFromARestartOrResetsIt) {
  const EntryCase& c = GetParam();
  MenuRun run;
  for (const Saved& s : c.saved) run.save(s.file, s.section, s.key, s.value);
  // One frame is enough: the entry reads the files, settles the choice and arms the next screen's
  // opener all in frame 0.
  run.runThrough(0);
  const MenuInit& m = run.menu();
  EXPECT_EQ(m.fields().fromRestart, c.fromRestart);
  EXPECT_EQ(run.gs().characterSelect, c.character);
  EXPECT_EQ(run.gs().mapSelect, c.map);
  // Just one of the two openers may be armed. A restart goes to the shop with 1 frame left;
  // otherwise the title has 2 left and so appears at frame 2.
  EXPECT_EQ(m.remaining(MenuInit::Timer::openPowerUpShop), c.toShop ? 1 : 0);
  EXPECT_EQ(m.remaining(MenuInit::Timer::openTitle), c.toShop ? 0 : 2);
  // The flag is used up by the restart it announces. Without a restart nothing is written, so the
  // key is still missing and reads as the fallback -1.
  EXPECT_EQ(run.saved("restart.ini", "restart", "goRestart", -1), c.fromRestart == 1 ? 0 : -1);
  // An ordinary entry writes 0 over both stored selections, while a restart leaves them as they
  // were: 5 and 3 stay, and missing ones stay missing.
  EXPECT_EQ(run.saved("selectCharacter.ini", "select", "character", -1), c.selectCharacterAfter);
  EXPECT_EQ(run.saved("selectMap.ini", "select", "map", -1), c.selectMapAfter);
}

// The stored choice, 5 and 3, differs from the restart's 3 and 2 used below, so a result shows
// which file it was taken from.
const Saved kRestart{"restart.ini", "restart", "goRestart", 1};
const Saved kChosenSpartan{"selectCharacter.ini", "select", "character", 5};
const Saved kChosenMap{"selectMap.ini", "select", "map", 3};

// In the bad-values case 8 is past the last character, 7, and 2.5 is no whole map number. Each
// falls back to 0, yet the entry still counts as a restart and opens the shop.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuEntry,
    testing::Values(EntryCase{"fresh_folder", {}, 0, 0, 0, false, 0, 0},
                    EntryCase{
                        "not_a_restart_resets_the_choice",
                        {kChosenSpartan, kChosenMap, {"restart.ini", "restart", "character", 4}},
                        0,
                        0,
                        0,
                        false,
                        0,
                        0},
                    EntryCase{"restart_with_spartan_and_map",
                              {kRestart,
                               kChosenSpartan,
                               kChosenMap,
                               {"restart.ini", "restart", "character", 3},
                               {"restart.ini", "restart", "map", 2}},
                              1,
                              3,
                              2,
                              true,
                              5,
                              3},
                    EntryCase{"restart_without_spartan_or_map", {kRestart}, 1, 0, 0, true, -1, -1},
                    EntryCase{"restart_with_bad_values",
                              {kRestart,
                               {"restart.ini", "restart", "character", 8},
                               {"restart.ini", "restart", "map", 2.5}},
                              1,
                              0,
                              0,
                              true,
                              -1,
                              -1}),
    nameFrom(&EntryCase::label));

// Covers values the entry does not take as they stand: a level of 1.5 ends as 1, and stored music
// of 0.5 plays at 0.3. Good ones, such as the 350 coins, come through unchanged.
TEST(MenuInitLoads, LevelsUnlocksAndBalanceWithBadValuesAsDefaults) {
  MenuRun run;
  run.save("sound.ini", "sound", "level", 1.5);
  run.save("sound.ini", "sound", "music", 0.5);
  run.save("coinBank.ini", "coin", "bank", 350);
  run.save("characterLock.ini", "character", "unlocked3", 1);
  run.save("characterLock.ini", "character", "unlocked7", 1);
  run.save("mapLock.ini", "map", "map2", 1);
  run.runThrough(0);
  EXPECT_EQ(run.menu().fields().soundLevel, 1);
  EXPECT_EQ(run.world().sound().masterGain(), 1);
  EXPECT_EQ(run.world().sound().music(), "menuMusic");
  EXPECT_DOUBLE_EQ(run.world().sound().musicGain(), 0.3);
  EXPECT_EQ(run.gs().coinBank, 350);
  // Number 0 is open though no key was saved for it; 3 and 7 come from their flags and the rest
  // stay locked. The maps follow the same pattern with 0 and 2.
  EXPECT_EQ(run.gs().spartan, (std::array<double, 8>{1, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(run.gs().map, (std::array<double, 5>{1, 0, 1, 0, 0}));
}

// A stored 0 is a real setting and must not be mistaken for a missing one, which would bring the
// music back at 0.3. The level is kept apart from it and stays at 0.4.
TEST(MenuInitLoads, MusicOffStaysOff) {
  MenuRun run;
  run.save("sound.ini", "sound", "music", 0);
  run.save("sound.ini", "sound", "level", 0.4);
  run.runThrough(0);
  EXPECT_EQ(run.world().sound().musicGain(), 0);
  EXPECT_DOUBLE_EQ(run.world().sound().masterGain(), 0.4);
}

// The veil's value starts at 2. Frame 30 makes the first drop, to 1.9, frame 39 the tenth, to 1.0,
// and frame 49 the twentieth.
TEST(MenuVeil, IsWhiteFor30FramesThenLiftsBy0Point1AFrame) {
  MenuRun run;
  run.runThrough(29);
  EXPECT_EQ(run.menu().fields().whiteAlpha, 2);
  run.runThrough(30);
  EXPECT_NEAR(run.menu().fields().whiteAlpha, 1.9, 1e-9);
  run.runThrough(39);
  EXPECT_NEAR(run.menu().fields().whiteAlpha, 1.0, 1e-9);
  run.runThrough(48);
  EXPECT_GT(run.menu().fields().whiteAlpha, 0);
  run.runThrough(49);
  // Compared exactly, so repeated subtraction of 0.1 must not leave a rounding remainder behind.
  // One frame later the timer is no longer armed and the veil's work is over.
  EXPECT_EQ(run.menu().fields().whiteAlpha, 0);
  run.runThrough(50);
  EXPECT_FALSE(run.menu().armed(MenuInit::Timer::liftVeil));
}

// The title is made at frame 2 and fades in from 17 to 21; its buttons take presses from 22.
class Title : public testing::Test {
 protected:
  // Stops one frame before the buttons work, so the press a test makes next falls in frame 22, the
  // first that counts.
  void SetUp() override { run.runThrough(21); }
  // The tests use the result without a null check, so call it only while such an entity is still
  // in the world; once a button may be gone, count by kind instead.
  template <class K>
  K* find() {
    return game::ui::findAny<K>(run.world());
  }
  MenuRun run;
};

TEST_F(Title, OpensWithTheBackdropOnceAndEveryButtonFadedIn) {
  for (std::string_view kind : {"title", "startBtn", "leaderboardBtn", "optionsBtn", "spartanCliff",
                                "menuSpartan", "rope1", "rope2", "boat", "boat2", "boat3"}) {
    EXPECT_EQ(run.count(kind), 1) << kind;
  }
  EXPECT_EQ(find<game::StartBtn>()->alpha, 1);
  // Fully visible is not yet pressable: the fade ends in this frame and the button is enabled in
  // the next.
  EXPECT_FALSE(find<game::StartBtn>()->enabled());
  run.step();
  EXPECT_TRUE(find<game::StartBtn>()->enabled());
}

struct LeadCase {
  std::string label;
  Spot spot;
  MenuInit::Timer opener;
};

// Title already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base a second time.
class TitleButtons : public Title, public testing::WithParamInterface<LeadCase> {};

// From the release frame R: gone by R+5, the opener armed in R+6.
TEST_P(TitleButtons, LeaveWithTheWholeScreenAndArmTheirOpener) {
  const LeadCase& c = GetParam();
  run.press(c.spot);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), 1);
  run.release(spot::nowhere);  // released elsewhere, it still acts
  const int r = run.lastFrame();
  // All three buttons go dead in the release frame, not only the one pressed, so a second press
  // cannot arm another opener while the title fades.
  EXPECT_FALSE(find<game::StartBtn>()->enabled());
  EXPECT_FALSE(find<game::LeaderboardBtn>()->enabled());
  EXPECT_FALSE(find<game::OptionsBtn>()->enabled());
  run.runThrough(r + 5);
  for (std::string_view kind : {"title", "startBtn", "leaderboardBtn", "optionsBtn"}) {
    // Faded out but still in the world at r + 5; removal comes one frame later, together with the
    // opener.
    EXPECT_EQ(run.first(kind).alpha, 0) << kind;
  }
  EXPECT_FALSE(run.menu().armed(c.opener));
  run.runThrough(r + 6);
  for (std::string_view kind : {"title", "startBtn", "leaderboardBtn", "optionsBtn"}) {
    EXPECT_EQ(run.count(kind), 0) << kind;
  }
  // One frame left at r + 6 puts the next screen at r + 7, after the title is gone. The backdrop
  // is not part of the title and outlives it.
  EXPECT_EQ(run.menu().remaining(c.opener), 1);
  EXPECT_EQ(run.count("spartanCliff"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleButtons,
    testing::Values(LeadCase{"start", spot::start, MenuInit::Timer::openCharacterSelect},
                    LeadCase{"leaderboards", spot::leaderboards, MenuInit::Timer::openRankScreen},
                    LeadCase{"options", spot::titleOptions, MenuInit::Timer::openOptions}),
    nameFrom(&LeadCase::label));

TEST_F(Title, APressBegunOffEveryButtonDoesNothingEvenReleasedOnOne) {
  run.press(spot::sky);
  run.release(spot::start);
  // Leaving would take 6 frames, so a wrongly accepted release would have removed the title by
  // now.
  run.steps(10);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), 0);
  EXPECT_TRUE(find<game::StartBtn>()->enabled());
  EXPECT_EQ(run.count("title"), 1);
}

// Uses a run of its own because the fixture's already stands at frame 21. This press falls in
// frame 21, one too early, and is not remembered for when the buttons come on.
TEST_F(Title, APressBeforeTheButtonsAreEnabledDoesNothing) {
  MenuRun early;
  early.runThrough(20);
  early.tap(spot::start);
  early.steps(10);
  EXPECT_EQ(early.plays("snd_buttonPressPause"), 0);
  EXPECT_EQ(early.count("startBtn"), 1);
}

TEST(Backdrop, MovesAsEachPieceShould) {
  MenuRun run;
  // Made by the opener at frame 2, the pieces move in that frame already.
  run.runThrough(2);
  // The references are held for the whole test, which works because the backdrop is made once and
  // its pieces stay in the world.
  auto& rope1 = run.first("rope1");
  auto& rope2 = run.first("rope2");
  auto& cloud = run.first("menuClouds1");
  auto& spartan = run.first("menuSpartan");
  EXPECT_NEAR(rope1.rotation, 0.02, 1e-9);
  const double cloudX = cloud.x;
  run.runThrough(251);  // 250 steps of 0.02 bring the first rope to 5
  EXPECT_NEAR(rope1.rotation, 5, 1e-9);
  // The second fell 100 steps to 0, held 20 frames and rose 130 steps.
  EXPECT_NEAR(rope2.rotation, 2.6, 1e-9);
  // 249 frames lie between frame 2 and frame 251, so at 0.25 a frame the cloud has gone 62.25 to
  // the left.
  EXPECT_NEAR(cloud.x, cloudX - 0.25 * 249, 1e-9);
  run.runThrough(271);  // held 20 frames at the top
  EXPECT_NEAR(rope1.rotation, 5, 1e-9);
  // The 20 held frames are 252 to 271, so the first step back down, 5 - 0.02, comes in frame 272.
  run.runThrough(272);
  EXPECT_NEAR(rope1.rotation, 4.98, 1e-9);
  // The Spartan plays back and forth between frames 2 and 42 and never wraps.
  double lowest = 99, highest = -1;
  // The starting values lie outside the animation, so the first pass replaces both. The limits
  // below allow half a frame beyond 2 and 42 at the turning points.
  for (int i = 0; i < 400; ++i) {
    run.step();
    lowest = std::min(lowest, spartan.frame);
    highest = std::max(highest, spartan.frame);
  }
  EXPECT_GE(lowest, 1.5);
  EXPECT_LE(highest, 42.5);
  // A cloud past the left edge comes back in from the right.
  cloud.x = -150.1;
  run.step();
  // Placed exactly 150 beyond the right edge, as far off the screen as it was on the left, with no
  // drift added in the same frame.
  EXPECT_NEAR(cloud.x, run.gs().screen_width + 150, 1e-9);
}

}  // namespace
}  // namespace hop::test

namespace hop::test {
namespace {

// Once the title is up, a menu left alone writes nothing (the entry's writes are done).
TEST(MenuIdle, WritesNoFileWhileLeftAlone) {
  MenuRun run;
  run.runThrough(30);
  const int writes = run.storage.replaces;
  // Shows that the counter does see writes; without this the comparison below could hold at 0 and
  // prove nothing.
  EXPECT_GT(writes, 0);  // the entry wrote the selection files
  run.steps(1200);
  EXPECT_EQ(run.storage.replaces, writes);
}

// Each case gets a fresh menu and brings it to one screen; the same wait and the same check then
// serve them all.
struct IdleCase {
  std::string label;
  std::function<void(MenuRun&)> reach;
};

class MenuIdleScreens : public testing::TestWithParam<IdleCase> {};

// Once a screen has settled, leaving it alone opens no file at all, to read or to write.
TEST_P(MenuIdleScreens, OpenNoFile) {
  MenuRun run;
  GetParam().reach(run);
  run.steps(90);  // the rank panel saves once, 30 frames after it is shown
  // Counted only after the settling time, so what a screen reads or saves while opening is not
  // held against it.
  const int opens = run.storage.files.opens();
  run.steps(600);
  EXPECT_EQ(run.storage.files.opens(), opens);
}

// The shop is reached by way of the character and map screens, so that case would also catch an
// earlier screen that keeps using files after it was left.
INSTANTIATE_TEST_SUITE_P(
    Screens, MenuIdleScreens,
    testing::Values(IdleCase{"title", [](MenuRun& r) { r.runThrough(21); }},
                    IdleCase{"character_select", [](MenuRun& r) { r.toCharacterSelect(); }},
                    IdleCase{"map_select", [](MenuRun& r) { r.toMapSelect(); }},
                    IdleCase{"shop", [](MenuRun& r) { r.toShop(); }},
                    IdleCase{"options",
                             [](MenuRun& r) {
                               // Frame 21 is the last before the title's buttons respond, so the
                               // tap that follows is the earliest that can open the screen.
                               r.runThrough(21);
                               r.tapAndWait(spot::titleOptions);
                             }},
                    IdleCase{"rank_screen",
                             [](MenuRun& r) {
                               r.runThrough(21);
                               r.tapAndWait(spot::leaderboards);
                             }}),
    nameFrom(&IdleCase::label));

}  // namespace
}  // namespace hop::test
