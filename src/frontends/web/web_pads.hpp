#pragma once
// Gamepads in the browser: the Gamepad API is polled, not told, so each frame reads every pad
// in the standard mapping and hands what it sees to the input.
#include "frontends/web/web_input.hpp"

namespace hop::platform {

void pollGamepads(WebInput& input);

}  // namespace hop::platform
