/*
 * Renders catalogue sprites and arranges them on labelled sheets. Each public function settles the
 * scale, bakes a small font, turns its sprites into cells and hands them to one packer, which
 * places every cell before painting any. Compositing is done pixel by pixel onto an opaque
 * background. The font is optional throughout: without it labels take no space and are not drawn.
 */
#include "art/gallery.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/fonts.hpp"

namespace hop::art {

namespace {

constexpr std::uint8_t kBack[3] = {238, 236, 230};
constexpr int kPad = 6;

// Callers fill in only the picture and the label; pack works out the placement.
struct Cell {
  Image picture;
  std::string label;
  int x = 0, y = 0, w = 0, h = 0;  // placement, label included
};

// At least one pixel each way, even for an empty sheet. Alpha must be 255 here because blit never
// writes the destination's alpha.
Image blank(int w, int h) {
  Image img(std::max(1, w), std::max(1, h));
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      std::uint8_t* p = img.at(x, y);
      p[0] = kBack[0], p[1] = kBack[1], p[2] = kBack[2], p[3] = 255;
    }
  }
  return img;
}

// Straight-alpha `src` over the opaque `dst` at (ox, oy), tinted by `tint` when given.
void blit(Image& dst, const Image& src, int ox, int oy, const std::uint8_t* tint = nullptr,
          int sx = 0, int sy = 0, int sw = -1, int sh = -1) {
  // A negative size means the whole source. Only the destination is clipped, so the source
  // rectangle must lie inside `src`.
  if (sw < 0) sw = src.width;
  if (sh < 0) sh = src.height;
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      const int dx = ox + x, dy = oy + y;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      const std::uint8_t* s = src.at(sx + x, sy + y);
      std::uint8_t* d = dst.at(dx, dy);
      const float a = s[3] / 255.0f;
      for (int k = 0; k < 3; ++k) {
        // With a tint the source supplies only its alpha, which is how white atlas glyphs become
        // ink.
        const float c = tint ? tint[k] : s[k];
        // Never negative, so adding a half rounds to nearest.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        d[k] = static_cast<std::uint8_t>(c * a + d[k] * (1 - a) + 0.5f);
      }
    }
  }
}

void drawLabel(Image& dst, const std::optional<FontAtlas>& font, const std::string& text, int x,
               int y) {
  if (!font) return;
  static constexpr std::uint8_t kInk[3] = {40, 36, 40};
  // The pen stays fractional and is rounded afresh for each glyph, so rounding errors don't add up
  // along the label.
  double pen = x;
  const double baseline = y + font->ascent();
  for (char32_t cp : decodeUtf8(text)) {
    const Glyph& g = font->glyph(cp);
    blit(dst, font->image(), static_cast<int>(std::lround(pen + g.x0)),
         static_cast<int>(std::lround(baseline + g.y0)), kInk, g.ax, g.ay, g.aw, g.ah);
    pen += g.advance;
  }
}

int labelWidth(const std::optional<FontAtlas>& font, const std::string& text) {
  return font ? static_cast<int>(std::ceil(font->measure(text))) : 0;
}

// Lays cells out in rows no wider than `maxWidth` and paints them on one sheet.
Image pack(std::vector<Cell>& cells, int maxWidth, const std::optional<FontAtlas>& font) {
  const int labelH = font ? static_cast<int>(std::ceil(font->lineHeight())) : 0;
  int x = kPad, y = kPad, rowH = 0, width = 0;
  for (Cell& c : cells) {
    c.w = std::max(c.picture.width, labelWidth(font, c.label));
    c.h = c.picture.height + labelH;
    // The first test lets a cell wider than the sheet have a row to itself instead of wrapping
    // from an empty one. With a limit of 100, three 40-wide cells start at 6, 52 and 98; the third
    // would end at 138, so it wraps.
    if (x > kPad && x + c.w > maxWidth) {
      x = kPad;
      y += rowH + kPad;
      rowH = 0;
    }
    c.x = x, c.y = y;
    x += c.w + kPad;
    rowH = std::max(rowH, c.h);
    // `x` already includes the gap after the cell, which becomes the right margin.
    width = std::max(width, x);
  }
  // The sheet's size is known only after every cell is placed, hence the second pass.
  Image sheet = blank(width, y + rowH + kPad);
  for (const Cell& c : cells) {
    blit(sheet, c.picture, c.x, c.y);
    drawLabel(sheet, font, c.label, c.x, c.y + c.picture.height);
  }
  return sheet;
}

// Out-of-range pixels are dropped, since a collision box may reach beyond its picture.
void mark(Image& img, int x, int y) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  std::uint8_t* p = img.at(x, y);
  p[0] = 230, p[1] = 0, p[2] = 200, p[3] = 255;
}

