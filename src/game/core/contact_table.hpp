#pragma once
// The one table of which kinds have contact handlers for which, written in groups and applied
// between the exact built kinds when a map scene is built.
#include "engine/world.hpp"
#include "game/core/kind_registry.hpp"

namespace hop::game {

// Whether kind `a` has a contact handler for kind `b`.
bool handlesContact(const KindEntry& a, const KindEntry& b);

void applyContactTable(engine::World& world, const KindRegistry& kinds = gameKinds());

}  // namespace hop::game
