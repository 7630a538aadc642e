/*
 * Turns each draw request into a `DrawCall` appended to one list, in the order asked. `begin`
 * starts the list afresh for a new picture, while live snapshots, prepared sprite lists and the
 * count of finished pictures carry on across pictures. Queries then search the list of the current
 * picture.
 */
#include "platform/headless/recording_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace hop::platform {

namespace {

// Fills the fields the kinds share; sprites and text pass their single point as both corners.
DrawCall boxCall(DrawKind kind, double x1, double y1, double x2, double y2, Color c, double alpha) {
  DrawCall call;
  call.kind = kind;
  call.x = x1;
  call.y = y1;
  call.x2 = x2;
  call.y2 = y2;
  call.color = c;
  call.alpha = alpha;
  return call;
}

// `b - a` is worked as an int, so it may be negative: from 200 to 100 at 0.25 gives 175. `t` must
// be within 0 to 1 for the result to fit a byte.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

void RecordingRenderer::begin(double width, double height, Color clear) {
  calls_.clear();
  width_ = width;
  height_ = height;
  clear_ = clear;
}

void RecordingRenderer::sprite(const SpriteDraw& d) {
  DrawCall call = boxCall(DrawKind::sprite, d.x, d.y, d.x, d.y, d.blend, d.alpha);
  call.sprite = d.sprite;
  call.frame = d.frame;
  call.xscale = d.xscale;
  call.yscale = d.yscale;
  call.flip = d.flip;
  call.rotation = d.rotation;
  calls_.push_back(std::move(call));
}

void RecordingRenderer::text(const TextDraw& d) {
  DrawCall call = boxCall(DrawKind::text, d.x, d.y, d.x, d.y, d.color, d.alpha);
  // Copied because the record may outlive the text the view points at.
  call.text = std::string(d.text);
  call.font = d.font;
  call.align = d.align;
  call.xscale = d.xscale;
  call.yscale = d.yscale;
  calls_.push_back(std::move(call));
}

void RecordingRenderer::rect(double x1, double y1, double x2, double y2, Color c, double alpha) {
  calls_.push_back(boxCall(DrawKind::rect, x1, y1, x2, y2, c, alpha));
}

void RecordingRenderer::roundRect(double x1, double y1, double x2, double y2, double radius,
                                  Color c, double alpha) {
  DrawCall call = boxCall(DrawKind::roundRect, x1, y1, x2, y2, c, alpha);
  call.radius = radius;
  calls_.push_back(std::move(call));
}

void RecordingRenderer::bar(double x1, double y1, double x2, double y2, double fraction, Color back,
                            Color empty, Color full) {
  // NaN counts as empty, since the clamp alone would let it through.
  const double f = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
  // Records the mixed colour, not the two it came from: red 200 empty, green 200 full and a
  // fraction of 0.25 give red 150, green 50.
  const Color fill{mix(empty.r, full.r, f), mix(empty.g, full.g, f), mix(empty.b, full.b, f)};
  DrawCall call = boxCall(DrawKind::bar, x1, y1, x2, y2, fill, 1);
  call.back = back;
  call.fraction = f;
  calls_.push_back(std::move(call));
}

SnapshotId RecordingRenderer::snapshot() {
  // Ids count up from 1 and are not reused, so a freed id cannot come to mean a later snapshot,
  // and 0 stays the value of calls without one.
  live_.push_back(nextSnapshot_);
  return nextSnapshot_++;
}

void RecordingRenderer::drawSnapshot(SnapshotId id, double x1, double y1, double x2, double y2,
                                     double alpha) {
  // The id is recorded as given, without checking that it is live.
  DrawCall call = boxCall(DrawKind::snapshot, x1, y1, x2, y2, Color{}, alpha);
  call.snapshot = id;
  calls_.push_back(std::move(call));
}

void RecordingRenderer::freeSnapshot(SnapshotId id) {
  // An id that is not live leaves the list unchanged.
  std::erase(live_, id);
}

std::vector<DrawCall> RecordingRenderer::callsOf(DrawKind kind) const {
  std::vector<DrawCall> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [kind](const DrawCall& c) { return c.kind == kind; });
  return out;
}

const DrawCall* RecordingRenderer::findText(std::string_view text) const {
  const auto it = std::find_if(calls_.begin(), calls_.end(), [text](const DrawCall& c) {
    return c.kind == DrawKind::text && c.text == text;
  });
  // Points into the call list, so it holds only until the next draw call or `begin`.
  return it == calls_.end() ? nullptr : &*it;
}

}  // namespace hop::platform
