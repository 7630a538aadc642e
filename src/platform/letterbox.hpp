#pragma once
// Where the virtual screen sits in the output: the largest box of its shape centred in the
// window's pixels. The renderer draws through it and the input maps back through it.
#include <algorithm>
#include <cmath>

namespace hop::platform {

struct Letterbox {
  double scale = 1;     // output pixels per virtual unit
  double x = 0, y = 0;  // top left of the virtual screen in output pixels
  double w = 0, h = 0;  // its size in output pixels

  double toPixelX(double u) const { return x + u * scale; }
  double toPixelY(double u) const { return y + u * scale; }
  double toUnitX(double px) const { return (px - x) / scale; }
  double toUnitY(double px) const { return (px - y) / scale; }
};

// An empty output or virtual size gives the identity, so nothing divides by zero.
inline Letterbox fitLetterbox(double outW, double outH, double virtualW, double virtualH) {
  Letterbox b;
  const bool usable = std::isfinite(outW) && std::isfinite(outH) && std::isfinite(virtualW) &&
                      std::isfinite(virtualH) && outW >= 1 && outH >= 1 && virtualW > 0 &&
                      virtualH > 0;
  if (!usable) {
    b.w = std::max(1.0, virtualW > 0 ? virtualW : 1.0);
    b.h = std::max(1.0, virtualH > 0 ? virtualH : 1.0);
    return b;
  }
  b.scale = std::min(outW / virtualW, outH / virtualH);
  b.w = virtualW * b.scale;
  b.h = virtualH * b.scale;
  b.x = (outW - b.w) / 2;
  b.y = (outH - b.h) / 2;
  return b;
}

}  // namespace hop::platform
