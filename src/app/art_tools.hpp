#pragma once
// `--gallery`, `--gallery-anim` and `--sound-wav`: pictures and recordings of the generated art,
// for looking at and listening to it outside the game.
#include "app/options.hpp"

namespace hop::app {

// Returns the process exit status.
int runArtTool(const Options& options);

}  // namespace hop::app
