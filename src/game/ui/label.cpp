/*
 * Draws text and notices, skipping those with no opacity, and turns doubles into whole-number
 * text.
 */
#include "game/ui/label.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hop::game::ui {

void drawLabel(engine::Draw& d, const Label& look, std::string_view text, double x, double y,
               double opacity) {
  if (!(opacity > 0)) return;
  platform::TextDraw t;
  t.font = look.font;
  t.text = text;
  t.x = x;
  t.y = y;
  t.align = look.align;
  t.color = look.color;
  t.alpha = opacity;
  d.text(t);
}

void drawNotice(engine::Draw& d, std::string_view text, double width, double cx, double cy,
                double opacity) {
  if (!(opacity > 0)) return;
  d.rect(cx - width / 2, cy - 24, cx + width / 2, cy + 7, {0, 0, 0}, 0.9 * opacity);
  drawLabel(d, {art::Font::body, platform::HAlign::center, {255, 255, 255}}, text, cx, cy - 20,
            opacity);
}

namespace {

// Rounds down, so 59.9 gives 59. The clamp comes before the cast because converting a double
// outside the range of long long is undefined.
long long whole(double v) {
  return std::isfinite(v) ? static_cast<long long>(std::clamp(std::floor(v), -1e15, 1e15)) : 0;
}

}  // namespace

std::string clockText(double minutes, double seconds) {
  // Each number takes at most 17 characters, a sign and 16 digits, so with the colon and
  // terminator 36 are enough.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", whole(minutes), whole(seconds));
  return buf;
}

std::string wholeText(double value) {
  return std::to_string(whole(value));
}

}  // namespace hop::game::ui
