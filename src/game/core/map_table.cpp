/*
 * Keeps one constant row per map and answers lookups into it. A map number from outside goes
 * through validMap to become a usable index, mapInfo returns its row, and setLayoutHeights copies
 * that row's heights into GameState, from where heightToY turns a height into a y position.
 */
#include "game/core/map_table.hpp"

#include <array>
#include <cmath>

namespace hop::game {

namespace {

constexpr std::array<MapInfo, kMapCount> kMaps{{
    {"Shoreline",
     "mapMusic1",
     "rockMonster",
     {80, 55, 80, 142, 200, 320, 75, 231, 30},
     {150, 205, 240}},
    {"Forest",
     "mapMusic3",
     "bossCyclops",
     {-300, 80, 80, 149, 200, 320, 75, -500, 30},
     {176, 214, 196}},
    {"Countryside",
     "mapMusic2",
     "bossMinator",
     {50, 80, 80, 149, 200, 320, -200, -500, 78},
     {184, 222, 247}},
    {"City", "mapMusic1", "bossLion", {40, 40, 80, 134, 200, 320, -200, -500, 78}, {238, 196, 156}},
    {"Volcano",
     "mapMusic2",
     "volMonster",
     {80, -300, 80, 149, 200, 320, 75, 231, 30},
     {96, 44, 40}},
}};

}  // namespace

const MapInfo& mapInfo(int map) {
  return kMaps[map >= 0 && map < kMapCount ? static_cast<std::size_t>(map) : 0];
}

int validMap(double value) {
  // These checks come before the cast because converting NaN or an out-of-range double to int is
  // undefined. 3 stays 3, while 2.5, -1 and 5 give 0.
  if (!std::isfinite(value) || value != std::floor(value)) return 0;
  if (value < 0 || value >= kMapCount) return 0;
  return static_cast<int>(value);
}

void setLayoutHeights(GameState& s, const MapHeights& h) {
  s.backHillsY = h.backHillsY;
  s.backGroundY = h.backGroundY;
  s.groundY = h.groundY;
  s.highGroundY = h.highGroundY;
  s.highGround2Y = h.highGround2Y;
  s.cloudY = h.cloudY;
  s.caveDoorY = h.caveDoorY;
  s.caveTopY = h.caveTopY;
  s.caveBottomY = h.caveBottomY;
}

double heightToY(const GameState& s, double height) {
  // y grows downward, so a height of -300 lands 300 units below the screen's bottom.
  return s.screen_height - height;
}

}  // namespace hop::game
