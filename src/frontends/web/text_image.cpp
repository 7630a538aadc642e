/*
 * Turns a line of UTF-8 into a one-colour picture in two passes. The first walks a pen along the
 * glyphs, noting where each visible one goes and the bounds of them all. The second makes a
 * picture that fits those bounds, fills in the colour and merges each glyph's atlas coverage into
 * the alpha.
 */
#include "frontends/web/text_image.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace hop::platform {

namespace {

constexpr int kMaxSide = 8192;  // a longer line is cut rather than made into a huge picture

struct Placed {
  const art::Glyph* glyph;
  double x;  // where the glyph's atlas rectangle starts, from the pen's start
};

void blendGlyph(art::Image& out, const art::Image& atlas, const art::Glyph& g, int dx, int dy) {
  for (int j = 0; j < g.ah; ++j) {
    const int y = dy + j, ay = g.ay + j;
    if (y < 0 || y >= out.height || ay < 0 || ay >= atlas.height) continue;
    for (int i = 0; i < g.aw; ++i) {
      const int x = dx + i, ax = g.ax + i;
      if (x < 0 || x >= out.width || ax < 0 || ax >= atlas.width) continue;
      const int cover = atlas.at(ax, ay)[3];
      std::uint8_t& a = out.at(x, y)[3];
      // Adds coverage only to what is still uncovered, so overlapping glyphs cannot pass 255: 128
      // over 128 gives 128 + 63 = 191.
      a = static_cast<std::uint8_t>(cover + a * (255 - cover) / 255);
    }
  }
}

}  // namespace

TextImage paintText(const art::FontAtlas& atlas, std::string_view utf8, Color color) {
  TextImage out;
  std::vector<Placed> placed;
  const std::u32string text = art::decodeUtf8(utf8);
  double pen = 0;
  // Inside-out bounds, so the first visible glyph sets all four.
  double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const art::Glyph& g = atlas.glyph(text[i]);
    if (g.aw > 0 && g.ah > 0) {
      placed.push_back({&g, pen + g.x0});
      minX = std::min(minX, pen + g.x0);
      maxX = std::max(maxX, pen + g.x0 + g.aw);
      minY = std::min<double>(minY, g.y0);
      maxY = std::max<double>(maxY, g.y0 + g.ah);
    }
    pen += g.advance + (i + 1 < text.size() ? atlas.kern(text[i], text[i + 1]) : 0);
  }
  // Set before the early return, since spaces have width but no picture.
  out.advance = pen;
  if (placed.empty()) return out;
  out.left = std::floor(minX);
  out.top = std::floor(atlas.ascent() + minY);
  const double baselineInImage = atlas.ascent() - out.top;
  // With minX -0.4 and maxX 9.3, left is -1 and the width is ceil(10.3) + 1 = 12.
  const int w = std::clamp(static_cast<int>(std::ceil(maxX - out.left)) + 1, 1, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::ceil(baselineInImage + maxY)) + 1, 1, kMaxSide);
  out.image = art::Image(w, h);
  for (int p = 0; p < w * h; ++p) {
    std::uint8_t* px = &out.image.rgba[static_cast<std::size_t>(p) * 4];
    px[0] = color.r, px[1] = color.g, px[2] = color.b;
  }
  const art::Image& sheet = atlas.image();
  for (const Placed& p : placed) {
    const int dx = static_cast<int>(std::lround(p.x - out.left));
    const int dy = static_cast<int>(std::lround(baselineInImage + p.glyph->y0));
    blendGlyph(out.image, sheet, *p.glyph, dx, dy);
  }
  return out;
}

}  // namespace hop::platform
