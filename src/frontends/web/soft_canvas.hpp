#pragma once
// The software renderer shown on the page: every picture is painted in memory at the
// canvas's pixel size and copied to the canvas whole. Slower than CanvasRenderer on a large
// screen, but pixel for pixel the headless runner's picture; chosen with `?renderer=soft`.
#include <memory>

#include "platform/headless/soft_renderer.hpp"

namespace hop::platform {

class SoftCanvas : public Renderer {
 public:
  // The canvas's size in pixels; a new size starts a new picture buffer.
  void setOutputSize(int width, int height);

  void begin(double width, double height, Color clear) override;
  void sprite(const SpriteDraw& d) override { soft().sprite(d); }
  void text(const TextDraw& d) override { soft().text(d); }
  void rect(double x1, double y1, double x2, double y2, Color c, double alpha) override {
    soft().rect(x1, y1, x2, y2, c, alpha);
  }
  void roundRect(double x1, double y1, double x2, double y2, double radius, Color c,
                 double alpha) override {
    soft().roundRect(x1, y1, x2, y2, radius, c, alpha);
  }
  void bar(double x1, double y1, double x2, double y2, double fraction, Color back, Color empty,
           Color full) override {
    soft().bar(x1, y1, x2, y2, fraction, back, empty, full);
  }
  SnapshotId snapshot() override { return soft().snapshot(); }
  void drawSnapshot(SnapshotId id, double x1, double y1, double x2, double y2,
                    double alpha) override {
    soft().drawSnapshot(id, x1, y1, x2, y2, alpha);
  }
  void freeSnapshot(SnapshotId id) override { soft().freeSnapshot(id); }
  void end() override;

 private:
  SoftRenderer& soft();

  int w_ = 1, h_ = 1;
  std::unique_ptr<SoftRenderer> soft_;
};

}  // namespace hop::platform
