/*
 * Writes a chosen character and power-ups to the save files, builds the scene, then reads back the
 * damage, speeds and sprites the Spartan ended up with. Both parameterised suites follow the same
 * order: construct PlayerRun, save, settle, check. The saves have to precede settle(), because the
 * values are taken up while the scene starts.
 */
#include "game/player/roster.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/player/player_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

struct RosterCase {
  int spartan;
  const char* who;  // the catalog's name for his poses
  double attackDamage1, attackDamage2, fastAttTime, lungeSpeed;
};

class Roster : public testing::TestWithParam<RosterCase> {};

TEST_P(Roster, TheChosenSpartansRowAndPosesAreTaken) {
  const RosterCase c = GetParam();
  PlayerRun r(0);
  r.run.save("selectCharacter.ini", "select", "character", c.spartan);
  r.settle();
  EXPECT_EQ(r.gs().attackDamage1, c.attackDamage1);
  EXPECT_EQ(r.gs().attackDamage2, c.attackDamage2);
  EXPECT_EQ(r.f("fastAttTime"), c.fastAttTime);
  EXPECT_EQ(r.f("lungeSpeed"), c.lungeSpeed);
  EXPECT_EQ(r.f("jumpSpeed"), 8);
  EXPECT_EQ(r.f("xSpeedStart"), 4);
  const auto& catalog = art::SpriteCatalog::instance();
  const std::string who = c.who;
  EXPECT_EQ(r.gs().playerHold, catalog.find("spr_" + who + "Hold"));
  EXPECT_EQ(r.gs().playerSuperAir, catalog.find("spr_" + who + "SuperAir"));
  EXPECT_EQ(r.gs().playerAttBottom, catalog.find("spr_" + who + "AttBottom"));
  // The equality above would also hold if both ids were kNoSprite, so this rules that out.
  EXPECT_NE(r.gs().playerAttBottom, art::kNoSprite);
  EXPECT_EQ(r.p().sprite, r.gs().playerHold);
}

INSTANTIATE_TEST_SUITE_P(Spartan, Roster,
                         testing::Values(RosterCase{0, "norm", 1, 5, 10, 5},
                                         RosterCase{1, "cool", 1.3, 5.5, 10, 5},
                                         RosterCase{2, "spear", 1.15, 5.5, 8, 5},
                                         RosterCase{3, "axe", 1.25, 5.5, 8, 5},
                                         RosterCase{4, "mace", 1.35, 5.5, 11, 5.2},
                                         RosterCase{5, "purple", 1.25, 5.5, 8, 5},
                                         RosterCase{6, "playerLeg", 1.15, 5.25, 6, 5.2},
                                         RosterCase{7, "med", 1.2, 5.35, 9, 5}),
                         nameFrom(&RosterCase::who));

TEST(Roster, AnUnusableChoiceIsSpartanZero) {
  // One past the last row, one below the first, and a number between two rows.
  for (double bad : {8.0, -1.0, 2.5}) {
    PlayerRun r(0);
    r.run.save("selectCharacter.ini", "select", "character", bad);
    r.settle();
    EXPECT_EQ(r.f("spartan"), 0) << bad;
    EXPECT_EQ(r.gs().attackDamage1, 1);
  }
}

struct PowerUpCase {
  const char* name;
  double agility, attackSpeed, attackDamage;  // as saved
  int spartan;
  double xSpeedStart, jumpSpeed, fastAttTime, attackDamage1, attackDamage2;
};

class PowerUpValues : public testing::TestWithParam<PowerUpCase> {};

TEST_P(PowerUpValues, AddToTheRosterAndAreUsedUp) {
  const PowerUpCase c = GetParam();
  PlayerRun r(0);
  r.run.save("selectCharacter.ini", "select", "character", c.spartan);
  r.run.save("powerUp.ini", "power", "purchase150", c.agility);
  r.run.save("powerUp.ini", "power", "purchase200", c.attackSpeed);
  r.run.save("powerUp.ini", "power", "purchase250", c.attackDamage);
  r.settle();
  EXPECT_EQ(r.f("xSpeedStart"), c.xSpeedStart);
  EXPECT_EQ(r.f("jumpSpeed"), c.jumpSpeed);
  EXPECT_EQ(r.f("fastAttTime"), c.fastAttTime);
  EXPECT_NEAR(r.gs().attackDamage1, c.attackDamage1, 1e-9);
  EXPECT_NEAR(r.gs().attackDamage2, c.attackDamage2, 1e-9);
  // The saved values are cleared even when they had no effect, as with the 2 and 0.5 of
  // "onlyOneCounts".
  for (const char* key : {"purchase150", "purchase200", "purchase250"}) {
    EXPECT_EQ(r.run.saved("powerUp.ini", "power", key, -1), 0) << key;
  }
  // He runs and jumps at those speeds.
  r.press(Key::right);
  // Right is still held here, so one frame shows both the fresh jump speed, before gravity has
  // touched it, and the running speed.
  r.press(Key::up);
  EXPECT_EQ(r.p().vspeed, c.jumpSpeed);
  EXPECT_EQ(r.f("xSpeed"), c.xSpeedStart);
}

INSTANTIATE_TEST_SUITE_P(
    Spartan, PowerUpValues,
    testing::Values(PowerUpCase{"none", 0, 0, 0, 0, 4, 8, 10, 1, 5},
                    PowerUpCase{"agility", 1, 0, 0, 0, 5, 9, 10, 1, 5},
                    PowerUpCase{"attackSpeedOverridesTheRoster", 0, 1, 0, 4, 4, 8, 3, 1.35, 5.5},
                    PowerUpCase{"attackDamage", 0, 0, 1, 1, 4, 8, 10, 2.5, 7.3},
                    PowerUpCase{"all", 1, 1, 1, 6, 5, 9, 3, 2.35, 7.05},
                    PowerUpCase{"onlyOneCounts", 2, 0.5, 0, 0, 4, 8, 10, 1, 5}),
    nameFrom(&PowerUpCase::name));

}  // namespace
}  // namespace hop::test
