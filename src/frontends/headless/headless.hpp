#pragma once
// `hoplite --headless`: the real game with no window and no sound output, as fast as it runs.
#include "app/options.hpp"

namespace hop::app {

// Returns the process exit status; prints a clear message on a bad input file.
int runHeadless(const Options& options);

}  // namespace hop::app
