/*
 * Renders a sprite's first frame, converts its opaque pixels to linear light and takes the median
 * luminance, which contrastRatio can then compare with another's.
 */
#include "art/contrast.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/sprites.hpp"

namespace hop::art {

namespace {

double linear(std::uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

constexpr double kInk = 0.03;  // darker than this is outline, not the figure's colour
constexpr double kPpu = 2;

}  // namespace

double mainLuminance(std::string_view sprite, double fromBottom) {
  const SpriteCatalog& catalog = SpriteCatalog::instance();
  const Image img = catalog.render(catalog.find(sprite), 0, kPpu);
  // A fromBottom of 40 keeps the last 80 rows at kPpu 2; more than the picture's height keeps them
  // all.
  const int firstRow =
      fromBottom > 0 ? std::max(0, img.height - static_cast<int>(fromBottom * kPpu)) : 0;
  std::vector<double> lum;
  for (int y = firstRow; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = img.at(x, y);
      if (p[3] < 250) continue;
      const double l = 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
      if (l > kInk) lum.push_back(l);
    }
  }
  if (lum.empty()) return 0;
  // Only the middle element has to be in place, so a full sort is not needed; an even count yields
  // the upper of the two middle values.
  std::nth_element(lum.begin(), lum.begin() + static_cast<std::ptrdiff_t>(lum.size() / 2),
                   lum.end());
  return lum[lum.size() / 2];
}

double contrastRatio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace hop::art
