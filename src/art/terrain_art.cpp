// The solid ground of the five maps: floor strips, raised blocks and high platforms.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/effects.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

// The look of a piece of ground, derived from its sprite name by landOf; it selects the palette
// and which details are drawn.
enum class Land { shore, forest, country, city, volcano };

// top and topEdge colour the walking surface and its lines, body and bodyDark the mass below, and
// detail the stones or the volcano's cracks and glow.
struct Palette {
  Rgba top, topEdge, body, bodyDark, detail;
};

// The first match wins, so a name holding both "ountry" and "Grass" is country, not forest.
// Leaving off the first letter in "olcano" and "ountry" accepts either case. A name that matches
// nothing becomes shore, so a new sprite gets a valid look without an entry here.
Land landOf(std::string_view n) {
  if (n.find("city") != std::string_view::npos || n.find("City") != std::string_view::npos) {
    return Land::city;
  }
  if (n.find("olcano") != std::string_view::npos || n.find("Dark") != std::string_view::npos) {
    return Land::volcano;
  }
  if (n.find("ountry") != std::string_view::npos) return Land::country;
  if (n == "spr_grass" || n == "spr_groundGrass" || n.find("Grass") != std::string_view::npos ||
      n == "spr_highTower") {
    return Land::forest;
  }
  return Land::shore;
}

Palette paletteOf(Land land) {
  switch (land) {
    case Land::shore:
      return {{240, 214, 150, 255},
              {214, 180, 110, 255},
              {200, 170, 120, 255},
              {160, 130, 92, 255},
              {120, 96, 70, 255}};
    case Land::forest:
      return {{92, 170, 64, 255},
              {58, 124, 46, 255},
              {128, 88, 56, 255},
              {96, 64, 42, 255},
              {70, 48, 34, 255}};
    case Land::country:
      return {{132, 196, 78, 255},
              {92, 150, 54, 255},
              {160, 116, 70, 255},
              {126, 88, 52, 255},
              {96, 66, 42, 255}};
    case Land::city:
      return {{214, 210, 200, 255},
              {170, 166, 158, 255},
              {150, 140, 130, 255},
              {112, 104, 98, 255},
              {86, 80, 76, 255}};
    case Land::volcano:
      return {{92, 78, 78, 255},
              {60, 50, 52, 255},
              {70, 58, 60, 255},
              {46, 38, 42, 255},
              {255, 120, 40, 255}};
  }
  // Every Land value returns above; this is reached only by a value outside the enum.
  return {};
}

// Stones or bricks scattered over the body of a strip.
void drawBodyDetail(Canvas& c, Land land, const Palette& p, double w, double top, double h,
                    std::uint32_t seed) {
  // Fills from y = top down to h. City and shore get courses of bricks and return; the other lands
  // get scattered stones, and volcano gets cracks beneath them.
  if (land == Land::city || land == Land::shore) {
    // Widths that divide the strip's length; the maps lay strips one unit short of end to end,
    // so the courses are counted from that unit before the end and carry on across the joint.
    const double bw = land == Land::city ? 40 : 48, bh = land == Land::city ? 16 : 20;
    // Lies between -bw and 0, so the first brick starts left of the strip and no gap opens there.
    // For w = 481 and bw = 40 it is -40, which puts brick edges at 0, 40 and so on up to 480.
    const double phase = std::fmod(w - 1, bw) - bw;
    // A brick's tone repeats once a strip, so the halves of the brick across a joint match.
    const int perStrip = std::max(1, static_cast<int>(std::lround(w / bw)));
    for (int row = 0; top + row * bh < h; ++row) {
      const double y = top + row * bh;
      int column = 0;
      // Odd rows start half a brick earlier, which staggers the joints.
      for (double x = phase - ((row % 2) ? bw * 0.5 : 0); x < w; x += bw, ++column) {
        // Each brick has its own generator, seeded by row and wrapped column, so its tone does not
        // depend on drawing order. With 12 bricks per strip, column 13 of an odd row, cut by the
        // right end, shares the tone of column 1, cut by the left end.
        ArtRandom tone(seed ^ (static_cast<std::uint32_t>(row) * 73856093u) ^
                       (static_cast<std::uint32_t>(column % perStrip) * 19349663u));
        Path brick;
        // The inset of 1.5 on each side leaves a 3-unit gap between bricks where the body colour
        // shows.
        brick.roundRect(x + 1.5, y + 1.5, x + bw - 1.5, y + bh - 1.5, 3);
        c.part(brick, material(mix(p.body, p.bodyDark, tone.range(0, 0.5))), 0.9, 2.0);
      }
    }
    return;
  }
  // One generator feeds both loops below, so adding or removing a draw shifts everything placed
  // after it.
  ArtRandom r(seed);
  if (land == Land::volcano) {
    for (double x = r.range(10, 60); x < w; x += r.range(70, 150)) {
      Path crack;
      crack.moveTo({x, top + 4});
      double cx = x, cy = top + 4;
      // Each step goes down by 8 to 16 units and sideways by up to 8, so the crack wanders but is
      // sure to reach the bottom.
      while (cy < h) {
        cx += r.range(-8, 8), cy += r.range(8, 16);
        crack.lineTo({cx, cy});
      }
      // The wide translucent stroke has to come first, so that the thin bright one lies on it and
      // reads as a hot core in a glow.
      c.stroke(crack, 3.2, withAlpha(p.detail, 0.45));
      c.stroke(crack, 1.2, Rgba{255, 220, 120, 255});
    }
  }
  for (double x = r.range(0, 30); x < w; x += r.range(22, 60)) {
    Path stone;
    stone.ellipse({x, r.range(top + 10, h - 6)}, r.range(3, 7), r.range(2, 4.5), r.range(-20, 20));
    c.part(stone, material(mix(p.bodyDark, p.detail, r.range(0, 0.6))), 0.7, 1.0);
  }
}

