#include "game/core/map_layouts.hpp"

#include "game/core/map_table.hpp"

// Each arena is about four screen widths (the ends at -1200 and 1200) with the Spartan
// starting near x 0. A layer shifted by a fraction f of his steps sweeps (1 - f) x 2400 units
// past a 600-wide view that leads or trails him by 60, so the hills (f 0.6) must cover about
// 0.6 x start +- 840 and the background pieces (f 0.5) 0.5 x start +- 960; the rows below do.
namespace hop::game {

namespace {

constexpr MapEndPlaces kEnds{-1250, 1250, -1310, 1310, -1200, 1200};

// The floor strips (2400 wide) cover the arena and what the view shows past its ends; the
// left strip overlaps the right one by a unit so no gap of background shows where they meet
// at scales that are not whole pixels. The ground3 sills (300 wide) sit under the end doors.
constexpr std::array kPlainFloor{
    FloorPlace{FloorKind::ground, -2399}, FloorPlace{FloorKind::ground, 0},
    FloorPlace{FloorKind::ground3, -1350, 80}, FloorPlace{FloorKind::ground3, 1050, 80}};
constexpr std::array kForestFloor{
    FloorPlace{FloorKind::ground, -2399},      FloorPlace{FloorKind::ground, 0},
    FloorPlace{FloorKind::groundGrass, -1199}, FloorPlace{FloorKind::groundGrass, 0},
    FloorPlace{FloorKind::ground3, -1350, 80}, FloorPlace{FloorKind::ground3, 1050, 80}};
constexpr std::array kCountryFloor{
    FloorPlace{FloorKind::ground, -2399}, FloorPlace{FloorKind::ground, 0},
    FloorPlace{FloorKind::groundGrass, -600}, FloorPlace{FloorKind::ground3, -1350, 80},
    FloorPlace{FloorKind::ground3, 1050, 80}};

// Shoreline: a wide rock on the left, the watchtower platform and a narrow rock on the right.
constexpr std::array kShoreBlocks{BlockPlace{BlockKind::wide, -700},
                                  BlockPlace{BlockKind::narrow, 800}};
constexpr std::array kShorePlatforms{380.0};
// Forest: stumps on both sides of a low wood, a tree platform left of the start.
constexpr std::array kForestBlocks{BlockPlace{BlockKind::narrow, -850},
                                   BlockPlace{BlockKind::narrow, 250},
                                   BlockPlace{BlockKind::wide, 650}};
constexpr std::array kForestPlatforms{-450.0};
// Countryside: two barn platforms far apart with banks between them.
constexpr std::array kCountryBlocks{BlockPlace{BlockKind::wide, -350},
                                    BlockPlace{BlockKind::narrow, 1000}};
constexpr std::array kCountryPlatforms{-950.0, 600.0};
// City: walls and two rooftops, the busiest map.
constexpr std::array kCityBlocks{BlockPlace{BlockKind::wide, -1000},
                                 BlockPlace{BlockKind::narrow, -500},
                                 BlockPlace{BlockKind::wide, 400}};
constexpr std::array kCityPlatforms{-320.0, 800.0};
// Volcano: broken ground of narrow rocks, one wide shelf, two towers.
constexpr std::array kVolcanoBlocks{BlockPlace{BlockKind::narrow, -800},
                                    BlockPlace{BlockKind::wide, 300},
                                    BlockPlace{BlockKind::narrow, 700}};
constexpr std::array kVolcanoPlatforms{-450.0, 880.0};

constexpr std::array kShoreCliff8{PiecePlace{840, "spr_cliff3", 55}};
constexpr std::array kCountryHouse8{PiecePlace{895, "spr_house2", 80}};
constexpr std::array kCityBlock8{PiecePlace{875, "spr_city2", 40}};
constexpr std::span<const PiecePlace> kNoPiece{};

constexpr std::array<MapLayout, kMapCount> kLayouts{{
    // 0 Shoreline
    {0,
     kEnds,
     kPlainFloor,
     kShoreBlocks,
     kShorePlatforms,
     {{{-690, "spr_hills1"},
       {-345, "spr_hills2"},
       {0, "spr_hills3"},
       {345, "spr_hills4"},
       {690, "spr_hills5"}}},
     {{{-840, "spr_cliff1"},
       {-600, "spr_cliff2"},
       {-360, "spr_cliff3"},
       {-120, "spr_cliff4"},
       {120, "spr_cliff1"},
       {360, "spr_cliff2"},
       {600, "spr_cliff2"}}},
     kShoreCliff8,
     {{{-300, "spr_cloud1"},
       {700, "spr_cloud2"},
       {-760, "spr_cloud3", 290},
       {-220, "spr_cloud2", 265},
       {320, "spr_cloud1", 300},
       {820, "spr_cloud3", 275}}}},
    // 1 Forest: the hills sit below the screen; the tree line is the horizon.
    {-60,
     kEnds,
     kForestFloor,
     kForestBlocks,
     kForestPlatforms,
     {{{-726, "spr_hills1"},
       {-381, "spr_hills2"},
       {-36, "spr_hills3"},
       {309, "spr_hills4"},
       {654, "spr_hills5"}}},
     {{{-900, "spr_backgroundTrees"},
       {-610, "spr_backgroundTrees"},
       {-320, "spr_backgroundTrees"},
       {-30, "spr_backgroundTrees"},
       {260, "spr_backgroundTrees"},
       {550, "spr_backgroundTrees"},
       {840, "spr_backgroundTrees"}}},
     kNoPiece,
     {{{-500, "spr_cloud2"},
       {500, "spr_cloud1"},
       {-800, "spr_cloud1", 300},
       {-300, "spr_cloud3", 280},
       {200, "spr_cloud2", 295},
       {760, "spr_cloud3", 270}}}},
    // 2 Countryside: houses scattered in front of the hills.
    {40,
     kEnds,
     kCountryFloor,
     kCountryBlocks,
     kCountryPlatforms,
     {{{-666, "spr_hills1"},
       {-321, "spr_hills2"},
       {24, "spr_hills3"},
       {369, "spr_hills4"},
       {714, "spr_hills5"}}},
     {{{-855, "spr_house1"},
       {-605, "spr_house2"},
       {-355, "spr_house3"},
       {-105, "spr_house1"},
       {145, "spr_house2"},
       {395, "spr_house3"},
       {645, "spr_house3"}}},
     kCountryHouse8,
     {{{-200, "spr_cloud1"},
       {900, "spr_cloud3"},
       {-700, "spr_cloud2", 285},
       {-150, "spr_cloud1", 300},
       {350, "spr_cloud3", 270},
       {800, "spr_cloud2", 290}}}},
    // 3 City: a skyline of blocks over distant rooftops.
    {0,
     kEnds,
     kPlainFloor,
     kCityBlocks,
     kCityPlatforms,
     {{{-720, "spr_backcity"},
       {-360, "spr_backcity"},
       {0, "spr_backcity"},
       {360, "spr_backcity"},
       {720, "spr_backcity"}}},
     {{{-875, "spr_city1"},
       {-625, "spr_city2"},
       {-375, "spr_city3"},
       {-125, "spr_city4"},
       {125, "spr_city5"},
       {375, "spr_city1"},
       {625, "spr_city3"}}},
     kCityBlock8,
     {{{-400, "spr_cloud3"},
       {600, "spr_cloud1"},
       {-750, "spr_cloud2", 305},
       {-250, "spr_cloud1", 290},
       {300, "spr_cloud2", 310},
       {780, "spr_cloud3", 295}}}},
    // 4 Volcano: the background pieces sit below the screen; smoke instead of clouds.
    {20,
     kEnds,
     kPlainFloor,
     kVolcanoBlocks,
     kVolcanoPlatforms,
     {{{-688, "spr_vol1"},
       {-338, "spr_vol2"},
       {12, "spr_vol3"},
       {362, "spr_vol4"},
       {712, "spr_vol5"}}},
     {{{-900, "spr_cliff1"},
       {-600, "spr_cliff2"},
       {-300, "spr_cliff3"},
       {0, "spr_cliff4"},
       {300, "spr_cliff1"},
       {600, "spr_cliff2"},
       {900, "spr_cliff3"}}},
     kNoPiece,
     {{{-350, "spr_cloudSmoke"},
       {650, "spr_cloudSmoke"},
       {-780, "spr_cloudSmoke", 295},
       {-200, "spr_cloudSmoke", 275},
       {330, "spr_cloudSmoke", 300},
       {790, "spr_cloudSmoke", 280}}}},
}};

}  // namespace

const MapLayout& mapLayout(int map) {
  return kLayouts[map >= 0 && map < kMapCount ? static_cast<std::size_t>(map) : 0];
}

}  // namespace hop::game
