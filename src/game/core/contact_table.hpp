#pragma once
// The one table of which kinds have contact handlers for which, applied when a map scene is
// built.
#include "engine/world.hpp"

namespace hop::game {

void applyContactTable(engine::World& world);

}  // namespace hop::game
