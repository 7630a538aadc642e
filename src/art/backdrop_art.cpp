// Scenery behind the field: hills and volcanoes, sea cliffs, forest, farmhouses, city blocks
// and clouds. Distant layers are paler so the fighters stand out.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/effects.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

constexpr Rgba kHaze{190, 220, 240, 255};

// Blends towards the haze colour: t = 0 keeps c, and larger values look farther away.
Rgba hazed(Rgba c, double t) {
  return mix(c, kHaze, t);
}

// Returns the first digit from 1 to 9 in the name, so "12" gives 1. Zeros are skipped, and a name
// without such a digit counts as variant 1.
int digitOf(std::string_view n) {
  for (char ch : n) {
    if (ch >= '1' && ch <= '9') return ch - '0';
  }
  return 1;
}

// A ridge of rounded humps from x0 to x1 rising to `peak` above the base at y = 0.
Path ridge(double x0, double x1, double peak, std::uint32_t seed, int humps) {
  ArtRandom r(seed);
  Path p;
  p.moveTo({x0, 2});
  double x = x0;
  const double step = (x1 - x0) / humps;
  p.lineTo({x0, -peak * 0.25});
  for (int i = 0; i < humps; ++i) {
    const double h = peak * r.range(0.55, 1.0);
    // The curve passes well below its control point. With h equal to peak and both ends at 0.45,
    // the middle reaches 0.25 * 0.45 + 0.5 * 1.25 + 0.25 * 0.45 = 0.85 of peak, so a hump stays
    // under the requested height.
    p.quadTo({x + step * 0.5, -h * 1.25}, {x + step, -peak * r.range(0.2, 0.45)});
    x += step;
  }
  p.lineTo({x1, 2}).close();
  return p;
}

// Chooses a volcano, a skyline or two green ridges from the sprite's name. The first two return
// early, so the digit in the name matters only to the ridges.
void hills(Canvas& c, const SpriteDef& def) {
  const double w = 0.5 * def.width;
  const std::uint32_t seed = seedOf(def.name);
  const bool volcano = def.name.find("vol") != std::string_view::npos;
  const bool city = def.name == "spr_backcity";
  if (volcano) {
    Path cone;
    const double peak = def.height - 30;
    cone.polygon({{-w + 4, 2},
                  {-40, -peak},
                  {-18, -peak + 6},
                  {10, -peak - 2},
                  {40, -peak + 4},
                  {w - 4, 2}});
    c.part(cone, material(hazed({130, 104, 100, 255}, 0.6)), 1.0, 5);
    Path lava;
    lava.moveTo({-20, -peak + 4}).quadTo({-30, -peak * 0.5}, {-50, -peak * 0.1});
    lava.moveTo({22, -peak + 3}).quadTo({30, -peak * 0.6}, {60, -peak * 0.2});
    c.stroke(lava, 3.0, Rgba{255, 120, 40, 255});
    Path smoke;
    ArtRandom r(seed);
    // A plume rising from the crater, its top rounded off inside the picture.
    for (int i = 0; i < 4; ++i) {
      // The last puff has radius 11 and its centre at -height + 14, so its top lies 3 units inside
      // -height. The max keeps a margin of at least 2 if the radii or spacing change.
      const double radius = 6.5 + i * 1.5,
                   y = std::max(-peak + 2 - i * 6.0, -def.height + radius + 2);
      smoke.circle({r.range(-20, 20), y}, radius);
    }
    c.fill(smoke, withAlpha({120, 110, 110, 255}, 0.6));
    return;
  }
  if (city) {  // a distant skyline
    ArtRandom r(seed);
    // Steps of 26 to 44 against widths of 22 to 40 let neighbours overlap by up to 14 units or
    // leave gaps of up to 22. The last tower may run past w.
    for (double x = -w; x < w; x += r.range(26, 44)) {
      const double tw = r.range(22, 40), th = r.range(40, def.height - 20);
      Path tower;
      tower.rect(x, -th, x + tw, 2);
      // The gable adds 16 units to a tower of at most height - 20, which leaves 4 units above its
      // tip.
      if (r.next() < 0.3)
        tower.polygon({{x - 2, -th}, {x + tw * 0.5, -th - 16}, {x + tw + 2, -th}});
      c.part(tower, material(hazed({150, 140, 150, 255}, r.range(0.3, 0.5))), 0.8, 2);
    }
    return;
  }
  // The digit varies the hump counts: 1 gives 4 behind and 3 in front, 2 gives 3 and 4, and 3
  // gives 4 and 2.
  const int n = digitOf(def.name);
  Path back = ridge(-w, w, def.height * 0.9, seed, 3 + n % 2);
  c.part(back, material(hazed({100, 160, 90, 255}, 0.45)), 0.9, 4);
  // A different seed keeps the front ridge from repeating the back one's random heights. It is
  // lower and less hazed, and is painted second so that it overlaps the back ridge.
  Path front = ridge(-w, w, def.height * 0.55, seed + 1, 2 + n % 3);
  c.part(front, material(hazed({96, 168, 80, 255}, 0.25)), 0.9, 4);
}

