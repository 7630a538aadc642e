#pragma once
// What every ground and scenery piece shares: at creation it stands at a height above the
// bottom of the virtual screen and shows its map's sprite for its kind, or the sprite the
// scene placed it with where the map names none.
#include <array>
#include <string_view>

#include "engine/entity.hpp"
#include "game/core/map_table.hpp"

namespace hop::game {

// One sprite name per map; an empty one keeps the placed sprite.
using MapSprites = std::array<std::string_view, kMapCount>;

class PlacedPiece : public engine::Entity {
 public:
  std::string_view placedSprite() const { return placed_; }
  // The height above the bottom of the screen it was placed by.
  double height() const { return v_.height; }
  void describe(engine::Fields& f) const override;

 protected:
  PlacedPiece(std::string_view placedSprite, double drawDepth);
  void place(double height, const MapSprites& sprites);

 private:
  std::string_view placed_;
  // Its named fields, in the dump's order.
  struct PieceFields {
    double height = 0;
    template <class F>
    void visit(F&& f) const {
      f("height", height);
    }
  };
  PieceFields v_;
};

}  // namespace hop::game
