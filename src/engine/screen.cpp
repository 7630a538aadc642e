/*
 * Works out the virtual screen's height from the display's shape, its width being fixed.
 */
#include "engine/screen.hpp"

#include <cmath>

namespace hop::engine {

VirtualScreen computeVirtualScreen(double displayW, double displayH) {
  VirtualScreen v;
  if (!(std::isfinite(displayW) && std::isfinite(displayH) && displayW >= 1 && displayH >= 1)) {
    displayW = 1920;
    displayH = 1080;
  }
  v.screenSize = 600;
  v.screenW = displayW;
  v.screenH = displayH;
  // 1920 x 1080 and 1080 x 1920 both give 0.5625, so a height of 337.5 units.
  v.aspectRatio = displayH > displayW ? displayW / displayH : displayH / displayW;
  v.screen_height = v.screenSize * v.aspectRatio;
  v.screen_width = v.screenSize;
  return v;
}

}  // namespace hop::engine
