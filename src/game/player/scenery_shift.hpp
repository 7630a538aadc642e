#pragma once
// The parallax that goes with the Spartan's sideways motion: each step of his slide moves the
// background, hills and clouds by a fraction of it in the same direction, and being pushed off
// a raised block nudges them by small fixed amounts.
#include "engine/world.hpp"

namespace hop::game {

// One slide step of `step` world units (positive to the right).
void shiftSceneryWithStep(engine::World& world, double step);

// Which push off a raised block: the clouds move differently for each.
enum class BlockPush { leftOffNarrow, leftOffWide, right };
void nudgeSceneryForPush(engine::World& world, BlockPush push);

}  // namespace hop::game
