// The power-up shop and the launch: purchases in any order as far as the coins go, the item
// stored before the balance, begin's veil and scene change 51 frames after its release (the
// first time the tutorial instead), and a restart's way back through the screens.
#include "game/frontend/power_shop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/frontend/menu_run.hpp"
#include "support/failing_files.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

// Pairs a shop button's place with the key its purchase is stored under, so one table row can both
// tap the item and look it up in the file afterwards.
struct Item {
  Spot spot;
  std::string key;
};
// The numbers in the keys are not coin prices. The order cases below fit prices of 75 for damage,
// 50 for speed and 25 for agility.
const Item kDamage{spot::buy250, "purchase250"};
const Item kSpeed{spot::buy200, "purchase200"};
const Item kAgility{spot::buy150, "purchase150"};

// One order of taps starting from 100 coins. `bought` holds the keys that must end up stored, and
// `refusals` counts the taps that came too dear for what was left.
struct OrderCase {
  std::string label;
  std::vector<Item> order;
  std::vector<std::string> bought;
  double coinsLeft;
  int refusals;
};

class PowerUpOrders : public testing::TestWithParam<OrderCase> {};

TEST_P(PowerUpOrders, With100CoinsTheOrderDecidesWhatIsBought) {
  const OrderCase& c = GetParam();
  MenuRun run;
  run.save("coinBank.ini", "coin", "bank", 100);
  run.runThrough(0);
  run.toShop();
  for (const Item& i : c.order) run.tap(i.spot);
  EXPECT_EQ(run.gs().coinBank, c.coinsLeft);
  // The balance in memory and the one in the file must agree. The fallback of -1 matches no
  // expected balance, so a missing entry fails too.
  EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", -1), c.coinsLeft);
  EXPECT_EQ(run.plays("snd_cantSelect"), c.refusals);
  // Goes through all three items instead of `c.order`, so an item that was refused or never tapped
  // is also checked to be absent from the file.
  for (const Item& i : {kDamage, kSpeed, kAgility}) {
    const bool want = std::find(c.bought.begin(), c.bought.end(), i.key) != c.bought.end();
    EXPECT_EQ(run.saved("powerUp.ini", "power", i.key, 0), want ? 1 : 0) << i.key;
  }
}

// Traced from 100: damage leaves 25, which agility uses up exactly. After damage, speed is refused
// at 25. Speed first leaves 50, too little for damage, yet agility still goes through and leaves
// 25, so a refusal does not block later purchases.
INSTANTIATE_TEST_SUITE_P(
    Cases, PowerUpOrders,
    testing::Values(
        OrderCase{"damage_then_agility", {kDamage, kAgility}, {"purchase250", "purchase150"}, 0, 0},
        OrderCase{"damage_then_speed", {kDamage, kSpeed}, {"purchase250"}, 25, 1},
        OrderCase{"speed_damage_agility",
                  {kSpeed, kDamage, kAgility},
                  {"purchase200", "purchase150"},
                  25,
                  1}),
    nameFrom(&OrderCase::label));

TEST(PowerUps, ABoughtOneShowsEquippedAndIgnoresTouches) {
  MenuRun run;
  run.save("coinBank.ini", "coin", "bank", 100);
  run.save("powerUp.ini", "power", "purchase250", 1);
  run.runThrough(0);
  run.toShop();
  const engine::Entity& damage = run.first("buyPower250");
  EXPECT_EQ(damage.sprite, art::SpriteCatalog::instance().find("spr_equiped"));
  // Counted after the shop is reached, because the taps on the way there may have sounded as well.
  // What matters is that the number does not grow.
  const int sounds = run.plays("snd_buttonPressPause");
  run.tap(spot::buy250);
  EXPECT_EQ(run.plays("snd_buttonPressPause"), sounds);
  EXPECT_EQ(run.gs().coinBank, 100);
}

TEST(PowerUps, APurchaseThatCannotBeStoredTakesNoCoins) {
  MenuRun run;
  run.save("coinBank.ini", "coin", "bank", 100);
  run.runThrough(0);
  run.toShop();
  // Set up once the shop is open, so the failing writes hit the purchase itself and not the steps
  // leading to it.
  run.storage.files.fail({FileOp::kWrite, "powerUp*", 1, 1000});
  run.tap(spot::buy250);
  run.storage.files.heal();
  // Storing the item comes before taking the coins, so a failed write leaves the balance whole
  // both in memory and on file, and the button still unbought.
  EXPECT_EQ(run.gs().coinBank, 100);
  EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", -1), 100);
  EXPECT_EQ(field(run.first("buyPower250"), "bought"), 0);
  EXPECT_EQ(run.plays("snd_cantSelect"), 1);
}

struct LaunchCase {
  std::string label;
  bool savedFirstPlay;  // "play" 0 saved: not the first launch
  std::string veil;
};

