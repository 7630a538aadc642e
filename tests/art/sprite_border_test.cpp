// No sprite cuts its own drawing: every frame of every sprite, rendered, leaves its outermost
// pixels clear. Only art made to meet an edge may touch it: floor strips and platforms that
// butt against each other, backdrop pieces standing on the floor or the field's edge, and
// interface plates that fill their press area.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "art/sprites.hpp"
#include "test_names.hpp"

namespace hop::art {
namespace {

bool meetsAnEdgeByDesign(std::string_view n) {
  static const std::set<std::string_view> kNamed{
      "missing",        "spr_rope",       "spr_water",     "spr_spartanCliff",
      "spr_menuCliff1", "spr_menuCliff2", "spr_healthBar", "spr_menuCoinCount",
      "spr_coinFlash",  "spr_results",    "spr_cloudSmoke"};
  auto starts = [&](std::string_view p) { return n.substr(0, p.size()) == p; };
  const bool floorOrPlatform = starts("spr_wall") || starts("spr_grass") ||
                               starts("spr_cityGround") || starts("spr_volcanoeGround") ||
                               starts("spr_groundGrass") || starts("spr_ground3") ||
                               starts("spr_high") || starts("spr_countryGrass") ||
                               starts("spr_cityHigh") || starts("spr_volcanoeHigh");
  const bool backdrop = starts("spr_hills") || starts("spr_vol") || starts("spr_backcity") ||
                        starts("spr_cliff") || starts("spr_backgroundTrees") ||
                        starts("spr_house") || starts("spr_city") || starts("spr_end") ||
                        starts("spr_treeEnd");
  const bool plate =
      n.find("Btn") != std::string_view::npos || n.find("btn") != std::string_view::npos ||
      n.find("Icon") != std::string_view::npos || starts("spr_pause") || starts("spr_select") ||
      starts("spr_unlock") || starts("spr_begin") || starts("spr_start") || starts("spr_switch") ||
      starts("spr_buyPower") || starts("spr_globalRank") || starts("spr_equiped") ||
      starts("spr_leaderboards") || starts("spr_options");
  return kNamed.count(n) > 0 || floorOrPlatform || backdrop || plate;
}

// The first frame whose outermost pixels are not all clear, or -1.
int firstCutFrame(SpriteId id, double ppu) {
  const SpriteCatalog& catalog = SpriteCatalog::instance();
  for (int f = 0; f < catalog.info(id).frames; ++f) {
    const Image img = catalog.render(id, f, ppu);
    for (int x = 0; x < img.width; ++x) {
      if (img.at(x, 0)[3] || img.at(x, img.height - 1)[3]) return f;
    }
    for (int y = 0; y < img.height; ++y) {
      if (img.at(0, y)[3] || img.at(img.width - 1, y)[3]) return f;
    }
  }
  return -1;
}

class SpriteBorders : public ::testing::TestWithParam<int> {};
constexpr int kSlices = 8;

TEST_P(SpriteBorders, NoSpriteCutsItsOwnDrawing) {
  const SpriteCatalog& catalog = SpriteCatalog::instance();
  for (SpriteId id = GetParam(); id < catalog.count(); id += kSlices) {
    const std::string& name = catalog.info(id).name;
    if (meetsAnEdgeByDesign(name)) continue;
    const int cut = firstCutFrame(id, 2.0);
    EXPECT_EQ(cut, -1) << name << " touches its border in frame " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(Slices, SpriteBorders, ::testing::Range(0, kSlices),
                         test::numbered("slice"));

// Where the opaque pixels of a frame reach, in world units from the origin.
Box drawnExtent(SpriteId id, int frame, double ppu) {
  const SpriteCatalog& catalog = SpriteCatalog::instance();
  const SpriteInfo& s = catalog.info(id);
  const Image img = catalog.render(id, frame, ppu);
  int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (img.at(x, y)[3] > 128) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
  }
  return {x0 / ppu - s.originX, y0 / ppu - s.originY, (x1 + 1) / ppu - s.originX,
          (y1 + 1) / ppu - s.originY};
}

// A boss's box is where its rules act; its figure fills that box across and up, so what a
// player sees is what can be struck.
TEST(BossDrawings, FillTheirCollisionBoxesBothWays) {
  constexpr double kSlack = 8;  // world units a figure may fall short of a side
  const SpriteCatalog& catalog = SpriteCatalog::instance();
  for (const char* boss : {"rockMonster", "volMonster", "minotaur", "lion", "cyclops"}) {
    for (const char* anim : {"Hold", "Run", "Jump", "Fall"}) {
      const std::string name = std::string(boss) + anim;
      const SpriteId id = catalog.find(name);
      ASSERT_NE(id, kNoSprite) << name;
      const Box box = catalog.info(id).box;
      const Box drawn = drawnExtent(id, 0, 2.0);
      EXPECT_LE(drawn.left, box.left + kSlack) << name << " leaves its box's back empty";
      EXPECT_GE(drawn.right, box.right - kSlack) << name << " leaves its box's front empty";
      EXPECT_LE(drawn.top, box.top + kSlack) << name << " is shorter than its box";
    }
  }
}

}  // namespace
}  // namespace hop::art
