/*
 * Turns paths in world units into pixels. Each contour passes through the current transform, a
 * stroke is first rebuilt as overlapping discs and quads, and rasterize makes a coverage mask that
 * is composited onto the image through the clip, if one is set. The canvas keeps a reference to
 * the image, so the image must outlive it. push and pop save the transform but not the clip, so a
 * clip lasts until clearClip.
 */
#include "art/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hop::art {

namespace {

// The number of sides grows with the radius in pixels: 5 gives 18, anything up to 2 gives the
// minimum of 12, and from 28 up it stays at 64.
void addDisc(Poly& out, Vec c, double r) {
  const int n = std::clamp(static_cast<int>(8 + r * 2), 12, 64);
  Contour pts;
  pts.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {  // counter-clockwise in pixel space, as addQuad
    const double t = -2 * std::numbers::pi * i / n;
    pts.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
  }
  out.push_back(std::move(pts));
}

void addQuad(Poly& out, Contour quad) {
  if (signedArea(quad) > 0) std::reverse(quad.begin(), quad.end());
  out.push_back(std::move(quad));
}

// The unit normal of the segment a-b (zero for a point).
Vec normalOf(Vec a, Vec b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  return len < 1e-9 ? Vec{0, 0} : Vec{-dy / len, dx / len};
}

// Where the two edges of a stroke meet at a vertex whose segments have normals n1 and n2:
// the mitre for gentle turns (so neighbouring pieces share their edge exactly), nothing for
// sharp ones, which get a round join instead.
bool mitre(Vec n1, Vec n2, double hw, Vec& out) {
  // For unit normals the squared length of the sum is 2 + 2 cos(turn): 4 going straight on, 2 at a
  // right angle. Going straight, the offset is exactly hw; at 90 degrees it is about 1.41 hw, the
  // longest mitre allowed. A zero normal from a repeated point gives at most 1, so it falls to the
  // round join.
  const Vec sum = n1 + n2;
  const double len2 = sum.x * sum.x + sum.y * sum.y;
  if (len2 < 2.0) return false;  // a turn of more than 90 degrees
  out = sum * (2 * hw / len2);
  return true;
}

}  // namespace

Canvas::Canvas(Image& img, double ppu, double originX, double originY)
    : img_(img), ppu_(ppu), originX_(originX), originY_(originY), t_{ppu,
                                                                     0,
                                                                     0,
                                                                     ppu,
                                                                     originX * ppu,
                                                                     originY * ppu} {}

Vec Canvas::keepInside(Vec p, double margin) const {
  const double edge = margin + 1.5 / ppu_;
  const double right = img_.width / ppu_ - originX_ - edge, bottom = roomBelow() - edge;
  const double left = -originX_ + edge, top = -originY_ + edge;
  // The upper bound is never below the lower one, as std::clamp requires; a picture too small for
  // both margins pins the point to the left or top limit.
  return {std::clamp(p.x, left, std::max(left, right)),
          std::clamp(p.y, top, std::max(top, bottom))};
}

void Canvas::push() {
  stack_.push_back(t_);
}

void Canvas::pop() {
  if (stack_.empty()) return;
  t_ = stack_.back();
  stack_.pop_back();
}

void Canvas::translate(double x, double y) {
  // The new step acts on points before the existing transform. After translate(10, 0) and scale(2,
  // 2), the point (1, 0) lands at 12 units, not 22.
  t_ = Affine::translate(x, y).then(t_);
}
void Canvas::rotate(double degrees) {
  t_ = Affine::rotate(degrees).then(t_);
}
void Canvas::scale(double sx, double sy) {
  t_ = Affine::scale(sx, sy).then(t_);
}

double Canvas::lineScale() const {
  // The root of the determinant is the mean scale of the two axes, so scale(2, 0.5) counts as 1;
  // fabs keeps mirrored transforms valid.
  return std::sqrt(std::fabs(t_.a * t_.d - t_.b * t_.c)) / ppu_;
}

