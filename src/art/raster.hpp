#pragma once
// Anti-aliased coverage rasterising of polygons in pixel space, and compositing of a flat
// colour through that coverage onto an Image. Deterministic: plain float arithmetic only.
#include <cstdint>
#include <vector>

#include "art/image.hpp"

namespace hop::art {

struct Vec {
  double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, double s) {
  return {a.x * s, a.y * s};
}

// Straight-alpha colour.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

using Contour = std::vector<Vec>;
// Closed contours; overlapping contours of the same winding unite, opposite windings cut holes.
using Poly = std::vector<Contour>;

// Coverage (0..1) of a polygon over a window of the image, one float per pixel.
struct Coverage {
  int x0 = 0, y0 = 0, width = 0, height = 0;  // the window in image pixels
  std::vector<float> alpha;
  bool empty() const { return width <= 0 || height <= 0; }
  float at(int x, int y) const {  // 0 outside the window
    x -= x0;
    y -= y0;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<std::size_t>(y) * width + x];
  }
};

// Coverage of `poly` (pixel coordinates) clipped to a `w` x `h` image.
Coverage rasterize(const Poly& poly, int w, int h);

// Paints `color` through `cov` (times `clip`'s coverage where one is given) onto `img`.
void composite(Image& img, const Coverage& cov, Rgba color, const Coverage* clip);

// One cartoon part in a single pass: the outline `ink` (may be empty), then `light` where the
// shape covers, `shade` where the shape moved `h` pixels down-right still covers, and `base`
// where it moved `d` pixels up-left covers that. Whole-pixel shifts keep it one pass.
void compositeShaded(Image& img, const Coverage& ink, Rgba inkColor, const Coverage& own,
                     Rgba light, Rgba shade, Rgba base, int h, int d, const Coverage* clip);

// The product of two coverages, over the first one's window.
Coverage intersect(const Coverage& a, const Coverage& b);

double signedArea(const Contour& c);

}  // namespace hop::art
