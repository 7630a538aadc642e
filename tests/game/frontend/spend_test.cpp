// What a spend looks like: the pressed button shows its dark sprite in the press frame, the
// coin counter shows the new balance in the release frame, and a refusal sounds and shakes
// the price for a moment in the drawing only.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "art/sprites.hpp"
#include "game/frontend/menu_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

// The first sprite drawn this picture of one of `names`, or nullptr.
const platform::DrawCall* drawnSprite(const MenuRun& run, std::string_view name) {
  const art::SpriteId id = art::SpriteCatalog::instance().find(name);
  for (const platform::DrawCall& c : run.renderer.calls()) {
    if (c.kind == platform::DrawKind::sprite && c.sprite == id) return &c;
  }
  return nullptr;
}

struct SpendCase {
  std::string label;
  double coins;
  std::function<void(MenuRun&)> reach;
  Spot spot;
  std::string_view normal, dark;
  std::string before, after;  // the counter in the press frame and in the release frame
};

class Spend : public testing::TestWithParam<SpendCase> {};

TEST_P(Spend, DarkInThePressFrameTheNewBalanceInTheReleaseFrame) {
  const SpendCase& c = GetParam();
  MenuRun run;
  run.save("coinBank.ini", "coin", "bank", c.coins);
  c.reach(run);
  run.press(c.spot);
  EXPECT_NE(drawnSprite(run, c.dark), nullptr);
  EXPECT_EQ(drawnSprite(run, c.normal), nullptr);
  EXPECT_NE(run.renderer.findText(c.before), nullptr);
  run.release(c.spot);
  EXPECT_NE(run.renderer.findText(c.after), nullptr);
  EXPECT_EQ(run.renderer.findText(c.before), nullptr);
}

void toLockedSpartan(MenuRun& r) {
  r.toCharacterSelect();
  r.tap(spot::rightArrow);
  r.steps(2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Spend,
    testing::Values(SpendCase{"unlock", 350, toLockedSpartan, spot::select, "spr_unlockBtn",
                              "spr_unlockBtnDark", "350", "50"},
                    SpendCase{"power_up", 100, [](MenuRun& r) { r.toShop(); }, spot::buy150,
                              "spr_buyPower150", "spr_buyPower150Dark", "100", "75"}),
    nameFrom(&SpendCase::label));

struct RefusalCase {
  std::string label;
  std::function<void(MenuRun&)> reach;
  Spot spot;
  std::string_view sprite;  // the button, when its price is painted on it
  std::string_view price;   // the price's text, when it is drawn beside the button
  double restX;
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

double priceX(const MenuRun& run, const RefusalCase& c) {
  if (!c.price.empty()) {
    const platform::DrawCall* t = run.renderer.findText(c.price);
    return t ? t->x : NAN;
  }
  const platform::DrawCall* s = drawnSprite(run, c.sprite);
  return s ? s->x : NAN;
}

TEST_P(Refusal, SoundsAndShakesThePriceWhileTheButtonStaysPut) {
  const RefusalCase& c = GetParam();
  MenuRun run;
  run.save("coinBank.ini", "coin", "bank", 20);
  c.reach(run);
  ASSERT_NEAR(priceX(run, c), c.restX, 1e-9);
  const double entityX = run.first("menuCoinCount").x;
  run.press(c.spot);
  EXPECT_EQ(run.plays("snd_cantSelect"), 1);
  run.release(c.spot);
  double widest = 0;
  for (int i = 0; i < 12; ++i) {
    widest = std::max(widest, std::abs(priceX(run, c) - c.restX));
    run.step();
  }
  EXPECT_GE(widest, 2);
  run.steps(4);
  EXPECT_NEAR(priceX(run, c), c.restX, 1e-9);
  EXPECT_EQ(run.first("menuCoinCount").x, entityX);
  EXPECT_EQ(run.gs().coinBank, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    testing::Values(RefusalCase{"unlock", toLockedSpartan, spot::select, "", "300", spot::kCx - 10},
                    RefusalCase{"power_up", [](MenuRun& r) { r.toShop(); }, spot::buy150,
                                "spr_buyPower150", "", spot::kCx + 35}),
    nameFrom(&RefusalCase::label));

}  // namespace
}  // namespace hop::test
