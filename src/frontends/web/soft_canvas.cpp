/*
 * Paints each picture with a SoftRenderer made on first use; end() then hands the finished RGBA
 * pixels to the page's canvas.
 */
#include "frontends/web/soft_canvas.hpp"

#include <algorithm>

#include "frontends/web/canvas_bridge.hpp"

namespace hop::platform {

void SoftCanvas::setOutputSize(int width, int height) {
  width = std::max(1, width), height = std::max(1, height);
  if (soft_ && width == w_ && height == h_) return;
  w_ = width, h_ = height;
  // The old buffer goes with its renderer; the next soft() call builds one at the new size.
  soft_.reset();
}

SoftRenderer& SoftCanvas::soft() {
  if (!soft_) soft_ = std::make_unique<SoftRenderer>(w_, h_);
  return *soft_;
}

void SoftCanvas::begin(double width, double height, Color clear) {
  soft().begin(width, height, clear);
}

void SoftCanvas::end() {
  SoftRenderer& s = soft();
  s.end();
  const art::Image& img = s.image();
  hop_canvas_put_pixels(img.rgba.data(), img.width, img.height);
}

}  // namespace hop::platform