// The walking surface: a band along the top, with grass blades or a kerb.
void drawTop(Canvas& c, Land land, const Palette& p, double w, double band, std::uint32_t seed) {
  // Drawn past both ends so no outline or shading rim marks where two strips meet.
  Path surface;
  surface.rect(-12, 2, w + 12, 2 + band);
  c.part(surface, material(p.top), 1.2, 2.2);
  // The seed is altered so that the surface does not repeat the random series drawBodyDetail draws
  // from the same name.
  ArtRandom r(seed ^ 0x5bd1e995u);
  if (land == Land::forest || land == Land::country) {
    // All the blades go into one path and are filled in one call, in the colour of the surface, so
    // their bases merge with it.
    Path blades;
    for (double x = r.range(0, 6); x < w; x += r.range(3, 7)) {
      const double hgt = r.range(2, 5);
      blades.polygon({{x - 1.4, 3.2}, {x + r.range(-1.5, 1.5), 3.2 - hgt}, {x + 1.4, 3.2}});
    }
    c.fill(blades, p.top);
    // The lip is stroked after the blades, along the lower edge of the band, and runs past both
    // ends like the surface itself.
    Path lip;
    lip.moveTo({-12, 2 + band}).lineTo({w + 12, 2 + band});
    c.stroke(lip, 2.4, p.topEdge);
    if (land == Land::country) {
      for (double x = r.range(20, 80); x < w; x += r.range(60, 140)) {
        Path flower;
        flower.circle({x, 2.6}, 1.4);
        c.part(flower,
               material(r.next() < 0.5 ? Rgba{250, 240, 120, 255} : Rgba{240, 250, 250, 255}), 0.5,
               0.4);
      }
    }
  } else if (land == Land::city) {
    Path joints;
    // Slab joints every 24 units, counted from the left end.
    for (double x = 0; x < w; x += 24) joints.moveTo({x, 3}).lineTo({x, 1 + band});
    c.stroke(joints, 0.7, p.topEdge);
  } else if (land == Land::volcano) {
    Path glow;
    for (double x = r.range(0, 40); x < w; x += r.range(30, 90)) {
      glow.ellipse({x, 2 + band * 0.5}, r.range(3, 9), 1.2);
    }
    c.fill(glow, withAlpha(p.detail, 0.7));
  } else {
    Path ripples;
    for (double x = r.range(0, 20); x < w; x += r.range(20, 50)) {
      ripples.moveTo({x, 5}).quadTo({x + 4, 3.5}, {x + 8, 5});
    }
    c.stroke(ripples, 0.8, p.topEdge);
  }
}

}  // namespace

// Paints a floor strip meant to join its neighbours. The frame number is unused, so all frames
// look alike, and the random details depend only on the name and size.
void paintGround(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const Land land = landOf(def.name);
  const Palette p = paletteOf(land);
  const double w = def.width, h = def.height;
  Path body;
  // Reaches 12 units past the sides and the bottom, which keeps the outline of those edges out of
  // the picture; the top edge at 4 is covered by the surface drawn last.
  body.rect(-12, 4, w + 12, h + 12);
  c.part(body, material(p.body), 1.2, 4);
  // Detail starts at 14, just under the surface band, which ends at 13, or at 11 for the city.
  drawBodyDetail(c, land, p, w, 14, h, seedOf(def.name));
  drawTop(c, land, p, w, land == Land::city ? 9 : 11, seedOf(def.name));
}

