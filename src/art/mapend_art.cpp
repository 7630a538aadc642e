// The pieces at the two ends of the field: cave walls and doors, great trees, fences and city
// walls. Each is painted for the left end (its mass outside, to the left); the right-end
// pieces are mirrored.
#include <cmath>
#include <string_view>

#include "art/effects.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

bool has(std::string_view n, std::string_view part) {
  return n.find(part) != std::string_view::npos;
}

// Says which pieces are mirrored. spr_endWallL counts as a right end although its name ends in L,
// so it is matched in full. The length test keeps size() - 5 from wrapping round on short names.
bool isRightEnd(std::string_view n) {
  return has(n, "Right") || (n.size() > 5 && n.substr(n.size() - 5) == "LeftR") ||
         n == "spr_endWallL";
}

struct Rock {
  Rgba body, dark, glow;
  bool lava;
};

Rock rockOf(std::string_view n) {
  if (has(n, "Vol")) return {{78, 64, 66, 255}, {44, 36, 40, 255}, {255, 120, 40, 255}, true};
  return {{176, 146, 108, 255}, {120, 96, 72, 255}, {0, 0, 0, 0}, false};
}

void lavaVeins(Canvas& c, const Rock& rock, double x0, double x1, double y0, double y1,
               std::uint32_t seed) {
  if (!rock.lava) return;
  ArtRandom r(seed);
  for (int i = 0; i < 4; ++i) {
    Path vein;
    double x = r.range(x0, x1), y = r.range(y0, y1);
    vein.moveTo({x, y});
    // Braces evaluate left to right, so x takes its random number before y. Each step goes down by
    // 6 to 14, so five steps drop the vein 30 to 70 units while it strays sideways.
    for (int k = 0; k < 5; ++k) vein.lineTo({x += r.range(-8, 8), y += r.range(6, 14)});
    c.stroke(vein, 3.0, withAlpha(rock.glow, 0.5));
    c.stroke(vein, 1.1, Rgba{255, 220, 120, 255});
  }
}

void caveWall(Canvas& c, const SpriteDef& def, const Rock& rock) {
  const double h = def.height, w = 0.5 * def.width;
  // Seeded from the name, so repainting a piece gives the same ragged edge; pieces with different
  // names can differ.
  ArtRandom r(seedOf(def.name));
  Path wall;
  wall.moveTo({-w, 2}).lineTo({-w, -h + 4});
  double y = -h + 4;
  wall.lineTo({w * 0.3, y});
  while (y < 0) {  // the ragged inner face
    // min stops the last step at ground level and so ends the loop. With h 100, y starts at -96
    // and gets there in 3 to 5 steps.
    y = std::min(0.0, y + r.range(20, 40));
    wall.lineTo({w * r.range(0.35, 0.8), y});
  }
  wall.lineTo({w * 0.6, 2}).close();
  c.part(wall, material(rock.body), 1.4, 8);
  Path cracks;
  for (int i = 0; i < 6; ++i) {
    const double cy = r.range(-h + 20, -10), cx = r.range(-w + 10, w * 0.2);
    cracks.moveTo({cx, cy}).lineTo({cx + r.range(6, 16), cy + r.range(4, 14)});
  }
  c.stroke(cracks, 1.2, rock.dark);
  lavaVeins(c, rock, -w + 10, w * 0.3, -h + 20, -40, seedOf(def.name));
}

void caveDoor(Canvas& c, const SpriteDef& def, const Rock& rock) {
  const double h = def.height, w = 0.5 * def.width;
  Path frame;
  frame.moveTo({-w, 2}).lineTo({-w + 4, -h * 0.7}).quadTo({-w * 0.2, -h - 2}, {w * 0.6, -h * 0.8});
  frame.lineTo({w - 2, -h * 0.3}).lineTo({w, 2}).close();
  c.part(frame, material(rock.body), 1.3, 5);
  Path mouth;
  mouth.moveTo({-w * 0.55, 2}).lineTo({-w * 0.55, -h * 0.45});
  mouth.quadTo({-w * 0.1, -h * 0.9}, {w * 0.45, -h * 0.5}).lineTo({w * 0.5, 2}).close();
  c.part(mouth, material(rock.lava ? Rgba{60, 20, 16, 255} : Rgba{40, 30, 34, 255}), 1.0, 3);
  if (rock.lava) {
    Path glow;
    glow.ellipse({0, -4}, w * 0.4, 8);
    c.fill(glow, withAlpha(rock.glow, 0.6));
  }
}

