#pragma once
// Labels and notices: text placed on the virtual screen, and the black box with a line of
// white text that tells the player something for a moment.
#include <string>
#include <string_view>

#include "engine/draw.hpp"

namespace hop::game::ui {

struct Label {
  art::Font font = art::Font::body;
  platform::HAlign align = platform::HAlign::center;
  platform::Color color{0, 0, 0};
};

// `text` with its top at (x, y) on the virtual screen.
void drawLabel(engine::Draw& d, const Label& look, std::string_view text, double x, double y,
               double opacity = 1);

// A notice centred horizontally around (cx, cy): a black box `width` wide from 24 above to 7
// below cy at 0.9 x `opacity`, and the white text 20 above cy at `opacity`.
void drawNotice(engine::Draw& d, std::string_view text, double width, double cx, double cy,
                double opacity);

// Minutes and seconds with leading zeros to two digits joined by a colon (03:07); a number of
// more digits is written whole.
std::string clockText(double minutes, double seconds);

// A whole number for display; anything not finite shows 0.
std::string wholeText(double value);

}  // namespace hop::game::ui