// Paints a block that stands alone, so unlike paintGround it keeps its side edges and rounded
// corners inside the sprite.
void paintRaisedBlock(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const Land land = landOf(def.name);
  const Palette p = paletteOf(land);
  const double w = def.width, h = def.height;
  Path block;
  // The bottom lies 4 units below the sprite, so the block shows no lower edge and seems to rise
  // out of the floor.
  block.roundRect(1.5, 3, w - 1.5, h + 4, 4);
  c.part(block, material(p.body), 1.4, 4);
  c.push();
  // Bricks begin left of the block and run past its right side; the clip trims them to its
  // outline.
  c.clipTo(block);
  drawBodyDetail(c, land, p, w, 14, h, seedOf(def.name));
  // The clip must be gone before the cap is drawn, because the cap is 1.5 units wider than the
  // block on each side.
  c.clearClip();
  c.pop();
  Path cap;
  cap.roundRect(0, 1.5, w, 13, 4);
  c.part(cap, material(p.top), 1.4, 2.4);
  // With a band of 0 the surface strip has no height, so this adds the land's ornaments to the cap
  // already painted. Seed + 1 gives them a different pattern from that of drawTop in paintGround.
  drawTop(c, land, p, w, 0, seedOf(def.name) + 1);
}

// A high platform: a solid slab on supports that reach down to the floor.
void paintPlatform(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const Land land = landOf(def.name);
  const Palette p = paletteOf(land);
  const double w = def.width, h = def.height;
  const bool wooden = land == Land::forest || land == Land::country;
  const Rgba post =
      wooden ? Rgba{134, 92, 54, 255} : (land == Land::city ? Rgba{232, 228, 218, 255} : p.body);
  for (double x : {w * 0.16, w * 0.5, w * 0.84}) {
    // Only the city has a middle column. The exact comparison works because x was produced by the
    // same expression.
    if (land != Land::city && x == w * 0.5) continue;
    Path col;
    const double half = land == Land::city ? 9 : 7;
    // Supports start at 12, behind the slab that ends at 15.5 and is drawn later, so their tops
    // stay hidden; they also run 2 units past the bottom.
    col.rect(x - half, 12, x + half, h + 2);
    c.part(col, material(post), 1.2, 3);
    if (land == Land::city) {
      Path flutes;
      // Gives four grooves, at -5, -1.7, 1.6 and 4.9 from the centre, all within the column's half
      // width of 9.
      for (double f = -5; f <= 5; f += 3.3) flutes.moveTo({x + f, 16}).lineTo({x + f, h});
      c.stroke(flutes, 0.7, mix(post, Rgba{0, 0, 0, 255}, 0.25));
    }
  }
  if (wooden) {
    Path brace;
    brace.moveTo({w * 0.16, 20}).lineTo({w * 0.84, h - 20});
    brace.moveTo({w * 0.84, 20}).lineTo({w * 0.16, h - 20});
    // The same path is stroked twice: the 2.0 stroke over the 3.6 one leaves an outline of 0.8 on
    // each side.
    c.stroke(brace, 3.6, c.outlineColor);
    c.stroke(brace, 2.0, post);
  }
  Path slab;
  slab.roundRect(0, 0.8, w, 15.5, 3);
  const Rgba slabColor = wooden ? Rgba{168, 118, 70, 255} : (land == Land::city ? post : p.top);
  c.part(slab, material(slabColor), 1.3, 2.4);
  Path seams;
  // Starts one step in, so no seam falls on the left edge: planks 100 units wide get seams at 18,
  // 36, 54, 72 and 90.
  for (double x = wooden ? 18 : 36; x < w; x += wooden ? 18 : 36) {
    seams.moveTo({x, 2}).lineTo({x, 14.5});
  }
  c.stroke(seams, 0.8, mix(slabColor, Rgba{0, 0, 0, 255}, 0.35));
  if (land == Land::forest) {  // leaves hanging over the edge
    ArtRandom r(seedOf(def.name));
    // Leaves are centred at y = 15, close to the slab's lower edge at 15.5, so about half of each
    // hangs below it.
    for (double x = 6; x < w; x += r.range(14, 26)) {
      Path leaf;
      leaf.ellipse({x, 15}, r.range(5, 8), r.range(3, 5));
      c.part(leaf, material(Rgba{70, 150, 60, 255}), 0.9, 1.2);
    }
  }
  if (land == Land::volcano) {
    Path glow;
    // A strip over the slab's lowest 2 units, painted after the slab so that its underside seems
    // lit from below.
    glow.rect(4, 13.5, w - 4, 15.5);
    c.fill(glow, withAlpha(p.detail, 0.8));
  }
}

}  // namespace hop::art
