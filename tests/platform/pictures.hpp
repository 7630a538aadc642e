#pragma once
// Small helpers for tests that look at rendered pictures.
#include <array>
#include <cstdlib>
#include <optional>

#include "art/image.hpp"
#include "art/sprites.hpp"
#include "platform/renderer.hpp"

namespace hop::testing {

using Rgba = std::array<int, 4>;

inline Rgba pixelAt(const art::Image& image, int x, int y) {
  const std::uint8_t* p = image.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}

inline bool near(const Rgba& a, const Rgba& b, int tolerance) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

inline Rgba opaque(platform::Color c) {
  return {c.r, c.g, c.b, 255};
}

// Bounding box of the pixels that differ from `background`; nullopt when none do.
struct Ink {
  int x0, y0, x1, y1;  // inclusive
};

inline std::optional<Ink> inkBounds(const art::Image& image, platform::Color background) {
  std::optional<Ink> ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (near(pixelAt(image, x, y), opaque(background), 0)) continue;
      if (!ink) ink = Ink{x, y, x, y};
      ink->x0 = std::min(ink->x0, x), ink->x1 = std::max(ink->x1, x);
      ink->y0 = std::min(ink->y0, y), ink->y1 = std::max(ink->y1, y);
    }
  }
  return ink;
}

// A catalog sprite whose first frame at `ppu` is not mirror-symmetric about its origin, with
// the origin on a whole pixel and at most `maxSide` pixels each way; nullopt when none is.
struct TestSprite {
  art::SpriteId id;
  int originX, originY;
  art::Image pixels;  // straight alpha, as the catalog paints it
};

inline std::optional<TestSprite> asymmetricSprite(double ppu, int maxSide) {
  const art::SpriteCatalog& catalog = art::SpriteCatalog::instance();
  for (art::SpriteId id = 1; id < std::min(catalog.count(), 300); ++id) {
    const art::SpriteInfo& info = catalog.info(id);
    const double ox = info.originX * ppu, oy = info.originY * ppu;
    if (info.width * ppu > maxSide || info.height * ppu > maxSide) continue;
    if (ox != static_cast<int>(ox) || oy != static_cast<int>(oy)) continue;
    art::Image img = catalog.render(id, 0, ppu);
    const int o = static_cast<int>(ox);
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        const int m = 2 * o - 1 - x;  // the mirrored column
        const Rgba here = pixelAt(img, x, y);
        const Rgba there = m >= 0 && m < img.width ? pixelAt(img, m, y) : Rgba{0, 0, 0, 0};
        if (here[3] != there[3]) return TestSprite{id, o, static_cast<int>(oy), std::move(img)};
      }
    }
  }
  return std::nullopt;
}

}  // namespace hop::testing
