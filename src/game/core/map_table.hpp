#pragma once
// The five maps: title, music, boss, the nine layout heights and the sky colour of each.
#include <string_view>

#include "game/core/game_state.hpp"
#include "platform/renderer.hpp"

namespace hop::game {

inline constexpr int kMapCount = 5;
inline constexpr double kCloudSpeed = 0.5;

// Heights in world units above the bottom of the virtual screen; negative ones sit below it.
struct MapHeights {
  double backHillsY, backGroundY, groundY, highGroundY, highGround2Y, cloudY, caveDoorY, caveTopY,
      caveBottomY;
};

struct MapInfo {
  std::string_view title;
  std::string_view music;
  std::string_view boss;  // the boss kind the spawn director brings
  MapHeights heights;
  platform::Color sky;  // the colour behind every layer
};

// The map's row; an out-of-range number gives map 0.
const MapInfo& mapInfo(int map);

// A map number read from a saved file or a command line: whole numbers 0 to 4 as they are,
// anything else (out of range, fractional, not a number) is map 0.
int validMap(double value);

// Copies the nine heights into the game-wide layout values.
void setLayoutHeights(GameState& s, const MapHeights& h);

// Where a piece placed by `height` stands: the screen's bottom minus the height.
double heightToY(const GameState& s, double height);

}  // namespace hop::game
