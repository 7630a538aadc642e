/*
 * Shifts each position by an offset fixed at construction, then hands the shape to the renderer.
 * The offset is minus the view in world space and zero on the overlay. Radii, fractions and alpha
 * pass through unchanged.
 */
#include "engine/draw.hpp"

#include <cmath>

namespace hop::engine {

void Draw::sprite(platform::SpriteDraw d) {
  d.x += dx_;
  d.y += dy_;
  r_.sprite(d);
}

void Draw::sprite(art::SpriteId s, double frame, double x, double y, double alpha) {
  platform::SpriteDraw d;
  d.sprite = s;
  // Lifts a frame that sums to just under a whole number: 2.9999999 gives 3, while 2.99 stays 2.
  d.frame = static_cast<int>(std::floor(frame + 1e-6));
  d.x = x;
  d.y = y;
  d.alpha = alpha;
  // The overload called here adds the offset; adding it above as well would shift twice.
  sprite(d);
}

void Draw::text(platform::TextDraw d) {
  d.x += dx_;
  d.y += dy_;
  r_.text(d);
}

void Draw::rect(double x1, double y1, double x2, double y2, platform::Color c, double alpha) {
  r_.rect(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, c, alpha);
}

void Draw::roundRect(double x1, double y1, double x2, double y2, double radius, platform::Color c,
                     double alpha) {
  r_.roundRect(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, radius, c, alpha);
}

void Draw::bar(double x1, double y1, double x2, double y2, double fraction, platform::Color back,
               platform::Color empty, platform::Color full) {
  r_.bar(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, fraction, back, empty, full);
}

void Draw::snapshot(platform::SnapshotId id, double x1, double y1, double x2, double y2,
                    double alpha) {
  r_.drawSnapshot(id, x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, alpha);
}

}  // namespace hop::engine
