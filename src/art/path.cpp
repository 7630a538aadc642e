/*
 * Turns curves and shapes into contours made of straight segments, and supplies the affine and
 * colour helpers used with them. Path keeps `contours_` and `closed_` in step, one flag per
 * contour. moveTo opens a contour, lineTo, quadTo and cubicTo extend the newest one, and whole
 * shapes are added at once through closedContour. Each builder returns the path itself so calls
 * can be chained.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/canvas.hpp"

namespace hop::art {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Enough segments that a circle of radius r units stays round at 16 pixels per unit.
int segmentsFor(double r) {
  // Radius 10 gives 32 segments; the cap of 180 is reached at a radius of 102.5.
  return std::clamp(static_cast<int>(16 + r * 1.6), 16, 180);
}

// The control polygon is never shorter than the curve, so its length is a cheap upper bound. A
// length of 20 gives 24 steps.
int curveSteps(Vec a, Vec b, Vec c, Vec d) {
  const double len = std::hypot(b.x - a.x, b.y - a.y) + std::hypot(c.x - b.x, c.y - b.y) +
                     std::hypot(d.x - c.x, d.y - c.y);
  return std::clamp(static_cast<int>(len * 1.2), 6, 96);
}

}  // namespace

// The result applies this transform first and `o` second, and the order matters: scaling by 2 then
// moving by 5 gives e = 5, the reverse gives e = 10.
Affine Affine::then(const Affine& o) const {
  return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
          o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

// Turns +x towards +y, which looks clockwise where y points down: 90 degrees takes (1, 0) to (0,
// 1).
Affine Affine::rotate(double degrees) {
  const double r = degrees * kDeg, cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Path& Path::moveTo(Vec p) {
  contours_.push_back({p});
  closed_.push_back(false);
  return *this;
}

// close() only sets a flag, so a lineTo after it still extends that closed contour; call moveTo to
// begin a new one.
Path& Path::lineTo(Vec p) {
  if (contours_.empty()) return moveTo(p);
  contours_.back().push_back(p);
  return *this;
}

Path& Path::quadTo(Vec c, Vec p) {
  if (contours_.empty()) moveTo(c);
  const Vec a = contours_.back().back();
  // Raises the quadratic to the identical cubic. From (0, 0) with control (3, 3) to (6, 0), the
  // cubic's controls are (2, 2) and (4, 2).
  return cubicTo(a + (c - a) * (2.0 / 3.0), p + (c - p) * (2.0 / 3.0), p);
}

Path& Path::cubicTo(Vec c1, Vec c2, Vec p) {
  if (contours_.empty()) moveTo(c1);
  // A copy, not a reference: the push_back calls below may reallocate the contour.
  const Vec a = contours_.back().back();
  const int n = curveSteps(a, c1, c2, p);
  // Starts at 1 because the start point is already stored; at i = n the weights leave exactly `p`.
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    contours_.back().push_back(
        {w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * p.x, w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * p.y});
  }
  return *this;
}

Path& Path::close() {
  if (!closed_.empty()) closed_.back() = true;
  return *this;
}

Path& Path::closedContour(Contour c) {
  contours_.push_back(std::move(c));
  closed_.push_back(true);
  return *this;
}

Path& Path::polygon(const std::vector<Vec>& pts) {
  return closedContour(pts);
}

Path& Path::ellipse(Vec c, double rx, double ry, double rotationDeg) {
  const int n = segmentsFor(std::max(std::fabs(rx), std::fabs(ry)));
  const double rot = rotationDeg * kDeg, cr = std::cos(rot), sr = std::sin(rot);
  Contour pts;
  pts.reserve(static_cast<std::size_t>(n));
  // Stops short of the full turn, since closing the contour joins the last point to the first.
  for (int i = 0; i < n; ++i) {
    const double t = 2 * std::numbers::pi * i / n;
    const double x = rx * std::cos(t), y = ry * std::sin(t);
    pts.push_back({c.x + x * cr - y * sr, c.y + x * sr + y * cr});
  }
  return closedContour(std::move(pts));
}

Path& Path::roundRect(double x0, double y0, double x1, double y1, double r) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // Keeps opposite corners from overlapping: a 10 by 4 box asked for radius 5 gets 2. The swaps
  // above keep the upper limit from going negative.
  r = std::clamp(r, 0.0, 0.5 * std::min(x1 - x0, y1 - y0));
  if (r <= 0) return closedContour({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  const int n = std::max(4, segmentsFor(r) / 4);
  Contour pts;
  const Vec centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
  // Corners run top right, bottom right, bottom left, top left (y down), the same winding as
  // ellipse with positive radii. Keep it so, because opposite windings cut holes in a Poly. The
  // straight sides come from joining one arc's end to the next one's start.
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= n; ++i) {
      const double t = (-90.0 + 90.0 * k + 90.0 * i / n) * kDeg;
      pts.push_back({centres[k].x + r * std::cos(t), centres[k].y + r * std::sin(t)});
    }
  }
  return closedContour(std::move(pts));
}

Path& Path::capsule(Vec a, Vec b, double ra, double rb) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  const double ang = len > 1e-9 ? std::atan2(dy, dx) : 0.0;
  // The tangent lines between the two end circles.
  const double s = len > std::fabs(ra - rb) ? std::asin((ra - rb) / std::max(len, 1e-9)) : 0.0;
  // With ra = 3, rb = 1 and len = 4, s is 30 degrees, so the arc at b spans 120 degrees and the
  // one at a 240. If one circle holds the other, s stays 0 and both ends are half circles.
  const int n = segmentsFor(std::max(ra, rb)) / 2;
  Contour pts;
  for (int i = 0; i <= n; ++i) {  // round end at b, from one tangent to the other
    const double t = ang - (std::numbers::pi / 2 - s) + (std::numbers::pi - 2 * s) * i / n;
    pts.push_back({b.x + rb * std::cos(t), b.y + rb * std::sin(t)});
  }
  for (int i = 0; i <= n; ++i) {  // round end at a, the larger half
    const double t = ang + (std::numbers::pi / 2 - s) + (std::numbers::pi + 2 * s) * i / n;
    pts.push_back({a.x + ra * std::cos(t), a.y + ra * std::sin(t)});
  }
  return closedContour(std::move(pts));
}

Path& Path::arcBand(Vec c, double r0, double r1, double fromDeg, double toDeg) {
  const int n = std::max(8, static_cast<int>(std::fabs(toDeg - fromDeg) / 4));
  Contour pts;
  for (int i = 0; i <= n; ++i) {
    const double t = (fromDeg + (toDeg - fromDeg) * i / n) * kDeg;
    pts.push_back({c.x + r1 * std::cos(t), c.y + r1 * std::sin(t)});
  }
  // The inner edge runs backwards so that the outline goes round the band without crossing itself.
  for (int i = n; i >= 0; --i) {
    const double t = (fromDeg + (toDeg - fromDeg) * i / n) * kDeg;
    pts.push_back({c.x + r0 * std::cos(t), c.y + r0 * std::sin(t)});
  }
  return closedContour(std::move(pts));
}

Rgba mix(Rgba a, Rgba b, double t) {
  const auto m = [t](std::uint8_t x, std::uint8_t y) {
    // The difference is taken as int, so fading to a smaller value works. Alpha is mixed like the
    // colours.
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba withAlpha(Rgba c, double alpha) {
  c.a = static_cast<std::uint8_t>(std::lround(255 * std::clamp(alpha, 0.0, 1.0)));
  return c;
}

Material material(Rgba base) {
  // Shade leans towards a cool dark, highlight towards a warm white.
  const Rgba shade = mix(mix(base, Rgba{0, 0, 0, base.a}, 0.32), Rgba{40, 30, 90, base.a}, 0.12);
  // Both tints carry base.a, so alpha is unchanged. A red of 200 gives a shade of 124 and a light
  // of 221.
  const Rgba light = mix(base, Rgba{255, 250, 235, base.a}, 0.38);
  return {base, shade, light};
}

}  // namespace hop::art