// Builds one rock outline from four random corners, then paints the strata and turf through it as
// a clip. The corners draw from r in sequence, so adding or reordering a draw reshapes the later
// ones.
void seaCliff(Canvas& c, const SpriteDef& def) {
  const double w = 0.5 * def.width, h = def.height;
  ArtRandom r(seedOf(def.name));
  const Vec shoulder{-w + 20, -h * r.range(0.5, 0.7)};
  const Vec crownLeft{-w * 0.4, -h + r.range(0, 20)};
  const Vec crownRight{w * 0.1, -h + r.range(5, 25)};
  const Vec ledge{w * 0.55, -h * r.range(0.7, 0.85)};
  Path rock;
  rock.moveTo({-w + 6, 2}).lineTo(shoulder).lineTo(crownLeft).lineTo(crownRight).lineTo(ledge);
  rock.lineTo({w - 8, 2}).close();
  // Pale, cool sandstone: the bronze and red fighters in front of it stand out.
  c.part(rock, material(hazed({222, 206, 176, 255}, 0.4)), 1.0, 6);
  c.push();
  c.clipTo(rock);  // strata and turf stay inside the outline
  Path strata;
  // Gives four layers, at 0.25, 0.43, 0.61 and 0.79 of the height. They span the full width and
  // rely on the clip to end at the rock's sides.
  for (double y = -h * 0.25; y > -h * 0.85; y -= h * 0.18) {
    strata.moveTo({-w, y}).quadTo({0, y - 6}, {w, y + 4});
  }
  c.stroke(strata, 1.2, hazed({160, 140, 116, 255}, 0.35));
  // Turf lying on the crown, between its two top corners, draping a little over the edge.
  const Vec dip{0, 3.5};
  Path grass;
  // The upper edge sits 2 units outside the crown, where the clip trims it to the rock. The lower
  // edge hangs 5.6 units below each corner and 7 below the middle of the crown line.
  grass.moveTo(crownLeft + Vec{-2, -2}).lineTo(crownRight + Vec{2, -2});
  grass.lineTo(crownRight + dip * 1.6)
      .quadTo((crownLeft + crownRight) * 0.5 + dip * 2.4, crownLeft + dip * 1.6);
  grass.close();
  c.fill(grass, hazed({96, 160, 70, 255}, 0.3));
  c.clearClip();
  c.pop();
}

// Paints two rows of trees, the far one first. The near row starts 30 units further right, is 30
// units shorter and carries less haze.
void forest(Canvas& c, const SpriteDef& def) {
  const double w = 0.5 * def.width, h = def.height;
  ArtRandom r(seedOf(def.name));
  for (int layer = 0; layer < 2; ++layer) {
    // Whole trees only: the tile ends in crowns, not in the picture's edge.
    for (double x = -w + 46 + layer * 30; x < w - 46; x += r.range(50, 80)) {
      const double th = h * r.range(0.7, 1.0) - layer * 30;
      Path trunk;
      trunk.rect(x - 5, -th * 0.45, x + 5, 2);
      c.part(trunk, material(hazed({110, 76, 50, 255}, 0.75 - layer * 0.1)), 0.9, 2);
      Path crown;
      crown.circle({x, -th * 0.6}, 26)
          .circle({x - 18, -th * 0.45}, 18)
          .circle({x + 18, -th * 0.48}, 19);
      crown.circle({x, -th * 0.85}, 20);
      c.part(crown, material(hazed({56, 130, 60, 255}, 0.78 - layer * 0.1)), 1.0, 5);
    }
  }
}

