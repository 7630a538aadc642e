#pragma once
// A small vector canvas over an Image: paths in world units around the sprite's origin, an
// affine transform stack, anti-aliased fills and round-jointed strokes, a clip mask, and the
// cartoon "part": dark outline, flat colour, one shade and one highlight.
#include <vector>

#include "art/image.hpp"
#include "art/raster.hpp"

namespace hop::art {

struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
  Vec apply(Vec p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Affine then(const Affine& o) const;  // this first, then o
  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotate(double degrees);  // clockwise on screen (y grows downward)
};

// Contours in the caller's units; curves are flattened finely enough for any scale up to 16
// pixels per unit.
class Path {
 public:
  Path& moveTo(Vec p);
  Path& lineTo(Vec p);
  Path& quadTo(Vec c, Vec p);
  Path& cubicTo(Vec c1, Vec c2, Vec p);
  Path& close();
  Path& polygon(const std::vector<Vec>& pts);
  Path& circle(Vec c, double r) { return ellipse(c, r, r); }
  Path& ellipse(Vec c, double rx, double ry, double rotationDeg = 0);
  Path& roundRect(double x0, double y0, double x1, double y1, double r);
  Path& rect(double x0, double y0, double x1, double y1) { return roundRect(x0, y0, x1, y1, 0); }
  // A stadium from a to b with radius ra at a and rb at b (a limb).
  Path& capsule(Vec a, Vec b, double ra, double rb);
  // The band between two arcs around c (a slash trail), angles in degrees clockwise from +x.
  Path& arcBand(Vec c, double r0, double r1, double fromDeg, double toDeg);
  const std::vector<Contour>& contours() const { return contours_; }
  bool closedAt(std::size_t i) const { return closed_[i]; }
  bool empty() const { return contours_.empty(); }

 private:
  Path& closedContour(Contour c);
  std::vector<Contour> contours_;
  std::vector<bool> closed_;
};

struct Material {
  Rgba base, shade, highlight;
};
Material material(Rgba base);  // shade and highlight derived from the base
Rgba mix(Rgba a, Rgba b, double t);
Rgba withAlpha(Rgba c, double alpha);

class Canvas {
 public:
  // `originX`, `originY` in world units from the image's top left: where (0, 0) lands.
  Canvas(Image& img, double ppu, double originX, double originY);

  void push();
  void pop();
  void translate(double x, double y);
  void rotate(double degrees);
  void scale(double sx, double sy);
  Vec toPixels(Vec p) const { return t_.apply(p); }
  double ppu() const { return ppu_; }
  double lineScale() const;  // how much the current transform scales lengths
  // World units from the origin down to the picture's bottom edge (ignoring the transform), so
  // that marks on the floor can stay inside the sprite.
  double roomBelow() const { return img_.height / ppu_ - originY_ - 0.5 / ppu_; }
  // `p` (in the sprite's own units, as roomBelow) moved the least way that keeps it `margin`
  // inside the picture: trails and bursts flatten against the edge instead of being cut.
  Vec keepInside(Vec p, double margin) const;
  // The vertical radius, at most `ry`, of a ring around `centreY` drawn `stroke` wide whose
  // lower edge stays inside the picture.
  double floorRadius(double ry, double centreY, double stroke = 0) const {
    const double room = roomBelow() - centreY - stroke / 2 - 1.0 / ppu_;
    return room < ry ? (room > 0.5 ? room : 0.5) : ry;
  }

  void fill(const Path& path, Rgba color);
  // Round joins and caps; open contours stay open, closed ones are stroked all round.
  void stroke(const Path& path, double width, Rgba color, bool closed = false);
  // Outline (`outline` units wide, drawn outside the shape), flat fill, a shade crescent away
  // from the light (top left) and a highlight crescent towards it. `depth` sets their width.
  void part(const Path& path, const Material& m, double outline, double depth = 2.0);
  void clipTo(const Path& path);  // intersects the current clip
  void clearClip() { clipped_ = false; }

  Rgba outlineColor{34, 26, 32, 255};

 private:
  Poly toPoly(const Path& path) const;
  Poly strokePoly(const Path& path, double widthPx, bool closed) const;
  void fillPoly(const Poly& poly, Rgba color);

  Image& img_;
  double ppu_;
  double originX_, originY_;
  Affine t_;
  std::vector<Affine> stack_;
  Coverage clip_;
  bool clipped_ = false;
};

}  // namespace hop::art
