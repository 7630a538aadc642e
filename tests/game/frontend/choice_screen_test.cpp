// Character select and map select: arrows that act on the press and wrap, unlocking for 300
// coins (and refusing when short or when the unlock cannot be stored), confirm and back.
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/character_select.hpp"
#include "game/frontend/map_select.hpp"
#include "game/frontend/menu_run.hpp"
#include "support/failing_files.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::MenuInit;

enum class Screen { character, map };

// Tells one test body where a screen keeps its choice and unlock flags and where its arrows stand,
// so both screens run through the same checks.
struct ScreenInfo {
  std::string selectFile, selectKey, lockFile, lockSection, lockPrefix, selectKind;
  Spot left, right;
  // Hands back a reference into the game state passed in, so a test can set the choice through it
  // as well as read it. Any kind other than "select" counts as the map screen.
  double& chosen(game::GameState& s) const {
    return selectKind == "select" ? s.characterSelect : s.mapSelect;
  }
};

// The values go in by position, and the six strings share one type, so a swapped pair would still
// compile and only show up as a wrong file, key or entity.
ScreenInfo info(Screen s) {
  if (s == Screen::character) {
    return {"selectCharacter.ini", "character",     "characterLock.ini",
            "character",           "unlocked",      "select",
            spot::leftArrow,       spot::rightArrow};
  }
  return {"selectMap.ini", "map",       "mapLock.ini",      "map",
          "map",           "selectMap", spot::leftArrowMap, spot::rightArrowMap};
}

// The run must not be past frame 21 of a fresh menu scene, because both ways start by waiting for
// that frame and tapping the title's start button.
void open(MenuRun& run, Screen s) {
  if (s == Screen::character) {
    run.toCharacterSelect();
  } else {
    run.toMapSelect();
  }
}

struct WrapCase {
  std::string label;
  Screen screen;
  bool right;
  double from, to;
  // 1 when the number arrived at is still locked. With no unlocks saved only number 0 is open, so
  // landing on 7 gives 1 and wrapping round to 0 gives 0.
  double lockedAfter;
};

class Arrows : public testing::TestWithParam<WrapCase> {};

TEST_P(Arrows, StepOnThePressWrapWriteAtOnceAndStayEnabled) {
  const WrapCase& c = GetParam();
  const ScreenInfo si = info(c.screen);
  MenuRun run;
  run.runThrough(0);
  open(run, c.screen);
  // Set only now because the menu's entry resets the choice to 0 when it is not a restart; an
  // earlier value would be lost.
  si.chosen(run.gs()) = c.from;
  const Spot arrow = c.right ? si.right : si.left;
  // Getting here has already played this sound, once for character select and twice for map
  // select, so the check below compares with a starting count instead of 0.
  const int pressSounds = run.plays("snd_buttonPressPause");
  run.press(arrow);
  EXPECT_EQ(si.chosen(run.gs()), c.to);
  // Read before the release, which proves the press alone stores the choice. The fallback of -1 is
  // no valid number, so a missing key cannot pass.
  EXPECT_EQ(run.saved(si.selectFile, "select", si.selectKey, -1), c.to);
  EXPECT_EQ(run.plays("snd_selectCharacter"), 1);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), pressSounds);  // its own sound instead
  run.release(arrow);
  EXPECT_EQ(field(run.first(si.selectKind), "locked"), c.lockedAfter);
  // Still enabled: a second press steps again.
  run.tap(arrow);
  EXPECT_EQ(run.plays("snd_selectCharacter"), 2);
}

// Characters run from 0 to 7 and maps from 0 to 4. Left from 0 must give the highest number and
// right from the highest must give 0; the step from 0 to 1 covers the plain case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arrows,
    testing::Values(WrapCase{"character_left_from_0_to_7", Screen::character, false, 0, 7, 1},
                    WrapCase{"character_right_from_7_to_0", Screen::character, true, 7, 0, 0},
                    WrapCase{"character_right_from_0_to_1", Screen::character, true, 0, 1, 1},
                    WrapCase{"map_left_from_0_to_4", Screen::map, false, 0, 4, 1},
                    WrapCase{"map_right_from_4_to_0", Screen::map, true, 4, 0, 0}),
    nameFrom(&WrapCase::label));

struct UnlockCase {
  std::string label;
  Screen screen;
  double coins;
  bool unlocks;
  double coinsAfter;
};

class Unlock : public testing::TestWithParam<UnlockCase> {};

TEST_P(Unlock, Costs300WhenTheBalanceAllowsAndChangesNothingOtherwise) {
  const UnlockCase& c = GetParam();
  const ScreenInfo si = info(c.screen);
  MenuRun run;
  // Has to be in the folder before the first frame, when the menu loads the balance into the game
  // state.
  run.save("coinBank.ini", "coin", "bank", c.coins);
  run.runThrough(0);
  open(run, c.screen);
  run.tap(si.right);  // to number 1, locked
  run.press(spot::select);
  // The refusal is heard on the press, before the button is let go.
  EXPECT_EQ(run.plays("snd_cantSelect"), c.unlocks ? 0 : 1);
  run.release(spot::select);
  engine::Entity& sel = run.first(si.selectKind);
  EXPECT_EQ(field(sel, "locked"), c.unlocks ? 0 : 1);
  EXPECT_EQ(field(sel, "goBtn"), 1);  // stays on the screen, pressable again
  EXPECT_EQ(run.gs().coinBank, c.coinsAfter);
  EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", -1), c.unlocks ? c.coinsAfter : c.coins);
  EXPECT_EQ(run.saved(si.lockFile, si.lockSection, si.lockPrefix + "1", 0), c.unlocks ? 1 : 0);
  EXPECT_EQ(sel.sprite,
            art::SpriteCatalog::instance().find(c.unlocks ? "spr_select" : "spr_unlockBtn"));
  // A confirmed choice removes its screen 6 frames after the release, so 10 frames are enough to
  // show that unlocking did not also confirm.
  run.steps(10);
  EXPECT_EQ(run.count(si.selectKind), 1);
}

