/*
 * Inspects the draw calls of the last frame to see where the power-up icons, health meter and coin
 * counter appear, and how a change makes them flash. Power-ups are saved before the scene is
 * built, whereas coins and health are changed in the running scene and show after the next step.
 * The fade tests read the alpha fields along with the draw calls, so the stored value and the
 * picture are checked against each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

// Gives the first draw of this sprite in the last frame, or null if it was not drawn. The pointer
// leads into the renderer's own list, so use it before stepping again.
const platform::DrawCall* spriteCall(PlayerRun& r, const char* name) {
  const art::SpriteId id = art::SpriteCatalog::instance().find(name);
  for (const auto& c : r.run.renderer.calls()) {
    if (c.kind == platform::DrawKind::sprite && c.sprite == id) return &c;
  }
  return nullptr;
}

struct IconCase {
  const char* name;
  bool agility, attackSpeed, attackDamage;
  std::vector<std::pair<const char*, double>> slots;  // icon and its x from the right edge
};

class PowerUpIcons : public testing::TestWithParam<IconCase> {};

TEST_P(PowerUpIcons, PackedFromTheRightDamageSpeedAgility) {
  const IconCase& c = GetParam();
  PlayerRun r(0);
  r.run.save("powerUp.ini", "power", "purchase150", c.agility);
  r.run.save("powerUp.ini", "power", "purchase200", c.attackSpeed);
  r.run.save("powerUp.ini", "power", "purchase250", c.attackDamage);
  r.settle();
  int drawn = 0;
  // Counts all three icons, because the loop over the slots would not notice one that should be
  // absent.
  for (const char* icon : {"spr_agilityIcon", "spr_attSpeedIcon", "spr_attDamageIcon"}) {
    drawn += spriteCall(r, icon) != nullptr;
  }
  EXPECT_EQ(drawn, static_cast<int>(c.slots.size()));
  for (const auto& [icon, fromRight] : c.slots) {
    const platform::DrawCall* call = spriteCall(r, icon);
    ASSERT_NE(call, nullptr) << icon;
    EXPECT_EQ(call->x, 600 - fromRight) << icon;
    EXPECT_EQ(call->y, 88) << icon;
  }
}

// An icon's place depends on how many stand to its right: agility sits at 32 when alone, at 77
// beside one other and at 124 beside two. The gaps are 45 and 47, so the slots are not evenly
// spaced.
INSTANTIATE_TEST_SUITE_P(
    Spartan, PowerUpIcons,
    testing::Values(
        IconCase{"none", false, false, false, {}},
        IconCase{"agilityAlone", true, false, false, {{"spr_agilityIcon", 32}}},
        IconCase{"speedAndAgility",
                 true,
                 true,
                 false,
                 {{"spr_attSpeedIcon", 32}, {"spr_agilityIcon", 77}}},
        IconCase{"all",
                 true,
                 true,
                 true,
                 {{"spr_attDamageIcon", 32}, {"spr_attSpeedIcon", 77}, {"spr_agilityIcon", 124}}}),
    nameFrom(&IconCase::name));

TEST(Counters, HealthMeterAndCoinCounterWhereTheyBelong) {
  PlayerRun r(0);
  r.settle();
  r.gs().coinBank = 17;
  r.step();
  const platform::DrawCall* plate = spriteCall(r, "spr_healthBar");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->x, 36);
  EXPECT_EQ(plate->y, 30);
  const auto bars = r.run.renderer.callsOf(platform::DrawKind::bar);
  ASSERT_EQ(bars.size(), 1u);
  // The bar runs from 64 to 206, a width of 142, and reaches 7 above and below the plate's y of
  // 30.
  EXPECT_EQ(bars[0].x, 36 + 28);
  EXPECT_EQ(bars[0].x2, 36 + 170);
  EXPECT_EQ(bars[0].y, 23);
  EXPECT_EQ(bars[0].y2, 37);
  EXPECT_EQ(bars[0].fraction, 1);
  EXPECT_EQ(bars[0].color, (platform::Color{183, 0, 0}));
  EXPECT_EQ(bars[0].back, (platform::Color{0, 0, 0}));
  const platform::DrawCall* coins = r.run.renderer.findText("17");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->x, 540 - 7);
  EXPECT_EQ(coins->y, 19);
  // Right alignment fixes the last digit's place, so a longer number grows to the left.
  EXPECT_EQ(coins->align, platform::HAlign::right);
  EXPECT_EQ(coins->font, art::Font::counter);
  const platform::DrawCall* counter = spriteCall(r, "spr_menuCoinCount");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->x, 540 - 22);
  EXPECT_EQ(counter->y, 35);
}

// A change flashes the counter at full and fades it by 0.05 a frame: gone 20 frames later.
TEST(Counters, EveryChangeFlashesAndFadesOver20Frames) {
  PlayerRun r(0);
  // Leaves time for both flashes to be at 0, so that the next one can only come from the change
  // made here.
  r.until(40);
  ASSERT_EQ(r.f("healthAlpha"), 0);
  ASSERT_EQ(r.f("alphaCoin"), 0);
  r.gs().coinBank += 1;
  r.step();
  // The flash is set to full and faded once within the same frame, so 1 is never seen from
  // outside.
  EXPECT_NEAR(r.f("alphaCoin"), 0.95, 1e-9);
  const platform::DrawCall* flash = spriteCall(r, "spr_coinFlash");
  ASSERT_NE(flash, nullptr);
  EXPECT_NEAR(flash->alpha, 0.95, 1e-9);
  EXPECT_EQ(r.f("healthAlpha"), 0);
  // 18 more fades take 0.95 down to 0.05, and the step after that reaches 0.
  r.until(r.frame() + 18);
  EXPECT_NEAR(r.f("alphaCoin"), 0.05, 1e-9);
  r.step();
  EXPECT_EQ(r.f("alphaCoin"), 0);
  r.step();
  EXPECT_EQ(spriteCall(r, "spr_coinFlash"), nullptr);

  r.p().takeHit({5, 3, game::Side::left, game::Turn::keep});
  r.step();
  EXPECT_NEAR(r.f("healthAlpha"), 0.95, 1e-9);
  // The hit of 5 leaves 45 of 50, a fraction of 0.9, so the bright copy is 142 * 0.9 = 127.8 wide.
  EXPECT_EQ(r.f("healthAfter"), 45);
  // The bright copy over the meter, as far as the health reaches.
  bool bright = false;
  for (const auto& c : r.run.renderer.callsOf(platform::DrawKind::rect)) {
    if (c.color == platform::Color{255, 152, 152}) {
      bright = true;
      EXPECT_NEAR(c.x2 - c.x, 142 * 0.9, 1e-9);
      EXPECT_NEAR(c.alpha, 0.95, 1e-9);
    }
  }
  // Without this the loop would pass even if no bright rectangle had been drawn.
  EXPECT_TRUE(bright);
  EXPECT_NEAR(r.run.renderer.callsOf(platform::DrawKind::bar).at(0).fraction, 0.9, 1e-9);
}

}  // namespace
}  // namespace hop::test
