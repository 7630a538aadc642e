// Every menu screen made for a phone, on a 16:9, a 4:3 and an 844 x 390 display: each touch
// area (the sprite's box grown by its press distance) is at least 34 units each way (48 px on
// that phone) and lies wholly on the screen, no text is under 10 units high, a pressed button's
// sprite is clearly darker, and offsets from the centre shrink only on a screen less high than
// 16:9.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "art/fonts.hpp"
#include "art/sprites.hpp"
#include "game/frontend/menu_run.hpp"
#include "game/ui/menu_button.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

struct Display {
  double w, h;
};

Spot at(MenuRun& run, std::string_view kind) {
  const auto& w = dynamic_cast<const game::ui::Widget&>(run.first(kind));
  return {w.screenX(), w.screenY()};
}

// Taps it and runs into the first frame the next screen takes presses.
void tapKind(MenuRun& run, std::string_view kind) {
  run.tapAndWait(at(run, kind));
  run.step();
}

struct ScreenCase {
  std::string label;
  std::function<void(MenuRun&)> reach;  // from a fresh menu to the screen taking presses
};

void toTitle(MenuRun& r) {
  r.runThrough(22);
}
void toCharacters(MenuRun& r) {
  toTitle(r);
  tapKind(r, "startBtn");
}
void toLockedCharacter(MenuRun& r) {
  toCharacters(r);
  r.tap(at(r, "rightButton"));
  r.steps(2);
}
void toMaps(MenuRun& r) {
  toCharacters(r);
  tapKind(r, "select");
}
void toShop(MenuRun& r) {
  toMaps(r);
  tapKind(r, "selectMap");
}
void toOptions(MenuRun& r) {
  toTitle(r);
  tapKind(r, "optionsBtn");
  r.steps(5);  // the controls button fades by 0.1
}
void toRank(MenuRun& r) {
  toTitle(r);
  tapKind(r, "leaderboardBtn");
  r.steps(5);  // the leaderboard button fades by 0.1
}

const std::vector<ScreenCase>& screens() {
  static const std::vector<ScreenCase> all{{"title", toTitle},
                                           {"characters", toCharacters},
                                           {"locked_character", toLockedCharacter},
                                           {"maps", toMaps},
                                           {"shop", toShop},
                                           {"options", toOptions},
                                           {"rank", toRank}};
  return all;
}

struct LayoutCase {
  std::string label;
  Display display;
};

class PhoneLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(PhoneLayout, TouchAreasAreBigAndOnScreenAndTextIsReadable) {
  const Display d = GetParam().display;
  const art::SpriteCatalog& cat = art::SpriteCatalog::instance();
  for (const ScreenCase& s : screens()) {
    MenuRun run("menu", d.w, d.h);
    s.reach(run);
    const double sw = run.gs().screen_width, sh = run.gs().screen_height;
    int pressable = 0;
    for (const auto& e : run.world().entities()) {
      const auto* b = dynamic_cast<const game::ui::MenuButton*>(e.get());
      if (b == nullptr || b->removed() || !b->pressable()) continue;
      ++pressable;
      const art::Box box = cat.info(cat.find(b->look().sprite)).box;
      const double g = b->look().pressDistance;
      const double left = b->screenX() + box.left - g, right = b->screenX() + box.right + g;
      const double top = b->screenY() + box.top - g, bottom = b->screenY() + box.bottom + g;
      const std::string where = s.label + " " + std::string(b->kindName());
      EXPECT_GE(right - left, 34) << where;
      EXPECT_GE(bottom - top, 34) << where;
      EXPECT_GE(left, 0) << where;
      EXPECT_LE(right, sw) << where;
      EXPECT_GE(top, 0) << where;
      EXPECT_LE(bottom, sh) << where;
      EXPECT_TRUE(b->enabled()) << where << " is not pressable yet";
    }
    EXPECT_GT(pressable, 0) << s.label;
    int texts = 0;
    for (const platform::DrawCall& c : run.renderer.callsOf(platform::DrawKind::text)) {
      ++texts;
      EXPECT_GE(art::fontFace(c.font).size * c.yscale, 10) << s.label << " '" << c.text << "'";
    }
    if (s.label != "title") {
      EXPECT_GT(texts, 0) << s.label;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, PhoneLayout,
                         testing::Values(LayoutCase{"1920x1080", {1920, 1080}},
                                         LayoutCase{"1024x768", {1024, 768}},
                                         LayoutCase{"844x390", {844, 390}}),
                         nameFrom(&LayoutCase::label));

struct OffsetCase {
  std::string label;
  Display display;
  double scale;  // of offsets from the centre
};

class CentreOffsets : public testing::TestWithParam<OffsetCase> {};

// The select and begin buttons stand 135 below the centre at 16:9 and 4:3 and less on a wide
// phone; offsets from the edges (the back button, the coins) stay.
TEST_P(CentreOffsets, ShrinkOnlyOnAScreenLessHighThan16By9) {
  const OffsetCase& c = GetParam();
  MenuRun run("menu", c.display.w, c.display.h);
  toTitle(run);
  const double cy = run.gs().screen_height / 2;
  EXPECT_NEAR(at(run, "startBtn").y, cy + 110 * c.scale, 1e-9);
  EXPECT_NEAR(at(run, "title").y, cy - 100 * c.scale, 1e-9);
  tapKind(run, "startBtn");
  EXPECT_NEAR(at(run, "select").y, cy + 135 * c.scale, 1e-9);
  EXPECT_NEAR(at(run, "backButton").y, 25, 1e-9);
  EXPECT_NEAR(at(run, "menuCoinCount").y, 30, 1e-9);
  EXPECT_NEAR(at(run, "leftButton").y, cy, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Displays, CentreOffsets,
                         testing::Values(OffsetCase{"1920x1080", {1920, 1080}, 1},
                                         OffsetCase{"1024x768", {1024, 768}, 1},
                                         OffsetCase{
                                             "844x390", {844, 390}, 600.0 * 390 / 844 / 337.5}),
                         nameFrom(&OffsetCase::label));

// On the wide phone the begin button's area meets the agility power-up's: a press where they
// overlap is taken by one of them only.
TEST(OverlappingAreas, OnlyOneButtonTakesAPress) {
  MenuRun run("menu", 844, 390);
  toShop(run);
  const Spot agility = at(run, "buyPower150"), begin = at(run, "begin");
  const double agilityBottom = agility.y + 19 + 5, beginTop = begin.y - 18 - 5;
  ASSERT_LT(beginTop, agilityBottom);  // the fixture: they do overlap
  run.press({agility.x, (agilityBottom + beginTop) / 2});
  const double pressed = field(run.first("buyPower150"), "goR") + field(run.first("begin"), "goR");
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(run.plays("snd_buttonPressPause") + run.plays("snd_cantSelect"), 4);
}

// A pressed sprite must read as pressed at a glance: clearly darker than its normal one.
TEST(PressedSprites, AreClearlyDarker) {
  const art::SpriteCatalog& cat = art::SpriteCatalog::instance();
  auto lightness = [&](std::string_view name) {
    const art::Image img = cat.render(cat.find(name), 0, 2);
    double sum = 0, weight = 0;
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
      const double a = img.rgba[i + 3] / 255.0;
      sum += a * (0.2126 * img.rgba[i] + 0.7152 * img.rgba[i + 1] + 0.0722 * img.rgba[i + 2]);
      weight += a;
    }
    return weight > 0 ? sum / weight : 0;
  };
  std::vector<std::pair<std::string_view, std::string_view>> pairs;
  for (const ScreenCase& s : screens()) {
    MenuRun run;
    s.reach(run);
    for (const auto& e : run.world().entities()) {
      const auto* b = dynamic_cast<const game::ui::MenuButton*>(e.get());
      if (b && !b->removed() && b->pressable())
        pairs.emplace_back(b->look().sprite, b->look().darkSprite);
    }
  }
  ASSERT_FALSE(pairs.empty());
  for (const auto& [normal, dark] : pairs) {
    EXPECT_NE(normal, dark);
    EXPECT_LT(lightness(dark), 0.85 * lightness(normal)) << normal;
  }
}

}  // namespace
}  // namespace hop::test
