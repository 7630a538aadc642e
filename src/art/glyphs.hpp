#pragma once
// A bold stroke alphabet for the labels painted into interface art (A-Z, 0-9 and a few marks),
// so button words need no font file.
#include <string_view>

#include "art/canvas.hpp"

namespace hop::art {

struct TextStyle {
  double height = 10;  // cap height, world units
  Rgba fill{255, 255, 255, 255};
  Rgba edge{34, 26, 32, 255};
  double weight = 0.2;   // stroke width as a share of the height
  double edgeWidth = 0;  // outline around the strokes (0: none)
};

// Width of `text` in world units.
double textWidth(std::string_view text, const TextStyle& style);
// Draws `text` centred on `centre` (both ways); unknown characters are skipped as spaces.
void drawText(Canvas& c, std::string_view text, Vec centre, const TextStyle& style);

}  // namespace hop::art