Poly Canvas::toPoly(const Path& path) const {
  Poly out;
  out.reserve(path.contours().size());
  for (const Contour& c : path.contours()) {
    Contour pc;
    pc.reserve(c.size());
    for (const Vec& p : c) pc.push_back(t_.apply(p));
    out.push_back(std::move(pc));
  }
  return out;
}

Poly Canvas::strokePoly(const Path& path, double widthPx, bool closed) const {
  const double hw = 0.5 * widthPx;
  Poly out;
  const Poly pts = toPoly(path);
  for (std::size_t ci = 0; ci < pts.size(); ++ci) {
    const Contour& c = pts[ci];
    const bool loop = closed || path.closedAt(ci);
    const std::size_t n = c.size();
    if (n == 0) continue;
    if (n == 1) {
      addDisc(out, c[0], hw);
      continue;
    }
    const std::size_t segs = loop ? n : n - 1;
    // The offset of each vertex: shared by the two pieces meeting there when the turn is
    // gentle, or each piece's own normal with a round join over the corner.
    std::vector<Vec> joinOffset(n);
    std::vector<bool> shared(n, false);
    for (std::size_t i = 0; i < n; ++i) {
      const bool end = !loop && (i == 0 || i == n - 1);
      // The indices wrap round even for open contours, but the result is unused at their ends,
      // where the disc becomes the cap.
      const Vec nIn = normalOf(c[(i + n - 1) % n], c[i]), nOut = normalOf(c[i], c[(i + 1) % n]);
      shared[i] = !end && mitre(nIn, nOut, hw, joinOffset[i]);
      if (!shared[i]) addDisc(out, c[i], hw);
    }
    for (std::size_t i = 0; i < segs; ++i) {
      const std::size_t j = (i + 1) % n;
      const Vec own = normalOf(c[i], c[j]) * hw;
      // A zero-length segment has no direction and needs no quad: mitre refused its vertices, so
      // discs already cover the spot.
      if (own.x == 0 && own.y == 0) continue;
      const Vec a = shared[i] ? joinOffset[i] : own, b = shared[j] ? joinOffset[j] : own;
      addQuad(out, {c[i] + a, c[j] + b, c[j] - b, c[i] - a});
    }
  }
  return out;
}

void Canvas::fillPoly(const Poly& poly, Rgba color) {
  const Coverage cov = rasterize(poly, img_.width, img_.height);
  composite(img_, cov, color, clipped_ ? &clip_ : nullptr);
}

void Canvas::fill(const Path& path, Rgba color) {
  fillPoly(toPoly(path), color);
}

void Canvas::stroke(const Path& path, double width, Rgba color, bool closed) {
  // The width is scaled by ppu alone, so scale() resizes the path but not the thickness of its
  // line.
  fillPoly(strokePoly(path, width * ppu_, closed), color);
}

void Canvas::clipTo(const Path& path) {
  Coverage cov = rasterize(toPoly(path), img_.width, img_.height);
  clip_ = clipped_ ? intersect(cov, clip_) : std::move(cov);
  clipped_ = true;
}

void Canvas::part(const Path& path, const Material& m, double outline, double depth) {
  const Coverage ink =
      outline > 0 ? rasterize(strokePoly(path, 2 * outline * ppu_, true), img_.width, img_.height)
                  : Coverage{};
  const Coverage own = rasterize(toPoly(path), img_.width, img_.height);
  // Both crescents are at least one pixel wide. A depth of 2 at 2 pixels per unit gives a shade of
  // 4 and a highlight of 2.
  const int d = std::max(1, static_cast<int>(std::lround(depth * ppu_)));
  const int h = std::max(1, static_cast<int>(std::lround(0.4 * depth * ppu_)));
  compositeShaded(img_, ink, outlineColor, own, m.highlight, m.shade, m.base, h, d,
                  clipped_ ? &clip_ : nullptr);
}

}  // namespace hop::art
