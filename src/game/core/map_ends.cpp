/*
 * Sets each map end at the height its row picks from the game state, and reads the field's bounds
 * back from the first end3 and end3Right in the world.
 */
#include "game/core/map_ends.hpp"

#include "engine/world.hpp"
#include "game/game.hpp"

namespace hop::game {

template <int I>
void MapEnd<I>::placeEnd(const MapEndRow& row) {
  place(state(world()).*row.height, row.sprites);
}

// The header only declares placeEnd(), so a new row needs its line here to link.
template class MapEnd<0>;
template class MapEnd<1>;
template class MapEnd<2>;
template class MapEnd<3>;
template class MapEnd<4>;
template class MapEnd<5>;

FieldBounds fieldBounds(const engine::World& world) {
  const auto lefts = world.each<End3>();
  const auto rights = world.each<End3Right>();
  if (lefts.begin() == lefts.end() || rights.begin() == rights.end()) return {};
  return {lefts.begin()->x, rights.begin()->x, true};
}

}  // namespace hop::game
