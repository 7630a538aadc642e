#include "art/raster.hpp"

#include <algorithm>
#include <cmath>

namespace hop::art {

namespace {

std::uint8_t toByte(float v) {
  // Never negative here, and lround would change a few pixels of every picture.
  // NOLINTNEXTLINE(bugprone-incorrect-roundings)
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Straight-alpha "over" of colour c at coverage a.
void blend(std::uint8_t* p, Rgba c, float a) {
  if (a <= 0.0f) return;
  if (a >= 1.0f || p[3] == 0) {  // nothing shows through
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
    p[3] = toByte(std::min(a, 1.0f) * 255.0f);
    return;
  }
  const float da = p[3] * (1.0f / 255.0f);
  const float k = da * (1 - a);
  const float outA = a + k;
  const float inv = 1.0f / outA;
  p[0] = toByte((c.r * a + p[0] * k) * inv);
  p[1] = toByte((c.g * a + p[1] * k) * inv);
  p[2] = toByte((c.b * a + p[2] * k) * inv);
  p[3] = toByte(outA * 255.0f);
}

// Three layers at once: the premultiplied "over" of c3 over c2 over c1, then onto the pixel.
void blend3(std::uint8_t* p, Rgba c1, float a1, Rgba c2, float a2, Rgba c3, float a3) {
  if (a3 >= 1.0f) {  // the top layer hides the others
    blend(p, c3, 1.0f);
    return;
  }
  const float k2 = 1 - a2, k3 = 1 - a3;
  const float a = a3 + k3 * (a2 + k2 * a1);
  if (a <= 0.0f) return;
  const float inv = 1.0f / a;
  const auto channel = [&](std::uint8_t x1, std::uint8_t x2, std::uint8_t x3) {
    return (x3 * a3 + k3 * (x2 * a2 + k2 * x1 * a1)) * inv;
  };
  const Rgba mixed{toByte(channel(c1.r, c2.r, c3.r)), toByte(channel(c1.g, c2.g, c3.g)),
                   toByte(channel(c1.b, c2.b, c3.b)), 255};
  blend(p, mixed, a);
}

// Signed-area accumulation: every edge adds the area it sweeps to the cells it crosses; a
// running sum along each row then gives the winding-weighted coverage of every pixel.
class Accumulator {
 public:
  Accumulator(int x0, int y0, int w, int h)
      : x0_(x0), y0_(y0), w_(w), h_(h), acc_(static_cast<std::size_t>(w + 2) * h, 0.0f) {}

  void line(Vec p, Vec q) {
    p = {p.x - x0_, p.y - y0_};
    q = {q.x - x0_, q.y - y0_};
    // Pieces left of the window still wind every pixel to their right: pin them to x = 0.
    // Pieces right of it touch no pixel and are pinned to the far edge.
    const double limits[2] = {0.0, static_cast<double>(w_)};
    for (double edge : limits) {
      if ((p.x < edge) != (q.x < edge) && p.x != q.x) {
        const double t = (edge - p.x) / (q.x - p.x);
        const Vec m{edge, p.y + (q.y - p.y) * t};
        line2(p, m);
        p = m;
      }
    }
    line2(p, q);
  }

  Coverage finish() const {
    Coverage c{x0_, y0_, w_, h_, std::vector<float>(static_cast<std::size_t>(w_) * h_)};
    for (int y = 0; y < h_; ++y) {
      const float* row = &acc_[static_cast<std::size_t>(y) * (w_ + 2)];
      float* out = &c.alpha[static_cast<std::size_t>(y) * w_];
      float sum = 0;
      for (int x = 0; x < w_; ++x) {
        sum += row[x];
        out[x] = std::min(1.0f, std::fabs(sum));
      }
    }
    return c;
  }

 private:
  void line2(Vec p, Vec q) {
    p.x = std::clamp(p.x, 0.0, static_cast<double>(w_));
    q.x = std::clamp(q.x, 0.0, static_cast<double>(w_));
    if (p.y == q.y) return;
    float dir = 1;
    if (p.y > q.y) {
      std::swap(p, q);
      dir = -1;
    }
    const double dxdy = (q.x - p.x) / (q.y - p.y);
    const double top = std::max(0.0, p.y), bottom = std::min(static_cast<double>(h_), q.y);
    if (top >= bottom) return;
    double x = p.x + (top - p.y) * dxdy;
    for (int row = static_cast<int>(top); row < h_ && row < bottom; ++row) {
      const double ys = std::max(static_cast<double>(row), top);
      const double ye = std::min(static_cast<double>(row + 1), bottom);
      const double xn = x + dxdy * (ye - ys);
      cell(row, x, xn, static_cast<float>(ye - ys) * dir);
      x = xn;
    }
  }

  // One row's share of an edge from x to xn, covering a height d (signed).
  void cell(int row, double xa, double xb, float d) {
    // Stepping down the edge can stray a rounding error outside the window.
    xa = std::clamp(xa, 0.0, static_cast<double>(w_));
    xb = std::clamp(xb, 0.0, static_cast<double>(w_));
    float* r = &acc_[static_cast<std::size_t>(row) * (w_ + 2)];
    const double lo = std::min(xa, xb), hi = std::max(xa, xb);
    const int i0 = static_cast<int>(std::floor(lo));
    const int iEnd = static_cast<int>(std::ceil(hi));
    if (iEnd <= i0 + 1) {
      const double mid = 0.5 * (xa + xb) - i0;
      r[i0] += static_cast<float>(d - d * mid);
      r[i0 + 1] += static_cast<float>(d * mid);
      return;
    }
    const double s = 1.0 / (hi - lo);
    const double f0 = lo - i0;
    const double a0 = 0.5 * s * (1 - f0) * (1 - f0);
    const double f1 = hi - iEnd + 1;
    const double am = 0.5 * s * f1 * f1;
    r[i0] += static_cast<float>(d * a0);
    if (iEnd == i0 + 2) {
      r[i0 + 1] += static_cast<float>(d * (1 - a0 - am));
    } else {
      const double a1 = s * (1.5 - f0);
      r[i0 + 1] += static_cast<float>(d * (a1 - a0));
      for (int i = i0 + 2; i < iEnd - 1; ++i) r[i] += static_cast<float>(d * s);
      const double a2 = a1 + (iEnd - i0 - 3) * s;
      r[iEnd - 1] += static_cast<float>(d * (1 - a2 - am));
    }
    r[iEnd] += static_cast<float>(d * am);
  }

  int x0_, y0_, w_, h_;
  std::vector<float> acc_;
};

}  // namespace

double signedArea(const Contour& c) {
  double a = 0;
  for (std::size_t i = 0, n = c.size(); i < n; ++i) {
    const Vec& p = c[i];
    const Vec& q = c[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return 0.5 * a;
}

Coverage rasterize(const Poly& poly, int w, int h) {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const Contour& c : poly) {
    for (const Vec& p : c) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  // Clamped as reals first: a coordinate far off the picture must not overflow an int.
  const auto within = [](double v, int hi) {
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi)));
  };
  const int x0 = within(std::floor(minX), w), y0 = within(std::floor(minY), h);
  const int x1 = within(std::ceil(maxX) + 1, w), y1 = within(std::ceil(maxY) + 1, h);
  if (x1 <= x0 || y1 <= y0) return {};
  Accumulator acc(x0, y0, x1 - x0, y1 - y0);
  for (const Contour& c : poly) {
    for (std::size_t i = 0, n = c.size(); n >= 3 && i < n; ++i) acc.line(c[i], c[(i + 1) % n]);
  }
  return acc.finish();
}

Coverage intersect(const Coverage& a, const Coverage& b) {
  Coverage out = a;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      out.alpha[static_cast<std::size_t>(y) * a.width + x] *= b.at(a.x0 + x, a.y0 + y);
    }
  }
  return out;
}

