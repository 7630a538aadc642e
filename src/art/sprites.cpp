/*
 * Builds the sprite catalog from the definition table and rasterises frames on request. The
 * constructor records each row's geometry, row index and name in step, so an id doubles as a row
 * number. Callers turn a name into an id with find and pass it to info or render, which both send
 * an out-of-range id, kNoSprite included, to row 0. render then calls the row's paint function, or
 * paintStandIn when it has none.
 */
#include "art/sprites.hpp"

#include <algorithm>
#include <cmath>

#include "art/sprite_table.hpp"

namespace hop::art {

SpriteCatalog::SpriteCatalog() {
  const auto table = spriteTable();
  infos_.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SpriteDef& d = table[i];
    infos_.push_back(SpriteInfo{std::string(d.name), std::max(1, d.frames), d.width, d.height,
                                d.originX, d.originY, d.box, d.paint == nullptr});
    defs_.push_back(static_cast<int>(i));
    // emplace keeps the first entry, so a repeated name stays bound to its earliest row.
    byName_.emplace(std::string(d.name), static_cast<SpriteId>(i));
  }
}

const SpriteCatalog& SpriteCatalog::instance() {
  static const SpriteCatalog catalog;
  return catalog;
}

SpriteId SpriteCatalog::find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? kNoSprite : it->second;
}

const SpriteInfo& SpriteCatalog::info(SpriteId id) const {
  if (id < 0 || id >= count()) return infos_.front();
  return infos_[static_cast<std::size_t>(id)];
}

Image SpriteCatalog::render(SpriteId id, int frame, double pixelsPerUnit) const {
  if (id < 0 || id >= count()) id = 0;
  const SpriteDef& def =
      spriteTable()[static_cast<std::size_t>(defs_[static_cast<std::size_t>(id)])];
  const double ppu = std::clamp(pixelsPerUnit, 0.05, 16.0);
  // Rounding up with a floor of 1 avoids an empty image: a width of 10 gives 1 pixel at 0.05 and
  // 13 at 1.25.
  const int w = std::max(1, static_cast<int>(std::ceil(def.width * ppu)));
  const int h = std::max(1, static_cast<int>(std::ceil(def.height * ppu)));
  Image out(w, h);
  const int frames = std::max(1, def.frames);
  // % keeps the sign, so the added frames wrap negatives: with 4 frames, -1 becomes 3 and 5
  // becomes 1.
  frame = ((frame % frames) + frames) % frames;
  (def.paint ? def.paint : paintStandIn)(def, frame, ppu, out);
  return out;
}

namespace {

// A stable tint per name so neighbouring stand-ins can be told apart.
void tintFor(std::string_view name, std::uint8_t rgb[3]) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  // Seven hash bits over a base of 90 give 90 to 217, which cannot overflow the byte.
  rgb[0] = static_cast<std::uint8_t>(90 + (h & 0x7f));
  rgb[1] = static_cast<std::uint8_t>(90 + ((h >> 8) & 0x7f));
  rgb[2] = static_cast<std::uint8_t>(90 + ((h >> 16) & 0x7f));
}

}  // namespace

void paintStandIn(const SpriteDef& def, int frame, double ppu, Image& out) {
  std::uint8_t tint[3];
  tintFor(def.name, tint);
  const int border = std::max(1, static_cast<int>(ppu));
  const int ox = static_cast<int>(def.originX * ppu);
  const int oy = static_cast<int>(def.originY * ppu);
  // A bar along the bottom shows the frame, so animations visibly advance.
  const int frames = std::max(1, def.frames);
  // Needs frame in 0..frames-1, as render leaves it: 40 pixels and 4 frames end the bar at 10, 20,
  // 30 and 40.
  const int barEnd = out.width * (frame + 1) / frames;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* p = out.at(x, y);
      const bool edge =
          x < border || y < border || x >= out.width - border || y >= out.height - border;
      const bool mark = (std::abs(x - ox) < border && std::abs(y - oy) < 4 * border) ||
                        (std::abs(y - oy) < border && std::abs(x - ox) < 4 * border);
      const bool bar = y >= out.height - 3 * border && x < barEnd;
      if (edge || mark) {
        p[0] = p[1] = p[2] = 20;
        p[3] = 255;
      } else if (bar) {
        p[0] = 250, p[1] = 250, p[2] = 250, p[3] = 230;
      } else {
        p[0] = tint[0], p[1] = tint[1], p[2] = tint[2], p[3] = 200;
      }
    }
  }
}

}  // namespace hop::art
