// The five map scenes as built: heights per map and display, sprites per map, the playing
// field, the view at the start and the parallax layers' cover of the horizon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/tolerance.hpp"
#include "game/core/map_ends.hpp"
#include "game/core/map_layouts.hpp"
#include "game/core/map_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

// The design's heights: hills, background, ground, high ground, high platform, cloud,
// cave door, cave top, cave bottom.
struct Heights {
  double hills, background, ground, high, platform, cloud, door, top, bottom;
};
constexpr Heights kHeights[5] = {{80, 55, 80, 142, 200, 320, 75, 231, 30},
                                 {-300, 80, 80, 149, 200, 320, 75, -500, 30},
                                 {50, 80, 80, 149, 200, 320, -200, -500, 78},
                                 {40, 40, 80, 134, 200, 320, -200, -500, 78},
                                 {80, -300, 80, 149, 200, 320, 75, 231, 30}};

struct Display {
  double w, h, screenHeight;
  const char* name = "";
};

class LayoutHeights : public testing::TestWithParam<std::tuple<int, Display>> {};

TEST_P(LayoutHeights, EveryPieceStandsAtItsHeightAboveTheScreensBottom) {
  const auto [map, display] = GetParam();
  MapRun run(map, display.w, display.h);
  run.step();
  const Heights& h = kHeights[map];
  const double sh = display.screenHeight;
  ASSERT_EQ(run.gs().screen_height, sh);
  const std::vector<std::pair<std::string, double>> expected{{"ground", h.ground},
                                                             {"groundGrass", h.ground},
                                                             {"ground2", h.platform},
                                                             {"highWall", h.high},
                                                             {"highWall2", h.high},
                                                             {"hills1", h.hills},
                                                             {"hills5", h.hills},
                                                             {"backgroundCliff1", h.background},
                                                             {"backgroundCliff7", h.background},
                                                             {"clouds", h.cloud},
                                                             {"clouds2", h.cloud},
                                                             {"end1", h.top},
                                                             {"end1Right", h.top},
                                                             {"end2", h.bottom},
                                                             {"end2Right", h.bottom},
                                                             {"end3", h.door},
                                                             {"end3Right", h.door}};
  for (const auto& [kind, height] : expected) {
    for (engine::Entity* e : run.ofKind(kind)) {
      EXPECT_DOUBLE_EQ(e->y, sh - height) << kind << " on map " << map;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMapBothShapes, LayoutHeights,
                         testing::Combine(testing::Range(0, 5),
                                          testing::Values(Display{1920, 1080, 337.5, "wide"},
                                                          Display{768, 1024, 450, "tall"})),
                         [](const auto& named) {
                           return testName("map" + std::to_string(std::get<0>(named.param)) + "_" +
                                           std::get<1>(named.param).name);
                         });

std::string spriteOf(const engine::Entity& e) {
  return art::SpriteCatalog::instance().info(e.sprite).name;
}

TEST(MapScenes, PiecesShowTheirMapsSpritesOrKeepThePlacedOne) {
  struct Case {
    int map;
    const char* kind;
    const char* sprite;
  };
  const Case cases[] = {
      {0, "ground", "spr_wall"},
      {1, "ground", "spr_grass"},
      {3, "ground", "spr_cityGround"},
      {4, "ground", "spr_volcanoeGround"},
      {0, "ground2", "spr_highwall2"},
      {2, "ground2", "spr_highTowerCountry"},
      {4, "ground2", "spr_highTowerDark"},
      {1, "highWall", "spr_highGrassWide"},
      {3, "highWall", "spr_cityHighWide"},
      {0, "highWall2", "spr_highwall2Norm"},
      {4, "highWall2", "spr_volcanoeHighThin"},
      {3, "hills2", "spr_backcity"},
      {4, "hills4", "spr_vol4"},
      {1, "hills3", "spr_hills3"},  // as placed: the Forest names no hills
      {0, "backgroundCliff5", "spr_cliff1"},
      {2, "backgroundCliff4", "spr_house1"},
      {3, "backgroundCliff6", "spr_city1"},
      {1, "backgroundCliff2", "spr_backgroundTrees"},
      {0, "end1", "spr_end1"},  // as placed
      {4, "end1Right", "spr_end1RightVol"},
      {1, "end2", "spr_treeEndLargeLeft"},
      {3, "end2Right", "spr_endWallL"},
      {1, "end3Right", "spr_treeEndSmallLeftR"},
      {2, "end3", "spr_end3"},  // as placed, below the screen
      {4, "clouds", "spr_cloudSmoke"},
  };
  for (const Case& c : cases) {
    MapRun run(c.map);
    run.step();
    const auto pieces = run.ofKind(c.kind);
    ASSERT_FALSE(pieces.empty()) << c.kind << " on map " << c.map;
    for (engine::Entity* e : pieces) {
      EXPECT_EQ(spriteOf(*e), c.sprite) << c.kind << " on map " << c.map;
    }
  }
}

TEST(MapScenes, EachMapHasItsFieldBoundsAndStartsTheViewOnTheSpartan) {
  for (int m = 0; m < 5; ++m) {
    for (const Display d : {Display{1920, 1080, 337.5}, Display{1024, 768, 450}}) {
      MapRun run(m, d.w, d.h);
      run.step();
      SCOPED_TRACE("map " + std::to_string(m));
      ASSERT_EQ(run.ofKind("end3").size(), 1u);
      ASSERT_EQ(run.ofKind("end3Right").size(), 1u);
      const game::FieldBounds b = game::fieldBounds(run.world());
      ASSERT_TRUE(b.found);
      const double width = b.right - b.left;
      EXPECT_GE(width, 3.5 * 600);
      EXPECT_LE(width, 4.5 * 600);
      const double start = game::mapLayout(m).spartanStartX;
      EXPECT_LT(std::abs(start - (b.left + b.right) / 2), width / 10);
      // The camera at rest: feet 100 above the view's bottom, 60 behind its centre.
      const engine::View& v = run.world().view();
      EXPECT_DOUBLE_EQ(v.x, start + 60 - 300);
      EXPECT_DOUBLE_EQ(v.y + v.h - 100, d.screenHeight - 80 + 1);
      EXPECT_DOUBLE_EQ(v.h, d.screenHeight);
    }
  }
}

// Raised blocks and platforms by kind and left edge.
std::set<std::pair<std::string, double>> obstacles(MapRun& run) {
  std::set<std::pair<std::string, double>> out;
  for (const char* kind : {"highWall", "highWall2", "ground2"}) {
    for (engine::Entity* e : run.ofKind(kind)) out.insert({kind, e->x});
  }
  return out;
}

TEST(MapScenes, EveryMapPlaysOnItsOwnGround) {
  std::vector<std::set<std::pair<std::string, double>>> all;
  for (int m = 0; m < 5; ++m) {
    MapRun run(m);
    run.step();
    const auto o = obstacles(run);
    EXPECT_FALSE(run.ofKind("ground2").empty()) << "map " << m;
    EXPECT_GE(run.ofKind("highWall").size() + run.ofKind("highWall2").size(), 2u);
    for (const auto& earlier : all) EXPECT_NE(o, earlier) << "map " << m;
    // Nothing stands where the Spartan starts, and everything stands inside the field.
    const double start = game::mapLayout(m).spartanStartX;
    const game::FieldBounds b = game::fieldBounds(run.world());
    engine::Rect box;
    for (const char* kind : {"highWall", "highWall2"}) {
      for (engine::Entity* e : run.ofKind(kind)) {
        ASSERT_TRUE(run.world().boxOf(*e, box));
        EXPECT_TRUE(box.right < start - 60 || box.left > start + 60) << kind << " map " << m;
        EXPECT_TRUE(box.left > b.left && box.right < b.right) << kind << " map " << m;
      }
    }
    all.push_back(o);
  }
}

// The screen span a piece covers once shifted by `shift`.
std::pair<double, double> spanOf(const engine::Entity& e, double shift) {
  const art::SpriteInfo& info = art::SpriteCatalog::instance().info(e.sprite);
  const double left = e.x + shift - info.originX;
  return {left, left + info.width};
}

// Whether the pieces, each shifted by `fraction` of the Spartan's travel from the start,
// cover the whole view everywhere he can stand, facing either way.
bool coversEveryView(const std::vector<engine::Entity*>& pieces, double fraction, double start,
                     const game::FieldBounds& b, double& gapAt) {
  for (double p = b.left; p <= b.right; p += 5) {
    for (const double lead : {60.0, -60.0}) {
      const double viewLeft = p + lead - 300;
      std::vector<std::pair<double, double>> spans;
      for (engine::Entity* e : pieces) spans.push_back(spanOf(*e, fraction * (p - start)));
      std::sort(spans.begin(), spans.end());
      double reach = viewLeft;
      for (const auto& [l, r] : spans) {
        if (engine::above(l, reach)) break;
        reach = std::max(reach, r);
      }
      if (engine::below(reach, viewLeft + 600)) {
        gapAt = p;
        return false;
      }
    }
  }
  return true;
}

TEST(MapScenes, TheHorizonLayerCoversTheViewWhereverTheSpartanGoes) {
  struct Case {
    int map;
    const char* family;  // hills1-5 scroll at 0.6 of his steps, background pieces at 0.5
    double fraction;
  };
  // Map 2's houses and map 3's blocks stand apart in front of hills that do cover.
  const Case cases[] = {{0, "hills", 0.6}, {0, "backgroundCliff", 0.5}, {1, "backgroundCliff", 0.5},
                        {2, "hills", 0.6}, {3, "hills", 0.6},           {4, "hills", 0.6}};
  for (const Case& c : cases) {
    MapRun run(c.map);
    run.step();
    std::vector<engine::Entity*> pieces;
    for (const auto& e : run.world().entities()) {
      if (e->kindName().starts_with(c.family)) pieces.push_back(e.get());
    }
    ASSERT_GE(pieces.size(), 5u);
    double gapAt = 0;
    EXPECT_TRUE(coversEveryView(pieces, c.fraction, game::mapLayout(c.map).spartanStartX,
                                game::fieldBounds(run.world()), gapAt))
        << c.family << " on map " << c.map << " leave a gap with the Spartan at " << gapAt;
  }
}

// Enemies and bosses drop in up to 1.5 screen widths beside the Spartan, who may stand at a map
// end: the floor (ground and its sills) must lie under every such point, or what drops there
// falls for ever and a boss never comes down to fight.
TEST(MapFloor, ReachesOneAndAHalfScreenWidthsBeyondEachMapEnd) {
  for (int map = 0; map < game::kMapCount; ++map) {
    MapRun run(map);
    run.step();
    const game::FieldBounds b = game::fieldBounds(run.world());
    ASSERT_TRUE(b.found);
    const double reach = 1.5 * run.gs().screen_width + 60;  // and a body's half width
    std::vector<std::pair<double, double>> spans;
    for (const char* kind : {"ground", "ground3"}) {
      for (engine::Entity* e : run.ofKind(kind)) {
        engine::Rect box;
        ASSERT_TRUE(run.world().boxOf(*e, box));
        spans.emplace_back(box.left, box.right);
      }
    }
    std::sort(spans.begin(), spans.end());
    double coveredTo = b.left - reach;
    for (const auto& [left, right] : spans) {
      if (left <= coveredTo) coveredTo = std::max(coveredTo, right);
    }
    EXPECT_GE(coveredTo, b.right + reach) << "map " << map << " floor has a gap or ends short";
    EXPECT_LE(spans.front().first, b.left - reach) << "map " << map;
  }
}

}  // namespace
}  // namespace hop::test
