/*
 * Draws clipped images, fills and rounded boxes into a pixel buffer on the CPU. `run` sends one
 * operation to its routine, and `drawImage` cuts its rectangles to the images, then either copies
 * texel for pixel or samples through the inverse map. Every blended pixel ends in `blendInto`,
 * which expects premultiplied colour, so sources must have gone through `premultiplied` or be
 * built that way. Rectangles are half-open: `x1` and `y1` are the first column and row outside.
 */
#include "platform/headless/soft_raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "platform/headless/soft_pixels.hpp"

namespace hop::platform::raster {

namespace {

using std::uint32_t;
using std::uint8_t;
namespace px = pixels;

// Rounded division by 255 without a divide, for products of two bytes: 127 * 200 = 25400 gives
// 100, the nearest to 99.6.
unsigned div255(unsigned v) {
  return (v + 128 + ((v + 128) >> 8)) >> 8;
}

// A colour and opacity as 8.8 fixed-point factors applied to premultiplied texels, with the
// cheaper cases told apart once per draw rather than per pixel.
enum class TintMode { identity, uniform, general };

struct Tint {
  // 256 stands for one. The colour factors already include the opacity, because premultiplied
  // texels must shrink in colour and alpha together.
  unsigned r, g, b, a;
  TintMode mode;
};

Tint tintFor(Color c, double alpha) {
  const auto f = [alpha](double channel) {
    // A channel of 128 at opacity 0.5 gives 64.25, stored as 64.
    return static_cast<unsigned>(std::lround(channel / 255.0 * alpha * 256));
  };
  Tint t{f(c.r), f(c.g), f(c.b), static_cast<unsigned>(std::lround(alpha * 256)),
         TintMode::general};
  // White makes all four factors equal, so one multiplier does for the whole pixel. The test for
  // identity uses the rounded factor, so an opacity of 0.999 also counts as full.
  if (c.r == 255 && c.g == 255 && c.b == 255) {
    t.mode = t.a == 256 ? TintMode::identity : TintMode::uniform;
  }
  return t;
}

template <TintMode M>
inline uint32_t applyTint(uint32_t p, const Tint& t) {
  if constexpr (M == TintMode::identity) {
    return p;
  } else if constexpr (M == TintMode::uniform) {
    return px::scale(p, t.a);
  } else {
    // No colour factor exceeds the alpha factor, so each channel stays at most the alpha, as
    // `over` requires.
    return px::pack(((p & 255) * t.r) >> 8, (((p >> 8) & 255) * t.g) >> 8,
                    (((p >> 16) & 255) * t.b) >> 8, ((p >> 24) * t.a) >> 8);
  }
}

inline void blendInto(uint8_t* d, uint32_t s) {
  // Premultiplied, a fully clear pixel is the zero word and changes nothing; an opaque one
  // replaces the target without reading it. Only the rest need the blend.
  if (s == 0) return;
  px::store(d, px::alphaOf(s) == 255 ? s : px::over(px::load(d), s));
}

// Runs `body` with the tint mode as a compile-time constant, so pixel loops carry no branch.
template <typename Body>
void withTintMode(const Tint& t, Body&& body) {
  switch (t.mode) {
    case TintMode::identity:
      body(std::integral_constant<TintMode, TintMode::identity>{});
      break;
    case TintMode::uniform:
      body(std::integral_constant<TintMode, TintMode::uniform>{});
      break;
    case TintMode::general:
      body(std::integral_constant<TintMode, TintMode::general>{});
      break;
  }
}

// Clamps before converting so huge or infinite coordinates cannot overflow an int.
int toPixel(double v) {
  // The cast drops the fraction, so callers floor or ceil first. NaN would pass the clamp, so they
  // must also rule it out beforehand.
  return static_cast<int>(std::clamp(v, -1e8, 1e8));
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  // Rectangles that do not meet give an end at or before the start on some axis.
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool near(double a, double b) {
  return std::abs(a - b) < 1e-6;
}

bool isWholePixelMove(const Affine& m) {
  // Mirrored images qualify; quarter turns do not. The offset is not tested, so an unscaled image
  // at a fractional position is snapped to whole pixels rather than blended.
  return near(m.m01, 0) && near(m.m10, 0) && near(std::abs(m.m00), 1) && near(std::abs(m.m11), 1);
}

// Texel `i` of a 1:1 axis with direction `dir` and snapped offset `d` lands on `d + i` or,
// mirrored, on `d - 1 - i`.
int texelFor(int p, int dir, int d) {
  // Mirrored with `d` = 10, pixel 9 shows texel 0 and pixel 8 shows texel 1.
  return dir > 0 ? p - d : d - 1 - p;
}

void drawWholePixels(art::Image& target, const PixelRect& clip, const art::Image& src,
                     const PixelRect& from, const Affine& map, const Tint& tint) {
  const int dirX = map.m00 > 0 ? 1 : -1, dirY = map.m11 > 0 ? 1 : -1;
  // `floor(v + 0.5)` rounds halves upward on both sides of zero (-2.5 becomes -2), so a moving
  // image steps evenly across it; `lround` would round away from zero.
  const int dx = toPixel(std::floor(map.tx + 0.5)), dy = toPixel(std::floor(map.ty + 0.5));
  // Mirroring swaps which end of `from` gives the start: texels 0 to 4 with `dx` = 10 cover pixels
  // 6 to 10.
  const PixelRect onTarget{
      dirX > 0 ? from.x0 + dx : dx - from.x1, dirY > 0 ? from.y0 + dy : dy - from.y1,
      dirX > 0 ? from.x1 + dx : dx - from.x0, dirY > 0 ? from.y1 + dy : dy - from.y0};
  // Staying within the image of `from` is what keeps every texel read below inside the source.
  const PixelRect area = intersect(onTarget, clip);
  if (area.empty()) return;
  withTintMode(tint, [&](auto mode) {
    for (int y = area.y0; y < area.y1; ++y) {
      const uint8_t* s = src.at(texelFor(area.x0, dirX, dx), texelFor(y, dirY, dy));
      uint8_t* d = target.at(area.x0, y);
      // A mirrored row walks the source backwards, four bytes at a time.
      for (int x = area.x0; x < area.x1; ++x, d += 4, s += std::ptrdiff_t{4} * dirX) {
        blendInto(d, applyTint<decltype(mode)::value>(px::load(s), tint));
      }
    }
  });
}

inline uint32_t texelOrClear(const art::Image& src, const PixelRect& from, int x, int y) {
  if (x < from.x0 || y < from.y0 || x >= from.x1 || y >= from.y1) return 0;
  return px::load(src.at(x, y));
}

std::int64_t fixed16(double v) {
  // Sixteen fraction bits, so 1.5 becomes 98304; 64 bits leave ample room for the whole part.
  return static_cast<std::int64_t>(std::llround(v * 65536));
}

// Bilinear sampling along a run of one row, the position in 16.16 texel-centre coordinates.
// Texels outside `from` count as clear, so edges fade out over one texel instead of smearing;
// a run known to stay inside skips those checks.
struct Run {
  uint8_t* d;
  int count;
  std::int64_t u, v, du, dv;
};

template <TintMode M, bool Inside>
void sampleRun(Run r, const art::Image& src, const PixelRect& from, const Tint& tint) {
  const std::size_t stride = static_cast<std::size_t>(src.width) * 4;
  for (int i = 0; i < r.count; ++i, r.d += 4, r.u += r.du, r.v += r.dv) {
    // The shift rounds down for negative positions too: -0.25 gives texel -1 with a fraction of
    // 192/256, so texel 0 gets three quarters of the weight.
    const int x = static_cast<int>(r.u >> 16), y = static_cast<int>(r.v >> 16);
    uint32_t p00, p10, p01, p11;
    if (Inside) {
      // Reads the texel, its right neighbour and the two below without checks, so `x + 1` and `y +
      // 1` must also lie in `from`.
      const uint8_t* t = src.at(x, y);
      p00 = px::load(t), p10 = px::load(t + 4), p01 = px::load(t + stride),
      p11 = px::load(t + stride + 4);
    } else {
      p00 = texelOrClear(src, from, x, y), p10 = texelOrClear(src, from, x + 1, y);
      p01 = texelOrClear(src, from, x, y + 1), p11 = texelOrClear(src, from, x + 1, y + 1);
    }
    if ((p00 | p10 | p01 | p11) == 0) continue;
    // Keeps the upper eight of the sixteen fraction bits, the range `bilinear` takes.
    const auto fx = static_cast<unsigned>((r.u >> 8) & 255);
    const auto fy = static_cast<unsigned>((r.v >> 8) & 255);
    blendInto(r.d, applyTint<M>(px::bilinear(p00, p10, p01, p11, fx, fy), tint));
  }
}

// The open interval of x where lo < a + b*x < hi, intersected into [x0, x1].
void narrow(double a, double b, double lo, double hi, double& x0, double& x1) {
  // With almost no slope the value is the same along the row, so the interval is kept whole or
  // emptied by putting its end before its start.
  if (std::abs(b) < 1e-12) {
    if (a <= lo || a >= hi) x1 = x0 - 1;
    return;
  }
  double e0 = (lo - a) / b, e1 = (hi - a) / b;
  // A falling slope meets the upper limit first, hence the swap. For a = -5, b = 0.5 and limits -1
  // and 4 the interval is 8 to 18.
  if (e0 > e1) std::swap(e0, e1);
  x0 = std::max(x0, e0);
  x1 = std::min(x1, e1);
}

PixelRect boundsOf(const PixelRect& from, const Affine& m) {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (int k = 0; k < 4; ++k) {
    // Half a texel is added on each side because the fade reaches that far past the image's edge.
    // The two bits of `k` pick the corner, and turned images need all four.
    const double u = (k & 1) ? from.x1 + 0.5 : from.x0 - 0.5;
    const double v = (k >> 1) ? from.y1 + 0.5 : from.y0 - 0.5;
    const double X = m.m00 * u + m.m01 * v + m.tx, Y = m.m10 * u + m.m11 * v + m.ty;
    x0 = std::min(x0, X), x1 = std::max(x1, X), y0 = std::min(y0, Y), y1 = std::max(y1, Y);
  }
  return {toPixel(std::floor(x0)) - 1, toPixel(std::floor(y0)) - 1, toPixel(std::ceil(x1)) + 1,
          toPixel(std::ceil(y1)) + 1};
}

// One row's pixels between `first` and `last`, split so that the middle run, whose samples
// keep a margin from the edges of `from` larger than the fixed-point drift, goes unchecked.
template <TintMode M>
void sampleRow(uint8_t* row, int first, int last, double uRow, double vRow, double du, double dv,
               const art::Image& src, const PixelRect& from, const Tint& tint) {
  // Rounding the step to 1/65536 errs by at most 1/131072 of a texel per pixel, so this covers
  // runs of about 6,500 pixels; longer ones would need more.
  constexpr double kMargin = 0.05;
  double in0 = first, in1 = last;
  // The upper limit leaves room for the right-hand neighbour: for texels 0 to 8 the position stays
  // below 6.95, so the pair read is at most 6 and 7.
  narrow(uRow, du, from.x0 + kMargin, from.x1 - 1 - kMargin, in0, in1);
  narrow(vRow, dv, from.y0 + kMargin, from.y1 - 1 - kMargin, in0, in1);
  // This pair means no unchecked run, and the first checked run below then covers the whole row.
  int a = last + 1, b = last;  // the unchecked run [a, b]
  if (in1 >= in0) a = static_cast<int>(std::ceil(in0)), b = static_cast<int>(std::floor(in1));
  // An interval between two whole pixels crosses over when rounded: 3.2 to 3.8 gives 4 and 3.
  if (b < a) a = last + 1, b = last;
  // Each run's start is worked out anew in floating point, so drift does not carry from one run
  // into the next.
  const auto run = [&](int x0, int x1) {
    return Run{row + static_cast<std::ptrdiff_t>(x0) * 4,
               x1 - x0 + 1,
               fixed16(uRow + du * x0),
               fixed16(vRow + dv * x0),
               fixed16(du),
               fixed16(dv)};
  };
  sampleRun<M, false>(run(first, std::min(a - 1, last)), src, from, tint);
  if (a <= b) sampleRun<M, true>(run(a, b), src, from, tint);
  if (a <= b) sampleRun<M, false>(run(b + 1, last), src, from, tint);
}

void drawSampled(art::Image& target, const PixelRect& clip, const art::Image& src,
                 const PixelRect& from, const Affine& m, const Tint& tint) {
  const double det = m.m00 * m.m11 - m.m01 * m.m10;
  // A map that flattens the image to a line or point has no inverse to sample through.
  if (!std::isfinite(det) || std::abs(det) < 1e-9) return;
  const PixelRect area = intersect(boundsOf(from, m), clip);
  if (area.empty()) return;
  // Inverse map: target pixel centre -> source texel-centre coordinates.
  const double i00 = m.m11 / det, i01 = -m.m01 / det, i10 = -m.m10 / det, i11 = m.m00 / det;
  // Here whole numbers are texel centres, so at one texel before the first centre or after the
  // last the weight has fallen to zero.
  const double uLo = from.x0 - 1.0, uHi = from.x1, vLo = from.y0 - 1.0, vHi = from.y1;
  withTintMode(tint, [&](auto mode) {
    for (int y = area.y0; y < area.y1; ++y) {
      // At column x: su = uRow + i00 * x, sv = vRow + i10 * x.
      const double Y = y + 0.5 - m.ty;
      // The first 0.5 is the pixel's centre and the last one moves to texel-centre coordinates. At
      // double size with no offset, `i00` is 0.5 and column 0 samples at 0.25 - 0.5 = -0.25.
      const double uRow = i01 * Y - i00 * (m.tx - 0.5) - 0.5;
      const double vRow = i11 * Y - i10 * (m.tx - 0.5) - 0.5;
      double x0 = area.x0, x1 = area.x1 - 1;
      narrow(uRow, i00, uLo, uHi, x0, x1);
      narrow(vRow, i10, vLo, vHi, x0, x1);
      if (x1 < x0) continue;
      // Rounding outward may add a pixel with no weight, which is harmless as the ends are sampled
      // with checks; the limits keep it within the clip.
      const int first = std::max(area.x0, static_cast<int>(std::floor(x0)));
      const int last = std::min(area.x1 - 1, static_cast<int>(std::ceil(x1)));
      sampleRow<decltype(mode)::value>(target.at(0, y), first, last, uRow, vRow, i00, i10, src,
                                       from, tint);
    }
  });
}

}  // namespace

// Taken by value so that a caller can move its picture in and have it changed in place.
art::Image premultiplied(art::Image straight) {
  art::Image out = std::move(straight);
  for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    const unsigned a = out.rgba[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      // Rounding cannot lift a channel above its alpha, since 255 * a divides back to exactly a.
      // Alpha 0 leaves the whole pixel zero, which `blendInto` skips.
      out.rgba[i + c] = static_cast<uint8_t>(div255(out.rgba[i + c] * a));
    }
  }
  return out;
}

void clear(art::Image& target, const PixelRect& clip, Color c) {
  const PixelRect area = intersect(clip, {0, 0, target.width, target.height});
  const uint32_t p = px::pack(c.r, c.g, c.b, 255);
  for (int y = area.y0; y < area.y1; ++y) {
    uint8_t* d = target.at(area.x0, y);
    // Overwrites rather than blends, so whatever was there is gone and the pixel is opaque.
    for (int x = area.x0; x < area.x1; ++x, d += 4) px::store(d, p);
  }
}

PixelRect coveredPixels(double x0, double y0, double x1, double y1, const PixelRect& clip) {
  if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return {};
  // Corners may come in either order.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // Pixel i is covered when x0 <= i + 0.5 < x1.
  const PixelRect r{toPixel(std::ceil(std::clamp(x0, -1e8, 1e8) - 0.5)),
                    toPixel(std::ceil(std::clamp(y0, -1e8, 1e8) - 0.5)),
                    toPixel(std::ceil(std::clamp(x1, -1e8, 1e8) - 0.5)),
                    toPixel(std::ceil(std::clamp(y1, -1e8, 1e8) - 0.5))};
  // From 2.3 to 5.5 this gives pixels 2, 3 and 4. The centre of pixel 5 lies on the end and
  // belongs to the next box, so boxes sharing an edge neither overlap nor leave a gap.
  return intersect(r, clip);
}

void fillPixels(art::Image& target, const PixelRect& area, Color c, double alpha) {
  if (area.empty() || !(alpha > 0)) return;
  // `area` is not cut to the target here, so the caller must have done so. Red 200 at opacity 0.5
  // gives alpha 128 and a premultiplied red of 100.
  const auto a = static_cast<unsigned>(std::lround(std::min(alpha, 1.0) * 255));
  const uint32_t s = px::pack(div255(c.r * a), div255(c.g * a), div255(c.b * a), a);
  for (int y = area.y0; y < area.y1; ++y) {
    uint8_t* d = target.at(area.x0, y);
    for (int x = area.x0; x < area.x1; ++x, d += 4) blendInto(d, s);
  }
}

void fillRoundBox(art::Image& target, const PixelRect& clip, double x0, double y0, double x1,
                  double y1, double radius, Color c, double alpha) {
  // One sum tests all four: any NaN or infinity among them makes it non-finite.
  if (!(alpha > 0) || !std::isfinite(x0 + y0 + x1 + y1)) return;
  alpha = std::min(alpha, 1.0);
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  const double hx = (x1 - x0) / 2, hy = (y1 - y0) / 2, cx = x0 + hx, cy = y0 + hy;
  // At most half the shorter side, which turns that side into a half circle; a NaN radius means
  // square corners.
  const double r = std::clamp(std::isnan(radius) ? 0.0 : radius, 0.0, std::min(hx, hy));
  const PixelRect area = intersect({toPixel(std::floor(x0)), toPixel(std::floor(y0)),
                                    toPixel(std::ceil(x1)) + 1, toPixel(std::ceil(y1)) + 1},
                                   clip);
  for (int y = area.y0; y < area.y1; ++y) {
    // How far the row lies beyond the inner box, which is the box shrunk by the radius; negative
    // means inside it.
    const double qy = std::abs(y + 0.5 - cy) - (hy - r);
    uint8_t* d = target.at(area.x0, y);
    for (int x = area.x0; x < area.x1; ++x, d += 4) {
      const double qx = std::abs(x + 0.5 - cx) - (hx - r);
      // Signed distance from the pixel centre to the rounded outline.
      const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
      const double dist = outside + std::min(std::max(qx, qy), 0.0) - r;
      // Coverage falls from 1 to 0 over one pixel around the outline. For a square box ending at
      // 9.5, pixel 9 has its centre on the edge, distance 0, and is half covered.
      const double cover = std::clamp(0.5 - dist, 0.0, 1.0) * alpha;
      const auto a = static_cast<unsigned>(std::lround(cover * 255));
      blendInto(d, px::pack(div255(c.r * a), div255(c.g * a), div255(c.b * a), a));
    }
  }
}

void drawImage(art::Image& target, const PixelRect& clip, const art::Image& source,
               const PixelRect& from, const Affine& map, Color tint, double alpha) {
  if (!(alpha > 0) || source.empty()) return;
  // Cutting `from` to the source is what allows the unchecked reads further on.
  const PixelRect src = intersect(from, {0, 0, source.width, source.height});
  const PixelRect dst = intersect(clip, {0, 0, target.width, target.height});
  if (src.empty() || dst.empty()) return;
  if (!std::isfinite(map.m00 + map.m01 + map.m10 + map.m11 + map.tx + map.ty)) return;
  // The cap keeps the factors at 256 or less, the most `scale` accepts.
  const Tint t = tintFor(tint, std::min(alpha, 1.0));
  if (isWholePixelMove(map)) {
    drawWholePixels(target, dst, source, src, map, t);
  } else {
    drawSampled(target, dst, source, src, map, t);
  }
}

void run(const Op& op, art::Image& target, const PixelRect& clip) {
  switch (op.kind) {
    case Op::Kind::image:
      // An image operation without a source draws nothing.
      if (op.source) drawImage(target, clip, *op.source, op.rect, op.map, op.color, op.alpha);
      break;
    case Op::Kind::fill:
      // `fillPixels` knows no clip, so it is applied here. For fills and rounded boxes `clip` must
      // itself lie within the target; only `drawImage` cuts it down.
      fillPixels(target, intersect(op.rect, clip), op.color, op.alpha);
      break;
    case Op::Kind::roundBox:
      fillRoundBox(target, clip, op.x0, op.y0, op.x1, op.y1, op.radius, op.color, op.alpha);
      break;
  }
}

}  // namespace hop::platform::raster
