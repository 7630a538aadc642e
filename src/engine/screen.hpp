#pragma once
// The virtual screen: 600 units wide, 600 x (smaller side / larger side) high, the same
// whichever way the device is held.

namespace hop::engine {

struct VirtualScreen {
  double screenSize = 600;
  double screenW = 0, screenH = 0;  // display pixels
  double aspectRatio = 1;
  double screen_width = 600;
  double screen_height = 600;
};

// A display with no usable size (zero, negative or not a number) counts as 16:9.
VirtualScreen computeVirtualScreen(double displayW, double displayH);

}  // namespace hop::engine
