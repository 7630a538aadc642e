#pragma once
// Connects the page's events to the loop: keys on the window, touches and the mouse on the
// canvas, focus and visibility. Game keys and every touch on the canvas are kept from the
// page, so nothing scrolls, zooms or selects while playing.
#include "frontends/web/web_loop.hpp"

namespace hop::platform {

// `canvas` is the canvas's CSS selector; `loop` must live as long as the page.
void listenToPage(const char* canvas, WebLoop& loop);

}  // namespace hop::platform
