/*
 * Lays out and paints short labels as stroked polylines, looking each character up in a constant
 * table of grid strokes. drawText measures the text first to find its left edge, then walks the
 * characters once, gathering their strokes into one path while a pen position moves right.
 * Measuring and drawing must pick the same advance for the same character, or the text drifts off
 * its centre. The finished path is stroked once or twice, the outline going under the fill.
 */
#include "art/glyphs.hpp"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace hop::art {

namespace {

// Strokes on a 4 x 6 grid (y down, 6 the baseline): "x,y x,y ..." polylines split by '|'.
struct Glyph {
  char ch;
  std::string_view strokes;
};

// Letters are stored as capitals, since glyphFor raises its argument to upper case before it
// compares; a lower-case entry would never match.
constexpr std::array kGlyphs{
    Glyph{'A', "0,6 2,0 4,6|0.8,4 3.2,4"},
    Glyph{'B', "0,6 0,0 2.6,0 3.6,0.8 3.6,2.2 2.6,3 0,3|2.6,3 3.9,3.9 3.9,5.1 2.9,6 0,6"},
    Glyph{'C', "4,1 3,0 1,0 0,1.2 0,4.8 1,6 3,6 4,5"},
    Glyph{'D', "0,0 0,6 2.4,6 3.9,4.7 3.9,1.3 2.4,0 0,0"},
    Glyph{'E', "4,0 0,0 0,6 4,6|0,3 3,3"},
    Glyph{'F', "4,0 0,0 0,6|0,3 3,3"},
    Glyph{'G', "4,1 3,0 1,0 0,1.2 0,4.8 1,6 3,6 4,5 4,3.4 2.4,3.4"},
    Glyph{'H', "0,0 0,6|4,0 4,6|0,3 4,3"},
    Glyph{'I', "1,0 3,0|2,0 2,6|1,6 3,6"},
    Glyph{'J', "1,0 4,0|3,0 3,4.8 2,6 1,6 0,5"},
    Glyph{'K', "0,0 0,6|4,0 0.4,3.6|1.5,2.6 4,6"},
    Glyph{'L', "0,0 0,6 4,6"},
    Glyph{'M', "0,6 0,0 2,3.4 4,0 4,6"},
    Glyph{'N', "0,6 0,0 4,6 4,0"},
    Glyph{'O', "1,0 3,0 4,1.2 4,4.8 3,6 1,6 0,4.8 0,1.2 1,0"},
    Glyph{'P', "0,6 0,0 2.8,0 3.9,0.9 3.9,2.3 2.8,3.2 0,3.2"},
    Glyph{'Q', "1,0 3,0 4,1.2 4,4.8 3,6 1,6 0,4.8 0,1.2 1,0|2.6,4.4 4.2,6.2"},
    Glyph{'R', "0,6 0,0 2.8,0 3.9,0.9 3.9,2.3 2.8,3.2 0,3.2|2,3.2 4,6"},
    Glyph{'S', "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
    Glyph{'T', "0,0 4,0|2,0 2,6"},
    Glyph{'U', "0,0 0,4.8 1,6 3,6 4,4.8 4,0"},
    Glyph{'V', "0,0 2,6 4,0"},
    Glyph{'W', "0,0 1,6 2,2.6 3,6 4,0"},
    Glyph{'X', "0,0 4,6|4,0 0,6"},
    Glyph{'Y', "0,0 2,3|4,0 2,3 2,6"},
    Glyph{'Z', "0,0 4,0 0,6 4,6"},
    Glyph{'0', "1,0 3,0 4,1.2 4,4.8 3,6 1,6 0,4.8 0,1.2 1,0|3.4,1 0.6,5"},
    Glyph{'1', "0.8,1.2 2,0 2,6|0.8,6 3.2,6"},
    Glyph{'2', "0,1 1,0 3,0 4,1 4,2.2 0,6 4,6"},
    Glyph{'3', "0,0.8 1,0 3,0 4,1 4,2 3,3 1.6,3|3,3 4,4 4,5 3,6 1,6 0,5.2"},
    Glyph{'4', "3,6 3,0 0,4.2 4,4.2"},
    Glyph{'5', "4,0 0.4,0 0,2.8 2.8,2.6 4,3.6 4,5 3,6 1,6 0,5.2"},
    Glyph{'6', "3.6,0.4 2.4,0 1.2,0 0,1.4 0,4.8 1,6 3,6 4,5 4,3.8 3,2.8 1,2.8 0,3.8"},
    Glyph{'7', "0,0 4,0 1.4,6"},
    Glyph{'8', "2,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 2,3|1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
    Glyph{'9', "0.4,5.6 1.6,6 2.8,6 4,4.6 4,1.2 3,0 1,0 0,1 0,2.2 1,3.2 3,3.2 4,2.2"},
    Glyph{'!', "2,0 2,4|2,5.7 2,5.8"},
    Glyph{'?', "0,1 1,0 3,0 4,1 4,2 2,3.4 2,4.2|2,5.7 2,5.8"},
    Glyph{'.', "2,5.7 2,5.8"},
    Glyph{':', "2,1.8 2,1.9|2,4.6 2,4.7"},
    Glyph{'-', "0.8,3 3.2,3"},
    Glyph{'+', "2,1 2,5|0,3 4,3"},
    Glyph{'/', "3.6,0 0.4,6"},
    Glyph{'\'', "2,0 2,1.6"},
};

// The grid is 4 wide, so an advance of 5.6 leaves a gap of 1.6 before the next letter.
constexpr double kAdvance = 5.6, kSpace = 3.6;  // grid units

const Glyph* glyphFor(char ch) {
  // toupper takes an int that must fit an unsigned char, so a negative char has to be cast first.
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (const Glyph& g : kGlyphs) {
    if (g.ch == up) return &g;
  }
  return nullptr;
}

// Appends the glyph's strokes to `path`, the glyph's grid origin at `at`, grid scaled by `k`.
void addStrokes(Path& path, const Glyph& g, Vec at, double k) {
  std::string_view rest = g.strokes;
  while (!rest.empty()) {
    const std::size_t bar = rest.find('|');
    // With no bar left, find gives npos and substr(0, npos) takes all that remains, so the last
    // polyline needs no special case.
    std::string_view line = rest.substr(0, bar);
    rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
    bool first = true;
    while (!line.empty()) {
      const std::size_t sp = line.find(' ');
      const std::string pt(line.substr(0, sp));
      line = sp == std::string_view::npos ? std::string_view{} : line.substr(sp + 1);
      const std::size_t comma = pt.find(',');
      if (comma == std::string::npos) continue;
      const Vec p{at.x + std::atof(pt.c_str()) * k, at.y + std::atof(pt.c_str() + comma + 1) * k};
      if (first) {
        path.moveTo(p);
      } else {
        path.lineTo(p);
      }
      first = false;
    }
  }
}

}  // namespace

double textWidth(std::string_view text, const TextStyle& style) {
  const double k = style.height / 6.0;
  double w = 0;
  for (char ch : text) w += (glyphFor(ch) ? kAdvance : kSpace) * k;
  // The gap after the last character is taken off, so the width ends at the grid's right edge. At
  // height 12, k is 2 and "AB" gives 2 * 11.2 - 3.2 = 19.2.
  return text.empty() ? 0 : w - (kAdvance - 4) * k;
}

void drawText(Canvas& c, std::string_view text, Vec centre, const TextStyle& style) {
  const double k = style.height / 6.0;
  Vec at{centre.x - 0.5 * textWidth(text, style), centre.y - 0.5 * style.height};
  Path strokes;
  for (char ch : text) {
    const Glyph* g = glyphFor(ch);
    if (g) addStrokes(strokes, *g, at, k);
    at.x += (g ? kAdvance : kSpace) * k;
  }
  const double w = style.weight * style.height;
  // edgeWidth shows on both sides of a stroke, hence twice. All letters share one path, so no
  // letter's outline can cover its neighbour's fill.
  if (style.edgeWidth > 0) c.stroke(strokes, w + 2 * style.edgeWidth, style.edge);
  c.stroke(strokes, w, style.fill);
}

}  // namespace hop::art
