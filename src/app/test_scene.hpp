#pragma once
// A small scene of the runner's own that exercises the runtime: a figure moved by the keys
// and touch zones, balls that bounce and touch it, a ground strip, text and a clock.
#include "engine/runtime.hpp"

namespace hop::app {

void addTestScene(engine::Runtime& runtime);

}  // namespace hop::app
