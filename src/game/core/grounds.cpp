/*
 * Sets up the solid pieces of a map: each constructor gives a sprite and a drawing depth, and
 * onCreate then places the piece at its height. Most heights come from the shared game state, so
 * they must be set before the pieces are created. The high platform also runs a repeating timer
 * that clears a shared flag.
 */
#include "game/core/grounds.hpp"

#include "game/core/depths.hpp"
#include "game/game.hpp"

namespace hop::game {

namespace {

constexpr MapSprites kFloorSprites{"spr_wall", "spr_grass", "spr_grass", "spr_cityGround",
                                   "spr_volcanoeGround"};
constexpr MapSprites kPlatformSprites{"spr_highwall2", "spr_highTower", "spr_highTowerCountry",
                                      "spr_highGroundCity", "spr_highTowerDark"};
constexpr MapSprites kWideBlockSprites{"spr_highwall", "spr_highGrassWide", "spr_countryGrassWide",
                                       "spr_cityHighWide", "spr_volcanoeHighWide"};
constexpr MapSprites kNarrowBlockSprites{"spr_highwall2Norm", "spr_highGrassThin",
                                         "spr_countryGrassThin", "spr_cityHighThin",
                                         "spr_volcanoeHighThin"};
// Used by the two kinds whose constructors take their sprite as an argument.
constexpr MapSprites kAsPlaced{};

}  // namespace

Floor::Floor() : PlacedPiece("spr_wall", depth::kFloor) {}
void Floor::onCreate() {
  place(state(world()).groundY, kFloorSprites);
}

GrassFloor::GrassFloor(std::string_view placedSprite) : PlacedPiece(placedSprite, depth::kGrass) {}
void GrassFloor::onCreate() {
  place(state(world()).groundY, kAsPlaced);
}

HighPlatform::HighPlatform() : PlacedPiece("spr_highwall2", depth::kHighPlatform) {
  // In the order of the Timer enum, whose values onTimer casts back from int.
  static constexpr std::array<std::string_view, 1> kTimerNames{"platformRelease"};
  declareTimers(kTimerNames);
}

void HighPlatform::onCreate() {
  place(state(world()).highGround2Y, kPlatformSprites);
  arm(Timer::platformRelease, 1);
}

void HighPlatform::onTimer(int timer) {
  if (static_cast<Timer>(timer) != Timer::platformRelease) return;
  state(world()).touchingHighPlatform = 0;
  // Armed again after each firing, so the clearing repeats for as long as the platform exists.
  arm(Timer::platformRelease, 1);
}

FloorPiece::FloorPiece(double placedHeight, std::string_view placedSprite)
    : PlacedPiece(placedSprite, depth::kFloorPiece), placedHeight_(placedHeight) {}
// The height was kept by the constructor because placing waits until creation.
void FloorPiece::onCreate() {
  place(placedHeight_, kAsPlaced);
}

RaisedBlock::RaisedBlock() : PlacedPiece("spr_highwall", depth::kRaisedBlock) {}
void RaisedBlock::onCreate() {
  place(state(world()).highGroundY, kWideBlockSprites);
}

NarrowBlock::NarrowBlock() : PlacedPiece("spr_highwall2Norm", depth::kRaisedBlock) {}
void NarrowBlock::onCreate() {
  // Shares its height and depth with the wide block; the sprites set them apart.
  place(state(world()).highGroundY, kNarrowBlockSprites);
}

}  // namespace hop::game
