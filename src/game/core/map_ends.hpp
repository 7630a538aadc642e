#pragma once
// The map ends: three pairs of pieces at the two edges of the playing field. The x of `end3`
// is the left bound and the x of `end3Right` the right bound on every map, seen or not.
// The pieces never move.
#include <array>
#include <string_view>

#include "game/core/depths.hpp"
#include "game/core/kind_groups.hpp"
#include "game/core/placed_piece.hpp"

namespace hop::game {

struct MapEndRow {
  std::string_view kind;
  double GameState::*height;  // which layout height places it
  MapSprites sprites;
  double drawDepth;
};

inline constexpr std::array<MapEndRow, 6> kMapEndRows{{
    {"end1", &GameState::caveTopY, {"", "", "", "", "spr_end1Vol"}, depth::kMapEndBack},
    {"end1Right", &GameState::caveTopY, {"", "", "", "", "spr_end1RightVol"}, depth::kMapEndBack},
    {"end2",
     &GameState::caveBottomY,
     {"spr_end2", "spr_treeEndLargeLeft", "spr_endFence", "spr_endWall", "spr_end2Vol"},
     depth::kMapEndBack},
    {"end2Right",
     &GameState::caveBottomY,
     {"spr_end2Right", "spr_treeEndLargeLeftR", "spr_endFenceRight", "spr_endWallL",
      "spr_end2RightVol"},
     depth::kMapEndBack},
    {"end3",
     &GameState::caveDoorY,
     {"spr_end3", "spr_treeEndSmallLeft", "", "", "spr_end3Vol"},
     depth::kMapEndDoor},
    {"end3Right",
     &GameState::caveDoorY,
     {"spr_end3Right", "spr_treeEndSmallLeftR", "", "", "spr_end3RightVol"},
     depth::kMapEndDoor},
}};

inline constexpr std::array<std::string_view, 6> kMapEndKinds{
    kMapEndRows[0].kind, kMapEndRows[1].kind, kMapEndRows[2].kind,
    kMapEndRows[3].kind, kMapEndRows[4].kind, kMapEndRows[5].kind};

template <int I>
class MapEnd final : public PlacedPiece {
 public:
  static constexpr std::string_view kKind = kMapEndRows[I].kind;
  static constexpr Groups kGroups{Group::scenery};
  explicit MapEnd(std::string_view placedSprite)
      : PlacedPiece(placedSprite, kMapEndRows[I].drawDepth) {}
  void onCreate() override { placeEnd(kMapEndRows[I]); }

 private:
  void placeEnd(const MapEndRow& row);
};

using End1 = MapEnd<0>;
using End1Right = MapEnd<1>;
using End2 = MapEnd<2>;
using End2Right = MapEnd<3>;
using End3 = MapEnd<4>;
using End3Right = MapEnd<5>;

// The bounds of the playing field: the x of `end3` and of `end3Right`.
struct FieldBounds {
  double left = 0, right = 0;
  bool found = false;  // false in a scene without both pieces
};
FieldBounds fieldBounds(const engine::World& world);

}  // namespace hop::game