class Launch : public testing::TestWithParam<LaunchCase> {};

TEST_P(Launch, BeginWhitensTheScreenAndChangesToTheMapOrTheTutorial51FramesAfterTheRelease) {
  const LaunchCase& c = GetParam();
  MenuRun run;
  if (c.savedFirstPlay) run.save("firstPlay.ini", "first", "play", 0);
  // Map 3 is marked in the save because the two left taps below end on it, and begin must then
  // launch that map.
  run.save("mapLock.ini", "map", "map3", 1);
  run.runThrough(0);
  run.toMapSelect();
  run.tap(spot::leftArrowMap);
  run.tap(spot::leftArrowMap);  // Volcano, then City
  run.tapAndWait(spot::select);
  run.tap(spot::begin);
  // The release frame is the zero point for the frame counts below.
  const int r = run.lastFrame();
  engine::Entity& begin = run.first("begin");
  // Both cases must read 0: the later play had it saved beforehand, while the first play has to
  // write it during the launch. The -1 fallback tells a written 0 from a missing entry.
  EXPECT_EQ(run.saved("firstPlay.ini", "first", "play", -1), 0);
  EXPECT_EQ(run.saved("restart.ini", "restart", "map", -1), 3);
  EXPECT_EQ(run.saved("restart.ini", "restart", "character", -1), 0);
  // Neither begin nor back takes presses any more, so a second tap cannot start another launch or
  // leave the shop under the veil.
  EXPECT_EQ(field(begin, "goBtn"), 0);
  EXPECT_EQ(field(run.first("backButtonPower"), "goBtn"), 0);
  // The veil timers are told apart by index, 3 for the launch and 5 for the tutorial. One frame
  // remaining means the veil starts on the next step.
  EXPECT_EQ(begin.remainingIndex(c.veil == "launchVeil" ? 3 : 5), 1);
  run.runThrough(r + 10);
  // The veil climbs on past full white, from 1 at r+10 to 2 at r+20. Sums of 0.1 are not exact in
  // binary, hence the tolerance here.
  EXPECT_NEAR(field(begin, "whiteAlpha"), 1, 1e-9);
  run.runThrough(r + 20);
  EXPECT_EQ(field(begin, "whiteAlpha"), 2);
  run.runThrough(r + 50);
  EXPECT_FALSE(run.has("tutorial"));
  run.step();
  // Even on frame 51 the scene is still the menu. A requested change shows one step later, which
  // is why the later play steps once more before expecting the map.
  EXPECT_EQ(run.world().sceneName(), "menu");
  if (c.savedFirstPlay) {
    EXPECT_EQ(run.world().sound().music(), "");
    run.step();
    EXPECT_EQ(run.world().sceneName(), "map:3");
  } else {
    // The tutorial takes over the screen and launches the map itself later.
    EXPECT_EQ(run.count("tutorial"), 1);
    EXPECT_EQ(run.world().sound().music(), "menuMusic");
    // One more step shows that no scene change was left pending behind the tutorial.
    run.step();
    EXPECT_EQ(run.world().sceneName(), "menu");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Launch,
                         testing::Values(LaunchCase{"first_play", false, "tutorialVeil"},
                                         LaunchCase{"later_play", true, "launchVeil"}),
                         nameFrom(&LaunchCase::label));

// A restart opens the shop over the backdrop with the last run's choice; back leads through
// map select and character select to the title.
TEST(RestartEntry, OpensTheShopAndBacksOutToTheTitle) {
  MenuRun run;
  run.save("restart.ini", "restart", "goRestart", 1);
  run.save("restart.ini", "restart", "character", 2);
  run.save("restart.ini", "restart", "map", 1);
  run.runThrough(21);
  EXPECT_EQ(run.count("begin"), 1);
  EXPECT_EQ(run.count("spartanCliff"), 1);
  // The title's start button must be absent, which shows that the restart went straight to the
  // shop.
  EXPECT_EQ(run.count("startBtn"), 0);
  run.tapAndWait(spot::back);
  ASSERT_EQ(run.count("selectTheMap"), 1);
  EXPECT_EQ(run.first("selectTheMap").sprite, art::SpriteCatalog::instance().find("spr_mapForest"));
  run.tapAndWait(spot::back);
  ASSERT_EQ(run.count("selectCharacter"), 1);
  // Character 2 from the save is still the one shown two screens back, just as map 1 came up as
  // the forest before it.
  EXPECT_EQ(run.first("selectCharacter").sprite,
            art::SpriteCatalog::instance().find("spr_spearHold"));
  run.tapAndWait(spot::back);
  EXPECT_EQ(run.count("startBtn"), 1);
  EXPECT_EQ(run.count("spartanCliff"), 1);
}

}  // namespace
}  // namespace hop::test
