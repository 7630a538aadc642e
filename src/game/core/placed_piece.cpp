/*
 * Gives a piece its depth at construction, then its y and sprite once place() runs inside the
 * world.
 */
#include "game/core/placed_piece.hpp"

#include "game/core/named_fields.hpp"
#include "game/core/run_controller.hpp"
#include "game/game.hpp"

namespace hop::game {

PlacedPiece::PlacedPiece(std::string_view placedSprite, double drawDepth) : placed_(placedSprite) {
  depth = drawDepth;
}

// The run controller must exist first: without one sceneMap gives 0, and the first map's sprite is
// chosen.
void PlacedPiece::place(double height, const MapSprites& sprites) {
  v_.height = height;
  y = heightToY(state(world()), height);
  const std::string_view mapSprite = sprites[static_cast<std::size_t>(sceneMap(world()))];
  const std::string_view name = mapSprite.empty() ? placed_ : mapSprite;
  if (!name.empty()) setSprite(name, 0);
}

void PlacedPiece::describe(engine::Fields& f) const {
  listFields(f, v_);
}

}  // namespace hop::game
