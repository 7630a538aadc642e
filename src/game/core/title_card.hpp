#pragma once
// The map's name card at a run's start, drawn in the overlay by the run controller: the
// `spr_titleCard` frame of the map, in the map's colours.
#include <string_view>

#include "engine/draw.hpp"

namespace hop::game {

inline constexpr std::string_view kTitleCardSprite = "spr_titleCard";
// Its centre lies this far below the top of the title's line.
inline constexpr double kTitleCardDrop = 20;

// The card of `map` centred on x with the top of its line at y, at the run controller's scale
// and opacity; it grows and shrinks about its centre.
void drawTitleCard(engine::Draw& d, int map, double x, double y, double xscale, double yscale,
                   double alpha);

}  // namespace hop::game
