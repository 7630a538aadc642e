#pragma once
// `hoplite --headless`: the real game with no window and no sound output, as fast as it runs.
#include "app/options.hpp"

namespace hop::app {

// Returns the process exit status; prints a clear message on a bad input file.
int runHeadless(const Options& options);

// `hoplite --soak`: the bot through the menu and every map for --frames frames, checked after
// every run; 0 when every check held.
int runSoak(const Options& options);

}  // namespace hop::app
