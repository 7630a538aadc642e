#pragma once
// What a draw handler draws with: the renderer, in world space (moved by the view) or in
// screen space (the overlay), both in virtual-screen units.
#include <string_view>

#include "platform/renderer.hpp"

namespace hop::engine {

class Draw {
 public:
  Draw(platform::Renderer& r, double viewX, double viewY, bool overlay)
      : r_(r), dx_(overlay ? 0 : -viewX), dy_(overlay ? 0 : -viewY), overlay_(overlay) {}

  bool overlay() const { return overlay_; }
  void sprite(platform::SpriteDraw d);
  void sprite(art::SpriteId s, double frame, double x, double y, double alpha = 1);
  void text(platform::TextDraw d);
  void rect(double x1, double y1, double x2, double y2, platform::Color c, double alpha = 1);
  void roundRect(double x1, double y1, double x2, double y2, double radius, platform::Color c,
                 double alpha = 1);
  void bar(double x1, double y1, double x2, double y2, double fraction, platform::Color back,
           platform::Color empty, platform::Color full);
  void snapshot(platform::SnapshotId id, double x1, double y1, double x2, double y2,
                double alpha = 1);
  platform::Renderer& renderer() { return r_; }

 private:
  platform::Renderer& r_;
  double dx_, dy_;
  bool overlay_;
};

}  // namespace hop::engine
