#pragma once
// `--gallery`, `--gallery-anim`, `--sound-wav` and `--app-icon`: pictures and recordings of the
// generated art, for looking at and listening to it outside the game, and the installed page's
// icon.
#include "app/options.hpp"

namespace hop::app {

// Returns the process exit status.
int runArtTool(const Options& options);

}  // namespace hop::app
