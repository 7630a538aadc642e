#include "frontends/web/web_loop.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/json.hpp"
#include "frontends/web/canvas_bridge.hpp"
#include "frontends/web/web_pads.hpp"

namespace hop::platform {

namespace {

// Of a 60 Hz display frame, what art may take after the frame's own work, and at least.
constexpr double kArtBudgetMs = 10, kMinArtMs = 2;

double median(const double* costs, std::size_t count) {
  if (count == 0) return 0;
  std::vector<double> v(costs, costs + count);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

WebLoop::WebLoop(engine::Runtime& runtime, Audio& audio, WebDrawing drawing)
    : runtime_(runtime),
      audio_(audio),
      drawing_(drawing),
      driver_(runtime, drawing == WebDrawing::soft ? static_cast<Renderer&>(soft_) : canvas_) {
  driver_.onStepCost([this](const app::FrameDriver::StepCost& cost) { stepped(cost); });
  geometry_ = measure();
  canvas_.setOutputSize(geometry_.pixelW, geometry_.pixelH);
  soft_.setOutputSize(geometry_.pixelW, geometry_.pixelH);
}

PageGeometry WebLoop::measure() {
  PageGeometry g;
  hop_canvas_measure(&g.cssX, &g.cssY, &g.cssW, &g.cssH, &g.ratio);
  if (!(g.cssW >= 1) || !(g.cssH >= 1)) g.cssW = 640, g.cssH = 360;  // not laid out yet
  if (!std::isfinite(g.cssX) || !std::isfinite(g.cssY)) g.cssX = g.cssY = 0;
  if (!(g.ratio > 0) || !std::isfinite(g.ratio)) g.ratio = 1;
  // A phone's pixels, but never a buffer larger than a big desktop screen's.
  const double ratio = std::min(g.ratio, 4096 / std::max(g.cssW, g.cssH));
  g.pixelW = std::max(1, static_cast<int>(std::lround(g.cssW * ratio)));
  g.pixelH = std::max(1, static_cast<int>(std::lround(g.cssH * ratio)));
  hop_canvas_resize(g.pixelW, g.pixelH);
  return g;
}

void WebLoop::refreshGeometry() {
  const PageGeometry g = measure();
  if (g.pixelW != geometry_.pixelW || g.pixelH != geometry_.pixelH) {
    canvas_.setOutputSize(g.pixelW, g.pixelH);
    soft_.setOutputSize(g.pixelW, g.pixelH);
    runtime_.setDisplay(g.pixelW, g.pixelH);
  }
  geometry_ = g;
  const auto& view = runtime_.world().view();
  input_.setGeometry(g.cssW, g.cssH, view.w, view.h);
}

void WebLoop::setHidden(bool hidden) {
  hidden_ = hidden;
  if (hidden) suspend();  // no more animation frames come while hidden
}

void WebLoop::setFocused(bool focused) {
  focused_ = focused;
  if (!focused) suspend();
}

void WebLoop::suspend() {
  if (suspended_) return;
  suspended_ = true;
  input_.releaseAll();  // nothing stays held while we are away
  input_.focusLost();   // and a live run is paused in the first frame back
  audio_.setPaused(true);
  // A hidden page may be closed. The browser writes each save as its access closes (into
  // memory, copied out to lasting storage by the page), so this waits only with a writer.
  runtime_.world().storage().flush();
}

void WebLoop::resume(double nowMs) {
  suspended_ = false;
  audio_.setPaused(false);
  // Time away is not owed: start counting afresh.
  driver_.reset();
  lastMs_ = nowMs;
  runtime_.world().leaderboard().resumed();  // the service may have come or gone meanwhile
}

void WebLoop::frame(double nowMs) {
  const auto start = std::chrono::steady_clock::now();
  ++callbacks_;
  const bool away = hidden_ || !focused_ || hop_page_blocked();
  if (away) {
    suspend();
    return;
  }
  if (suspended_) resume(nowMs);
  refreshGeometry();
  // The first frame runs one step at once, so the first scene shows without waiting.
  const double seconds = lastMs_ < 0 ? StepClock::kStep : (nowMs - lastMs_) / 1000;
  lastMs_ = nowMs;
  pollGamepads(input_);
  const int steps = driver_.advance(seconds, [this] { return input_.take(); });
  // The browser gives no thread for art: frames and fonts are made in what is left of the
  // display frame, most of it while a scene's title is up and its frames cost little.
  const double spent =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  canvas_.makeArt(std::max(kMinArtMs, kArtBudgetMs - spent));
  if (steps == 0) return;  // a display faster than 60 Hz: the picture on show stays
  // A scene may have changed the virtual screen; touches map through the new one.
  const auto& view = runtime_.world().view();
  input_.setGeometry(geometry_.cssW, geometry_.cssH, view.w, view.h);
  if (!started_) {
    started_ = true;
    hop_page_started();
  }
}

void WebLoop::stepped(const app::FrameDriver::StepCost& cost) {
  logicMs_[steps_++ % kCostRing] = cost.logicMs;
  // The draw cost counts the game's drawing and the page's painting of the picture.
  if (cost.drew) drawMs_[pictures_++ % kCostRing] = cost.drawMs;
}

std::string WebLoop::statsJson() const {
  app::JsonWriter j;
  j.beginObject();
  j.key("callbacks");
  j.value(static_cast<double>(callbacks_));
  j.key("steps");
  j.value(static_cast<double>(steps_));
  j.key("pictures");
  j.value(static_cast<double>(pictures_));
  j.key("suspended");
  j.value(suspended_);
  j.key("renderer");
  j.value(std::string_view(drawing_ == WebDrawing::soft ? "soft" : "canvas"));
  j.key("logicMsMedian");
  j.value(median(logicMs_.data(), std::min<std::uint64_t>(steps_, kCostRing)));
  j.key("drawMsMedian");
  j.value(median(drawMs_.data(), std::min<std::uint64_t>(pictures_, kCostRing)));
  j.endObject();
  return j.take();
}

}  // namespace hop::platform
