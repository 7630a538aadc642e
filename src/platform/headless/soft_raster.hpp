#pragma once
// Pixel operations of the software renderer, all in output pixels. Targets are opaque RGBA
// pictures; sources are premultiplied RGBA. Everything composites with "over".
#include <memory>

#include "art/image.hpp"
#include "platform/renderer.hpp"

namespace hop::platform::raster {

// A half-open rectangle of pixels.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Maps a point of a source image (pixels, continuous) to the target:
// (X, Y) = (m00 u + m01 v + tx, m10 u + m11 v + ty).
struct Affine {
  double m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;
};

// Straight-alpha RGBA to premultiplied (in place when handed a temporary).
art::Image premultiplied(art::Image straight);

// Fills `clip` of the target with an opaque colour.
void clear(art::Image& target, const PixelRect& clip, Color c);

// The pixels whose centres lie inside [x0, x1) x [y0, y1), clipped.
PixelRect coveredPixels(double x0, double y0, double x1, double y1, const PixelRect& clip);

// Composites `c` at `alpha` over every pixel of `area`.
void fillPixels(art::Image& target, const PixelRect& area, Color c, double alpha);

// A box with corners of `radius` pixels, edges anti-aliased by their pixel coverage.
void fillRoundBox(art::Image& target, const PixelRect& clip, double x0, double y0, double x1,
                  double y1, double radius, Color c, double alpha);

// Draws the `from` part of a premultiplied image through `map`, its colours multiplied by
// `tint` and by `alpha`. A map that only moves (or mirrors) by whole pixels copies texels
// 1:1, snapped to the nearest pixel; any other map samples bilinearly.
void drawImage(art::Image& target, const PixelRect& clip, const art::Image& source,
               const PixelRect& from, const Affine& map, Color tint, double alpha);

// One recorded drawing step, replayed later over any part of the target.
struct Op {
  enum class Kind { image, fill, roundBox };
  Kind kind = Kind::fill;
  std::shared_ptr<const art::Image> source;           // image: premultiplied, kept alive by the op
  PixelRect rect;                                     // image: the part drawn; fill: the pixels
  Affine map;                                         // image
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, radius = 0;  // roundBox
  Color color{};
  double alpha = 1;
};

// Performs `op` on the pixels of `target` inside `clip`.
void run(const Op& op, art::Image& target, const PixelRect& clip);

}  // namespace hop::platform::raster