// Exactly 300 pins the limit as inclusive: 300 - 300 leaves 0 and still unlocks.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unlock,
    testing::Values(UnlockCase{"character_350_coins", Screen::character, 350, true, 50},
                    UnlockCase{"character_exactly_300", Screen::character, 300, true, 0},
                    UnlockCase{"character_50_coins", Screen::character, 50, false, 50},
                    UnlockCase{"map_350_coins", Screen::map, 350, true, 50},
                    UnlockCase{"map_exactly_300", Screen::map, 300, true, 0},
                    UnlockCase{"map_50_coins", Screen::map, 50, false, 50}),
    nameFrom(&UnlockCase::label));

// The flag is stored before the balance: when it cannot be, no coins are taken.
TEST(Unlock, AnUnlockThatCannotBeStoredTakesNoCoins) {
  MenuRun run;
  run.save("coinBank.ini", "coin", "bank", 400);
  run.runThrough(0);
  run.toCharacterSelect();
  run.tap(spot::rightArrow);
  // Set up after the screen has opened and only for the character lock file. The balance could
  // still be written, so an unchanged 400 shows that taking the coins was never reached.
  run.storage.files.fail({FileOp::kWrite, "characterLock*", 1, 1000});
  run.tap(spot::select);
  run.storage.files.heal();
  EXPECT_EQ(run.gs().coinBank, 400);
  EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", -1), 400);
  EXPECT_EQ(run.gs().spartan[1], 0);
  EXPECT_EQ(field(run.first("select"), "locked"), 1);
  // 400 coins would pay for the unlock, so this refusal can only come from the failed write.
  EXPECT_EQ(run.plays("snd_cantSelect"), 1);
}

TEST(ChoiceScreens, ArrowsDuringTheFadeInDoNothing) {
  MenuRun run;
  run.runThrough(21);
  run.tap(spot::start);
  // Six frames short of the 26 after which a screen takes presses. The check that the arrow exists
  // keeps the test from passing merely because there was nothing to tap.
  run.runThrough(run.lastFrame() + 20);  // the screen is there and fading in
  ASSERT_EQ(run.count("rightButton"), 1);
  run.tap(spot::rightArrow);
  EXPECT_EQ(run.gs().characterSelect, 0);
  EXPECT_EQ(run.plays("snd_selectCharacter"), 0);
}

// Select leads to map select, whose back leads to character select with the same Spartan, whose
// back leads to the title; the backdrop stays single throughout.
TEST(ChoiceScreens, ConfirmAndBackWalkTheScreensKeepingTheChoice) {
  MenuRun run;
  // Two steps right from 0 land on number 2. Without this flag the tap on select would be an
  // attempt to unlock and not a confirm.
  run.save("characterLock.ini", "character", "unlocked2", 1);
  run.runThrough(0);
  run.toCharacterSelect();
  run.tap(spot::rightArrow);
  run.tap(spot::rightArrow);
  run.tap(spot::select);
  // The frame of the release, from which the way out is counted: the opener is armed at r + 6, in
  // the frame the old screen is gone, and the map screen stands at r + 7.
  const int r = run.lastFrame();
  run.runThrough(r + 5);
  EXPECT_FALSE(run.menu().armed(MenuInit::Timer::openMapSelect));
  run.runThrough(r + 6);
  EXPECT_EQ(run.menu().remaining(MenuInit::Timer::openMapSelect), 1);
  for (std::string_view kind : {"leftButton", "rightButton", "backButton", "menuCoinCount",
                                "selectCharacter", "selectStats", "select"}) {
    EXPECT_EQ(run.count(kind), 0) << kind;
  }
  run.runThrough(r + 7);
  EXPECT_EQ(run.count("selectTheMap"), 1);
  EXPECT_EQ(run.count("selectMap"), 1);
  run.runThrough(r + 26);
  run.tapAndWait(spot::back);
  EXPECT_EQ(run.count("selectTheMap"), 0);
  ASSERT_EQ(run.count("selectCharacter"), 1);
  // Number 2 is still the choice after the trip to the maps and back; a reset to 0 would show
  // another Spartan.
  EXPECT_EQ(run.first("selectCharacter").sprite,
            art::SpriteCatalog::instance().find("spr_spearHold"));
  EXPECT_EQ(field(run.first("select"), "locked"), 0);
  run.tapAndWait(spot::back);
  EXPECT_EQ(run.count("selectCharacter"), 0);
  EXPECT_EQ(run.count("startBtn"), 1);
  EXPECT_EQ(run.count("spartanCliff"), 1);
}

}  // namespace
}  // namespace hop::test