void caveTop(Canvas& c, const SpriteDef& def, const Rock& rock) {
  const double h = def.height, w = 0.5 * def.width;
  ArtRandom r(seedOf(def.name));
  Path top;
  top.moveTo({-w, -h - 2}).lineTo({w * 0.7, -h - 2}).lineTo({w * 0.9, -h * 0.5});
  // Walks from right to left with two points per tooth: a tip within 10 of the ground line, then a
  // notch 14 to 30 above it. Steps are at least 18 and the notch sits 6 along, so one tooth never
  // runs into the next.
  for (double x = w * 0.7; x > -w; x -= r.range(18, 30)) {
    top.lineTo({x, -r.range(0, 10)});
    top.lineTo({x - 6, r.range(-30, -14)});
  }
  top.lineTo({-w, -10}).close();
  c.part(top, material(rock.dark), 1.3, 6);
  lavaVeins(c, rock, -w + 10, w * 0.5, -h + 10, -40, seedOf(def.name) + 7);
}

void bigTree(Canvas& c, const SpriteDef& def, bool large) {
  const double h = def.height, w = 0.5 * def.width;
  const Rgba bark{110, 76, 48, 255};
  Path trunk;
  const double tw = large ? 34 : 16;
  trunk.moveTo({-tw - 14, 2}).quadTo({-tw, -10}, {-tw, -h * 0.5}).lineTo({tw * 0.6, -h * 0.55});
  trunk.quadTo({tw, -14}, {tw + 18, 2}).close();
  c.part(trunk, material(bark), 1.4, 6);
  Path grain;
  for (double x = -tw * 0.6; x < tw * 0.6; x += tw * 0.4) {
    grain.moveTo({x, -8}).quadTo({x + 3, -h * 0.25}, {x, -h * 0.48});
  }
  c.stroke(grain, 1.2, darker(bark, 0.35));
  Path crown;
  ArtRandom r(seedOf(def.name));
  const double cy = -h * (large ? 0.72 : 0.62);
  for (int i = 0; i < 6; ++i) {
    crown.circle({r.range(-w * 0.7, w * 0.6), cy + r.range(-h * 0.2, h * 0.12)},
                 r.range(0.28, 0.42) * w * (large ? 1.0 : 1.2));
  }
  // The crown goes on after the trunk and its grain, so the leaves lie in front of both.
  c.part(crown, material({52, 126, 56, 255}), 1.4, 8);
}

void fence(Canvas& c, const SpriteDef& def) {
  const double h = def.height, w = 0.5 * def.width;
  const Rgba wood{196, 150, 96, 255};
  Path rails;
  rails.rect(-w, -h * 0.7, w - 6, -h * 0.58).rect(-w, -h * 0.38, w - 6, -h * 0.26);
  c.part(rails, material(wood), 1.1, 1.6);
  for (double x = -w + 10; x < w; x += 26) {
    Path post;
    post.polygon({{x - 4, 2}, {x - 4, -h + 8}, {x, -h + 2}, {x + 4, -h + 8}, {x + 4, 2}});
    // A post within the last 30 units of the inner end is a shade darker. At width 120, posts
    // stand at -50, -24, 2, 28 and 54, and just the one at 54 is past 30.
    c.part(post, material(x > w - 30 ? darker(wood, 0.1) : wood), 1.1, 2);
  }
}

void cityWall(Canvas& c, const SpriteDef& def) {
  const double h = def.height, w = 0.5 * def.width;
  const Rgba stone{204, 194, 176, 255};
  Path tower;
  tower.rect(-w, -h + 22, w - 10, 2);
  // Merlons are 14 wide and start every 26, leaving gaps of 12. Each reaches down to -h + 24, 2
  // units into the tower body, so no slit of background shows between them.
  for (double x = -w; x < w - 20; x += 26) tower.rect(x, -h + 2, x + 14, -h + 24);
  c.part(tower, material(stone), 1.4, 6);
  Path bricks;
  // The courses stop 4 units short of the tower's sides at -w and w - 10, which keeps them off the
  // outline.
  for (double y = -h + 40; y < 0; y += 18) bricks.moveTo({-w + 4, y}).lineTo({w - 14, y});
  c.stroke(bricks, 1.0, darker(stone, 0.3));
  Path slit;
  slit.roundRect(-6, -h * 0.6, 4, -h * 0.45, 4);
  c.fill(slit, Rgba{50, 40, 46, 255});
}

}  // namespace

void paintMapEnd(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const std::string_view n = def.name;
  // The flip has to come before any painting, since it works through the canvas transform; each
  // painter then draws as for the left end.
  if (isRightEnd(n)) c.scale(-1, 1);
  // The first match wins, and a name that matches no test is painted as a cave door.
  if (has(n, "treeEndLarge")) {
    bigTree(c, def, true);
  } else if (has(n, "treeEndSmall")) {
    bigTree(c, def, false);
  } else if (has(n, "Fence")) {
    fence(c, def);
  } else if (has(n, "endWall")) {
    cityWall(c, def);
  } else if (has(n, "end1")) {
    caveTop(c, def, rockOf(n));
  } else if (has(n, "end2")) {
    caveWall(c, def, rockOf(n));
  } else {
    caveDoor(c, def, rockOf(n));
  }
}

}  // namespace hop::art
