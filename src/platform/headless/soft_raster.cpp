#include "platform/headless/soft_raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hop::platform::raster {

namespace {

using std::uint8_t;

unsigned div255(unsigned v) {
  return (v + 128 + ((v + 128) >> 8)) >> 8;
}

// "Over" with a premultiplied source; the target stays opaque.
void over(uint8_t* d, unsigned r, unsigned g, unsigned b, unsigned a) {
  const unsigned k = 255 - a;
  d[0] = static_cast<uint8_t>(std::min(255u, r + div255(d[0] * k)));
  d[1] = static_cast<uint8_t>(std::min(255u, g + div255(d[1] * k)));
  d[2] = static_cast<uint8_t>(std::min(255u, b + div255(d[2] * k)));
  d[3] = static_cast<uint8_t>(std::min(255u, a + div255(d[3] * k)));
}

// A colour and opacity as 8.8 fixed-point factors applied to premultiplied texels.
struct Factors {
  unsigned r, g, b, a;
  bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

Factors factorsFor(Color c, double alpha) {
  const auto f = [alpha](double channel) {
    return static_cast<unsigned>(std::lround(channel / 255.0 * alpha * 256));
  };
  return {f(c.r), f(c.g), f(c.b), static_cast<unsigned>(std::lround(alpha * 256))};
}

void overScaled(uint8_t* d, const unsigned s[4], const Factors& f) {
  const unsigned a = (s[3] * f.a) >> 8;
  if (a == 0 && s[0] == 0 && s[1] == 0 && s[2] == 0) return;
  over(d, (s[0] * f.r) >> 8, (s[1] * f.g) >> 8, (s[2] * f.b) >> 8, a);
}

// Clamps before converting so huge or infinite coordinates cannot overflow an int.
int toPixel(double v) {
  return static_cast<int>(std::clamp(v, -1e8, 1e8));
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool near(double a, double b) {
  return std::abs(a - b) < 1e-6;
}

bool isWholePixelMove(const Affine& m) {
  return near(m.m01, 0) && near(m.m10, 0) && near(std::abs(m.m00), 1) && near(std::abs(m.m11), 1);
}

// Texel `i` of a 1:1 axis with direction `dir` and snapped offset `d` lands on `d + i` or,
// mirrored, on `d - 1 - i`; these give the reverse and the covered range.
int texelFor(int px, int dir, int d) {
  return dir > 0 ? px - d : d - 1 - px;
}

void drawWholePixels(art::Image& target, const PixelRect& clip, const art::Image& src,
                     const PixelRect& from, const Affine& map, const Factors& f) {
  const int dirX = map.m00 > 0 ? 1 : -1, dirY = map.m11 > 0 ? 1 : -1;
  const int dx = static_cast<int>(std::floor(std::clamp(map.tx, -1e8, 1e8) + 0.5));
  const int dy = static_cast<int>(std::floor(std::clamp(map.ty, -1e8, 1e8) + 0.5));
  const PixelRect onTarget{
      dirX > 0 ? from.x0 + dx : dx - from.x1, dirY > 0 ? from.y0 + dy : dy - from.y1,
      dirX > 0 ? from.x1 + dx : dx - from.x0, dirY > 0 ? from.y1 + dy : dy - from.y0};
  const PixelRect area = intersect(onTarget, clip);
  if (area.empty()) return;
  const bool plain = f.identity();
  for (int py = area.y0; py < area.y1; ++py) {
    const int ty = texelFor(py, dirY, dy);
    uint8_t* d = target.at(area.x0, py);
    for (int px = area.x0; px < area.x1; ++px, d += 4) {
      const uint8_t* s = src.at(texelFor(px, dirX, dx), ty);
      if (s[3] == 0 && (s[0] | s[1] | s[2]) == 0) continue;
      if (plain) {
        if (s[3] == 255) {
          d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
        } else {
          over(d, s[0], s[1], s[2], s[3]);
        }
        continue;
      }
      const unsigned texel[4] = {s[0], s[1], s[2], s[3]};
      overScaled(d, texel, f);
    }
  }
}

// Bilinear sample at (su, sv) in texel-centre coordinates; texels outside `from` are clear,
// so edges fade out over one texel instead of smearing the border.
void sampleBilinear(const art::Image& src, const PixelRect& from, double su, double sv,
                    unsigned out[4]) {
  const double fu = std::floor(su), fv = std::floor(sv);
  const int x = static_cast<int>(fu), y = static_cast<int>(fv);
  const auto wx = static_cast<unsigned>((su - fu) * 256),
             wy = static_cast<unsigned>((sv - fv) * 256);
  const unsigned w[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
  unsigned acc[4] = {0, 0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    const int tx = x + (k & 1), ty = y + (k >> 1);
    if (w[k] == 0 || tx < from.x0 || ty < from.y0 || tx >= from.x1 || ty >= from.y1) continue;
    const uint8_t* t = src.at(tx, ty);
    for (int c = 0; c < 4; ++c) acc[c] += t[c] * w[k];
  }
  for (int c = 0; c < 4; ++c) out[c] = acc[c] >> 16;
}

// The open interval of x where lo < a + b*x < hi, intersected into [x0, x1].
void narrow(double a, double b, double lo, double hi, double& x0, double& x1) {
  if (std::abs(b) < 1e-12) {
    if (a <= lo || a >= hi) x1 = x0 - 1;
    return;
  }
  double e0 = (lo - a) / b, e1 = (hi - a) / b;
  if (e0 > e1) std::swap(e0, e1);
  x0 = std::max(x0, e0);
  x1 = std::min(x1, e1);
}

PixelRect boundsOf(const PixelRect& from, const Affine& m) {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (int k = 0; k < 4; ++k) {
    const double u = (k & 1) ? from.x1 + 0.5 : from.x0 - 0.5;
    const double v = (k >> 1) ? from.y1 + 0.5 : from.y0 - 0.5;
    const double X = m.m00 * u + m.m01 * v + m.tx, Y = m.m10 * u + m.m11 * v + m.ty;
    x0 = std::min(x0, X), x1 = std::max(x1, X), y0 = std::min(y0, Y), y1 = std::max(y1, Y);
  }
  return {toPixel(std::floor(x0)) - 1, toPixel(std::floor(y0)) - 1, toPixel(std::ceil(x1)) + 1,
          toPixel(std::ceil(y1)) + 1};
}

void drawSampled(art::Image& target, const PixelRect& clip, const art::Image& src,
                 const PixelRect& from, const Affine& m, const Factors& f) {
  const double det = m.m00 * m.m11 - m.m01 * m.m10;
  if (!std::isfinite(det) || std::abs(det) < 1e-9) return;
  const PixelRect area = intersect(boundsOf(from, m), clip);
  if (area.empty()) return;
  // Inverse map: target pixel centre -> source texel-centre coordinates.
  const double i00 = m.m11 / det, i01 = -m.m01 / det, i10 = -m.m10 / det, i11 = m.m00 / det;
  const double uLo = from.x0 - 1.0, uHi = from.x1, vLo = from.y0 - 1.0, vHi = from.y1;
  for (int py = area.y0; py < area.y1; ++py) {
    const double Y = py + 0.5 - m.ty;
    // su(X) = uRow + i00 * X with X = px + 0.5 - tx; likewise sv.
    const double uRow = i01 * Y - i00 * (m.tx - 0.5) - 0.5;
    const double vRow = i11 * Y - i10 * (m.tx - 0.5) - 0.5;
    double x0 = area.x0, x1 = area.x1 - 1;
    narrow(uRow, i00, uLo, uHi, x0, x1);
    narrow(vRow, i10, vLo, vHi, x0, x1);
    if (x1 < x0) continue;
    const int px0 = std::max(area.x0, static_cast<int>(std::floor(x0)));
    const int px1 = std::min(area.x1 - 1, static_cast<int>(std::ceil(x1)));
    uint8_t* d = target.at(px0, py);
    for (int px = px0; px <= px1; ++px, d += 4) {
      unsigned s[4];
      sampleBilinear(src, from, uRow + i00 * px, vRow + i10 * px, s);
      overScaled(d, s, f);
    }
  }
}

}  // namespace

art::Image premultiplied(const art::Image& straight) {
  art::Image out = straight;
  for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    const unsigned a = out.rgba[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      out.rgba[i + c] = static_cast<uint8_t>(div255(out.rgba[i + c] * a));
    }
  }
  return out;
}

void clear(art::Image& target, const PixelRect& clip, Color c) {
  const PixelRect area = intersect(clip, {0, 0, target.width, target.height});
  for (int y = area.y0; y < area.y1; ++y) {
    uint8_t* d = target.at(area.x0, y);
    for (int x = area.x0; x < area.x1; ++x, d += 4) d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = 255;
  }
}

PixelRect coveredPixels(double x0, double y0, double x1, double y1, const PixelRect& clip) {
  if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return {};
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // Pixel i is covered when x0 <= i + 0.5 < x1.
  const PixelRect r{toPixel(std::ceil(std::clamp(x0, -1e8, 1e8) - 0.5)),
                    toPixel(std::ceil(std::clamp(y0, -1e8, 1e8) - 0.5)),
                    toPixel(std::ceil(std::clamp(x1, -1e8, 1e8) - 0.5)),
                    toPixel(std::ceil(std::clamp(y1, -1e8, 1e8) - 0.5))};
  return intersect(r, clip);
}

void fillPixels(art::Image& target, const PixelRect& area, Color c, double alpha) {
  if (area.empty() || !(alpha > 0)) return;
  alpha = std::min(alpha, 1.0);
  if (alpha >= 1) {
    clear(target, area, c);
    return;
  }
  const unsigned a = static_cast<unsigned>(std::lround(alpha * 255));
  const unsigned r = div255(c.r * a), g = div255(c.g * a), b = div255(c.b * a);
  for (int y = area.y0; y < area.y1; ++y) {
    uint8_t* d = target.at(area.x0, y);
    for (int x = area.x0; x < area.x1; ++x, d += 4) over(d, r, g, b, a);
  }
}

void fillRoundBox(art::Image& target, const PixelRect& clip, double x0, double y0, double x1,
                  double y1, double radius, Color c, double alpha) {
  if (!(alpha > 0) || !std::isfinite(x0 + y0 + x1 + y1)) return;
  alpha = std::min(alpha, 1.0);
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  const double hx = (x1 - x0) / 2, hy = (y1 - y0) / 2, cx = x0 + hx, cy = y0 + hy;
  const double r = std::clamp(std::isnan(radius) ? 0.0 : radius, 0.0, std::min(hx, hy));
  const PixelRect area = intersect({toPixel(std::floor(x0)), toPixel(std::floor(y0)),
                                    toPixel(std::ceil(x1)) + 1, toPixel(std::ceil(y1)) + 1},
                                   clip);
  for (int py = area.y0; py < area.y1; ++py) {
    const double qy = std::abs(py + 0.5 - cy) - (hy - r);
    uint8_t* d = target.at(area.x0, py);
    for (int px = area.x0; px < area.x1; ++px, d += 4) {
      const double qx = std::abs(px + 0.5 - cx) - (hx - r);
      // Signed distance from the pixel centre to the rounded outline.
      const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
      const double dist = outside + std::min(std::max(qx, qy), 0.0) - r;
      const double cover = std::clamp(0.5 - dist, 0.0, 1.0) * alpha;
      if (cover <= 0) continue;
      const unsigned a = static_cast<unsigned>(std::lround(cover * 255));
      over(d, div255(c.r * a), div255(c.g * a), div255(c.b * a), a);
    }
  }
}

void drawImage(art::Image& target, const PixelRect& clip, const art::Image& source,
               const PixelRect& from, const Affine& map, Color tint, double alpha) {
  if (!(alpha > 0) || source.empty()) return;
  const PixelRect src = intersect(from, {0, 0, source.width, source.height});
  const PixelRect dst = intersect(clip, {0, 0, target.width, target.height});
  if (src.empty() || dst.empty()) return;
  if (!std::isfinite(map.m00 + map.m01 + map.m10 + map.m11 + map.tx + map.ty)) return;
  const Factors f = factorsFor(tint, std::min(alpha, 1.0));
  if (isWholePixelMove(map)) {
    drawWholePixels(target, dst, source, src, map, f);
  } else {
    drawSampled(target, dst, source, src, map, f);
  }
}

}  // namespace hop::platform::raster
