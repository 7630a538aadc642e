#pragma once
// Draws nothing: for frames whose picture nobody will see (catch-up steps, headless runs).
#include "platform/renderer.hpp"

namespace hop::platform {

class NullRenderer : public Renderer {
 public:
  void begin(double, double, Color) override {}
  void sprite(const SpriteDraw&) override {}
  void text(const TextDraw&) override {}
  void rect(double, double, double, double, Color, double) override {}
  void roundRect(double, double, double, double, double, Color, double) override {}
  void bar(double, double, double, double, double, Color, Color, Color) override {}
  SnapshotId snapshot() override { return 0; }
  void drawSnapshot(SnapshotId, double, double, double, double, double) override {}
  void freeSnapshot(SnapshotId) override {}
  void end() override {}
};

}  // namespace hop::platform