void composite(Image& img, const Coverage& cov, Rgba color, const Coverage* clip) {
  if (cov.empty() || color.a == 0) return;
  const float ca = color.a / 255.0f;
  for (int y = 0; y < cov.height; ++y) {
    const int iy = cov.y0 + y;
    for (int x = 0; x < cov.width; ++x) {
      const int ix = cov.x0 + x;
      float a = cov.alpha[static_cast<std::size_t>(y) * cov.width + x] * ca;
      if (clip) a *= clip->at(ix, iy);
      blend(img.at(ix, iy), color, a);
    }
  }
}

}  // namespace hop::art

namespace hop::art {

void compositeShaded(Image& img, const Coverage& ink, Rgba inkColor, const Coverage& own,
                     Rgba light, Rgba shade, Rgba base, int h, int d, const Coverage* clip) {
  const Coverage& area = ink.empty() ? own : ink;  // the outline surrounds the shape
  if (area.empty()) return;
  const float ai = inkColor.a / 255.0f, al = light.a / 255.0f, as = shade.a / 255.0f,
              ab = base.a / 255.0f;
  for (int y = 0; y < area.height; ++y) {
    const int iy = area.y0 + y;
    for (int x = 0; x < area.width; ++x) {
      const int ix = area.x0 + x;
      const float k = clip ? clip->at(ix, iy) : 1.0f;
      if (k <= 0.0f) continue;
      std::uint8_t* p = img.at(ix, iy);
      if (!ink.empty())
        blend(p, inkColor, ink.alpha[static_cast<std::size_t>(y) * ink.width + x] * ai * k);
      const float a = own.at(ix, iy) * k;
      if (a <= 0.0f) continue;
      // Past the picture's edge a shape goes on as it is at the edge, so pieces laid side by
      // side (floor strips) show no shaded rim where they meet.
      const int lx = std::max(0, ix - h), ly = std::max(0, iy - h);
      const int dx = std::min(img.width - 1, ix + d), dy = std::min(img.height - 1, iy + d);
      const float down = a * own.at(lx, ly);
      blend3(p, light, a * al, shade, down * as, base, down * own.at(dx, dy) * ab);
    }
  }
}

}  // namespace hop::art
