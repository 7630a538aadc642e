#pragma once
// The browser's frame loop: the page calls frame() from requestAnimationFrame, and it runs
// the logic steps due at a fixed 60 per second (a long stall is dropped, not caught up),
// drawing only the last of them. The game stops stepping and goes quiet while the page is
// hidden, the window has lost focus or the phone is held upright; every key and finger is
// let go then.
#include <array>
#include <cstdint>
#include <string>

#include "app/frame_driver.hpp"
#include "engine/runtime.hpp"
#include "frontends/web/canvas_renderer.hpp"
#include "frontends/web/soft_canvas.hpp"
#include "frontends/web/web_input.hpp"

namespace hop::platform {

enum class WebDrawing { canvas, soft };

struct PageGeometry {
  double cssX = 0, cssY = 0;             // the canvas's top left on the page (the safe area's)
  double cssW = 1, cssH = 1, ratio = 1;  // the canvas's box and the device pixel ratio
  int pixelW = 1, pixelH = 1;            // its pixel buffer
};

class WebLoop {
 public:
  WebLoop(engine::Runtime& runtime, Audio& audio, WebDrawing drawing);

  // Measures the canvas and sizes its pixel buffer; the first call is made before the runtime
  // is built, so the first scene sees the real display.
  static PageGeometry measure();

  void frame(double nowMs);
  void setHidden(bool hidden);
  void setFocused(bool focused);
  WebInput& input() { return input_; }
  const PageGeometry& geometry() const { return geometry_; }
  bool suspended() const { return suspended_; }
  // Counters and frame costs for the page's own measurements, as a JSON object.
  std::string statsJson() const;

 private:
  static constexpr std::size_t kCostRing = 240;
  void refreshGeometry();
  void suspend();
  void resume(double nowMs);
  void stepped(const app::FrameDriver::StepCost& cost);

  engine::Runtime& runtime_;
  Audio& audio_;
  WebDrawing drawing_;
  CanvasRenderer canvas_;
  SoftCanvas soft_;
  WebInput input_;
  app::FrameDriver driver_;
  PageGeometry geometry_;
  double lastMs_ = -1;
  bool hidden_ = false, focused_ = true, suspended_ = false, started_ = false;
  std::uint64_t callbacks_ = 0, steps_ = 0, pictures_ = 0;
  std::array<double, kCostRing> drawMs_{}, logicMs_{};
};

}  // namespace hop::platform
