#include "art/app_icon.hpp"

#include <algorithm>
#include <cmath>

#include "art/canvas.hpp"
#include "art/gear.hpp"

namespace hop::art {

namespace {

constexpr double kUnits = 40;  // the icon's width in drawing units
constexpr Rgba kSkyTop{58, 38, 86, 255}, kSkyLow{236, 120, 64, 255}, kSun{255, 214, 120, 255};

// Sky from dusk above to the glow below, and a low sun behind the helmet; every pixel opaque.
void paintSunset(Image& img) {
  const double n = img.width;
  for (int y = 0; y < img.height; ++y) {
    const Rgba sky = mix(kSkyTop, kSkyLow, std::pow((y + 0.5) / n, 1.4));
    for (int x = 0; x < img.width; ++x) {
      std::uint8_t* p = img.at(x, y);
      p[0] = sky.r, p[1] = sky.g, p[2] = sky.b, p[3] = 255;
    }
  }
  Canvas c(img, n / kUnits, kUnits / 2, kUnits / 2);
  Path glow;
  glow.circle({0, 2}, 15.5);
  c.fill(glow, withAlpha(kSun, 0.35));
  Path sun;
  sun.circle({0, 2}, 13);
  c.fill(sun, kSun);
}

// The head in its helmet, facing right, sized to stay inside the safe circle with room for
// the outline.
void paintHelmet(Image& img) {
  const double n = img.width;
  Canvas c(img, n / kUnits, kUnits / 2, kUnits / 2);
  Look look;
  look.outline = 0.8;
  constexpr double kScale = 0.95;
  c.push();
  c.translate(0.6, 3.4);  // the crest rises above the head: centre head and crest together
  c.scale(kScale, kScale);
  Path head;
  head.circle({0, 0}, 7.2);
  c.part(head, material(look.skin), look.outline, 2);
  Path eye;
  eye.ellipse({3.4, -0.8}, 0.9, 1.3);
  c.fill(eye, look.eye);
  helmCorinthian(c, look, 7.2);
  c.pop();
}

Image blank(int size) {
  const int n = std::max(1, size);
  return Image(n, n);
}

}  // namespace

Image appIconBackdrop(int size) {
  Image img = blank(size);
  paintSunset(img);
  return img;
}

Image appIcon(int size) {
  Image img = appIconBackdrop(size);
  paintHelmet(img);
  return img;
}

}  // namespace hop::art