// The collision box and the origin, in magenta, over one frame.
void markGeometry(Image& img, const SpriteInfo& s, double ppu) {
  // Box edges are measured from the origin, so it is added first: origin 20 and left edge -8 at
  // scale 2 land on pixel 24.
  const double ox = s.originX * ppu, oy = s.originY * ppu;
  const int l = static_cast<int>(std::lround(ox + s.box.left * ppu));
  const int r = static_cast<int>(std::lround(ox + s.box.right * ppu));
  const int t = static_cast<int>(std::lround(oy + s.box.top * ppu));
  const int b = static_cast<int>(std::lround(oy + s.box.bottom * ppu));
  for (int x = l; x <= r; ++x) mark(img, x, t), mark(img, x, b);
  for (int y = t; y <= b; ++y) mark(img, l, y), mark(img, r, y);
  // The cross is nine pixels across at any scale.
  for (int d = -4; d <= 4; ++d) {
    mark(img, static_cast<int>(ox) + d, static_cast<int>(oy));
    mark(img, static_cast<int>(ox), static_cast<int>(oy) + d);
  }
}

}  // namespace

Image contactSheet(double ppu) {
  // Clamping cannot repair a NaN, so anything not finite becomes 1 first.
  ppu = std::clamp(std::isfinite(ppu) ? ppu : 1.0, 0.1, 8.0);
  const auto& catalog = SpriteCatalog::instance();
  // The label scale never drops below 1, so names stay readable on a shrunken sheet.
  const std::optional<FontAtlas> font = FontAtlas::bake(Font::small, std::max(1.0, ppu));
  constexpr double kLargest = 320;  // world units; bigger sprites are shown smaller
  std::vector<Cell> cells;
  for (SpriteId id = 0; id < catalog.count(); ++id) {
    // Scales by the longer side and never enlarges: 640 by 200 gives 0.5. The inner floors of 1
    // prevent division by zero.
    const SpriteInfo& s = catalog.info(id);
    const double fit =
        std::min({1.0, kLargest / std::max(1.0, s.width), kLargest / std::max(1.0, s.height)});
    cells.push_back({catalog.render(id, 0, ppu * fit), s.name});
  }
  return pack(cells, static_cast<int>(1800 * ppu), font);
}

Image bossLineup(double ppu) {
  ppu = std::clamp(std::isfinite(ppu) ? ppu : 1.0, 0.1, 8.0);
  const auto& catalog = SpriteCatalog::instance();
  const std::optional<FontAtlas> font = FontAtlas::bake(Font::small, std::max(1.0, ppu));
  constexpr std::string_view kBosses[] = {"rockMonster", "volMonster", "minotaur", "lion",
                                          "cyclops"};
  constexpr std::pair<std::string_view, int> kShown[] = {{"Hold", 0}, {"AttBottom", 26}};
  const SpriteId spartan = catalog.find("spr_normHold");
  std::vector<Cell> cells;
  for (std::string_view boss : kBosses) {
    for (const auto& [anim, frame] : kShown) {
      // Sprite names are the boss followed by the animation, such as "rockMonsterHold".
      const SpriteId id = catalog.find(std::string(boss) + std::string(anim));
      const SpriteInfo& a = catalog.info(spartan);
      const SpriteInfo& b = catalog.info(id);
      Image left = catalog.render(spartan, 0, ppu), right = catalog.render(id, frame, ppu);
      markGeometry(left, a, ppu);
      markGeometry(right, b, ppu);
      // Feet on one line: the taller part above the origins decides where it is.
      const int above = static_cast<int>(std::ceil(std::max(a.originY, b.originY) * ppu));
      // The parts above and below the origin are maximised separately, because the taller sprite
      // need not have the deeper one.
      const int below =
          static_cast<int>(std::ceil(std::max(a.height - a.originY, b.height - b.originY) * ppu));
      Image pair = blank(left.width + kPad + right.width, above + below);
      // Each picture is lowered by the difference in origins. With origins 60 and 90 down at scale
      // 1, `above` is 90, so the left one starts at row 30 and the right one at row 0.
      blit(pair, left, 0, above - static_cast<int>(std::lround(a.originY * ppu)));
      blit(pair, right, left.width + kPad, above - static_cast<int>(std::lround(b.originY * ppu)));
      cells.push_back({std::move(pair), b.name + " " + std::to_string(frame)});
    }
  }
  return pack(cells, static_cast<int>(1400 * ppu), font);
}

Image animationStrip(SpriteId id, double ppu) {
  ppu = std::clamp(std::isfinite(ppu) ? ppu : 1.0, 0.1, 8.0);
  const auto& catalog = SpriteCatalog::instance();
  const SpriteInfo& s = catalog.info(id);
  const std::optional<FontAtlas> font = FontAtlas::bake(Font::small, std::max(1.0, ppu));
  std::vector<Cell> cells;
  for (int f = 0; f < s.frames; ++f) {
    Image frame = catalog.render(id, f, ppu);
    // Marked before the move into the cell, while `frame` still owns its pixels.
    markGeometry(frame, s, ppu);
    cells.push_back({std::move(frame), std::to_string(f)});
  }
  const int cellW = static_cast<int>(std::ceil(s.width * ppu)) + kPad;
  // Allows ten frames a row when labels are narrower than the pictures. A frame 50 wide makes
  // cellW 56 and the limit 566: the tenth cell ends at 560 and the eleventh wraps. The outer
  // maximum keeps one cell's width even with no frames.
  return pack(cells, std::max(cellW * std::min(s.frames, 10), cellW) + kPad, font);
}

}  // namespace hop::art