// The digit picks the variant: 2 has paler walls and no fence, and 3 has a redder roof.
void farmhouse(Canvas& c, const SpriteDef& def) {
  const int n = digitOf(def.name);
  // The 14 units held back leave room for the eaves, which reach 10 past the walls, and the fence
  // rail, which reaches 12.
  const double w = 0.5 * def.width - 14;
  const double wall = def.height * 0.5, roof = def.height * 0.42;
  const Rgba walls = n == 2 ? Rgba{236, 224, 196, 255} : Rgba{226, 190, 150, 255};
  Path body;
  body.rect(-w, -wall, w, 2);
  c.part(body, material(hazed(walls, 0.15)), 1.1, 4);
  Path top;
  top.polygon(
      {{-w - 10, -wall}, {-w * 0.2, -wall - roof}, {w * 0.2, -wall - roof}, {w + 10, -wall}});
  c.part(top, material(hazed(n == 3 ? Rgba{170, 70, 50, 255} : Rgba{196, 90, 60, 255}, 0.15)), 1.1,
         4);
  Path door;
  door.roundRect(-9, -30, 9, 2, 6);
  c.part(door, material({120, 80, 50, 255}), 0.9, 1.5);
  for (double x : {-w * 0.6, w * 0.6}) {
    Path win;
    win.rect(x - 8, -wall + 12, x + 8, -wall + 28);
    c.part(win, material({90, 130, 170, 255}), 0.9, 1.2);
  }
  if (n != 2) {
    Path fence;
    for (double x = -w - 10; x <= w + 10; x += 12) fence.moveTo({x, 2}).lineTo({x, -14});
    fence.moveTo({-w - 12, -10}).lineTo({w + 12, -10});
    // The wide stroke in the outline colour goes first; the narrower one over it leaves a 0.7-unit
    // border on each side of the wood.
    c.stroke(fence, 3.4, c.outlineColor);
    c.stroke(fence, 2.0, Rgba{200, 160, 110, 255});
  }
}

void cityBlock(Canvas& c, const SpriteDef& def) {
  const int n = digitOf(def.name);
  const double w = 0.5 * def.width - 8, h = def.height - 10;
  const Rgba stone = n % 2 ? Rgba{226, 216, 196, 255} : Rgba{206, 196, 184, 255};
  // The body takes 0.63 of h for digit 1, 0.71 for 2 and 0.55 for 3, leaving the rest for the
  // roof.
  const double body = h * (0.55 + 0.08 * (n % 3));
  Path block;
  block.rect(-w, -body, w, 2);
  c.part(block, material(hazed(stone, 0.15)), 1.1, 4);
  // Windows are 20 units tall, so stopping at y = -20 keeps the lowest row above the ground line.
  for (double y = -body + 14; y < -20; y += 34) {
    for (double x = -w + 16; x < w - 10; x += 30) {
      Path win;
      // For digit 3 the corner radius is half the 14-unit width, which makes the window ends fully
      // round.
      win.roundRect(x, y, x + 14, y + 20, n == 3 ? 7 : 1);
      c.part(win, material({70, 90, 120, 255}), 0.8, 1.5);
    }
  }
  // Names without a digit also take this branch, because digitOf returns 1 for them.
  if (n % 2) {  // a pediment on columns
    Path roof;
    roof.polygon({{-w - 8, -body}, {0, -body - h * 0.3}, {w + 8, -body}});
    c.part(roof, material(hazed({240, 232, 214, 255}, 0.1)), 1.1, 3);
  } else {  // a flat roof with a dome on a drum
    Path drum;
    drum.rect(-w * 0.32, -body - 12, w * 0.32, -body);
    c.part(drum, material(hazed(stone, 0.15)), 1.1, 2);
    Path dome;
    dome.arcBand({0, -body - 12}, 0, w * 0.34, 180, 360);
    c.part(dome, material(hazed({120, 170, 160, 255}, 0.15)), 1.1, 4);
  }
}

}  // namespace

// The frame number is ignored, as in the other painters here: the scenery is a still picture.
void paintHills(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  hills(c, def);
}

// The first matching word in the name decides, and the match is case-sensitive. A name with none
// of these words is painted as a city block.
void paintBackPiece(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const std::string_view n = def.name;
  if (n.find("cliff") != std::string_view::npos) {
    seaCliff(c, def);
  } else if (n.find("Trees") != std::string_view::npos) {
    forest(c, def);
  } else if (n.find("house") != std::string_view::npos) {
    farmhouse(c, def);
  } else {
    cityBlock(c, def);
  }
}

// Draws a flat-bottomed body and five overlapping puffs into one path, so they are filled and
// outlined as a single shape around the origin.
void paintCloud(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const double w = 0.5 * def.width - 6, h = 0.5 * def.height - 4;
  ArtRandom r(seedOf(def.name));
  const bool smoke = def.name.find("Smoke") != std::string_view::npos;
  Path puff;
  puff.roundRect(-w * 0.85, h * 0.1, w * 0.85, h, h * 0.45);
  for (int i = 0; i < 5; ++i) {
    const double x = -w * 0.6 + i * w * 0.3;
    puff.circle({x, h * 0.2 - r.range(0, h * 0.5)}, h * r.range(0.55, 0.9));
  }
  const Rgba face = smoke ? Rgba{130, 118, 118, 255} : Rgba{255, 255, 255, 255};
  Material m = material(face);
  // Replaces the shade that material() chose, so it must follow that call. White clouds lean
  // further towards blue than smoke does.
  m.shade = mix(face, Rgba{170, 190, 220, 255}, smoke ? 0.3 : 0.5);
  c.part(puff, m, 1.0, 4);
}

}  // namespace hop::art
