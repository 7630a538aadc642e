#pragma once
// The map's name card at a run's start, drawn in the overlay by the run controller.
#include "engine/draw.hpp"

namespace hop::game {

// The card of `map` centred on x with its top at y, at the run controller's scale and opacity.
void drawTitleCard(engine::Draw& d, int map, double x, double y, double xscale, double yscale,
                   double alpha);

}  // namespace hop::game
