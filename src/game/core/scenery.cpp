/*
 * Places the layers behind the ground and moves the drifting clouds. Each constructor fixes the
 * depth and keeps the piece's number or height; onCreate then passes a height and a row of sprite
 * names to PlacedPiece::place. Hills, background pieces and drifting clouds take their height from
 * GameState, the others from the scene. Only drifting clouds do more afterwards, with a speed and
 * a repeating wrap check.
 */
#include "game/core/scenery.hpp"

#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/game.hpp"

namespace hop::game {

namespace {

// Per piece number, the sprite on each map; an empty name keeps the placed sprite.
constexpr std::array<MapSprites, 5> kHillSprites{{
    {"spr_hills1", "", "spr_hills1", "spr_backcity", "spr_vol1"},
    {"spr_hills2", "", "spr_hills2", "spr_backcity", "spr_vol2"},
    {"spr_hills3", "", "spr_hills3", "spr_backcity", "spr_vol3"},
    {"spr_hills4", "", "spr_hills4", "spr_backcity", "spr_vol4"},
    {"spr_hills5", "", "spr_hills5", "spr_backcity", "spr_vol5"},
}};

// Pieces 5 to 7 reuse sprites of the first four on the cliff map: piece 5 shows spr_cliff1, pieces
// 6 and 7 spr_cliff2.
constexpr std::array<MapSprites, 7> kBackgroundSprites{{
    {"spr_cliff1", "spr_backgroundTrees", "spr_house1", "spr_city1", ""},
    {"spr_cliff2", "spr_backgroundTrees", "spr_house2", "spr_city2", ""},
    {"spr_cliff3", "spr_backgroundTrees", "spr_house3", "spr_city3", ""},
    {"spr_cliff4", "spr_backgroundTrees", "spr_house1", "spr_city4", ""},
    {"spr_cliff1", "spr_backgroundTrees", "spr_house2", "spr_city5", ""},
    {"spr_cliff2", "spr_backgroundTrees", "spr_house3", "spr_city1", ""},
    {"spr_cliff2", "spr_backgroundTrees", "spr_house3", "spr_city3", ""},
}};

// Names no sprite for any map, so place() keeps the placed one.
constexpr MapSprites kAsPlaced{};

}  // namespace

Hill::Hill(int number, std::string_view placedSprite)
    : PlacedPiece(placedSprite, depth::kHills), number_(number) {}

void Hill::onCreate() {
  // Piece numbers start at 1 and rows at 0. HillN's static_assert holds the number within 1 to 5,
  // so the index stays within the table.
  place(state(world()).backHillsY, kHillSprites[static_cast<std::size_t>(number_ - 1)]);
}

BackgroundPiece::BackgroundPiece(int number, std::string_view placedSprite)
    : PlacedPiece(placedSprite, depth::kBackground), number_(number) {}

void BackgroundPiece::onCreate() {
  place(state(world()).backGroundY, kBackgroundSprites[static_cast<std::size_t>(number_ - 1)]);
}

LooseBackgroundPiece::LooseBackgroundPiece(double placedHeight, std::string_view placedSprite)
    : PlacedPiece(placedSprite, depth::kBackground), placedHeight_(placedHeight) {}

void LooseBackgroundPiece::onCreate() {
  place(placedHeight_, kAsPlaced);
}

DriftingCloud::DriftingCloud(int firstWrap, std::string_view placedSprite)
    : PlacedPiece(placedSprite, depth::kClouds), firstWrap_(firstWrap) {
  static constexpr std::array<std::string_view, 1> kTimerNames{"cloudWrap"};
  declareTimers(kTimerNames);
}

void DriftingCloud::onCreate() {
  const GameState& s = state(world());
  place(s.cloudY, kAsPlaced);
  direction = 180;
  // Copied once: a later change of cloudSpeed in GameState does not reach this cloud.
  speed = s.cloudSpeed;
  arm(Timer::cloudWrap, firstWrap_);
}

void DriftingCloud::onTimer(int timer) {
  if (static_cast<Timer>(timer) != Timer::cloudWrap) return;
  // Checked every 60 frames, a cloud at speed 0.5 drifts 30 units between checks and can overshoot
  // the left mark. It returns at exactly 1500 and the overshoot is dropped.
  if (engine::below(x, kCloudWrapLeft)) x = kCloudWrapRight;
  arm(Timer::cloudWrap, 60);
}

void DriftingCloud::describe(engine::Fields& f) const {
  // The base call comes first, so the dump lists height before direction and speed.
  PlacedPiece::describe(f);
  f.add("direction", direction);
  f.add("speed", speed);
}

StillCloud::StillCloud(double placedHeight, std::string_view placedSprite)
    : PlacedPiece(placedSprite, depth::kClouds), placedHeight_(placedHeight) {}

void StillCloud::onCreate() {
  place(placedHeight_, kAsPlaced);
}

}  // namespace hop::game
