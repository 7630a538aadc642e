// Menu pictures: the Spartans' stats cards, the map previews, and the backdrop of cliffs,
// ropes, sea and boats behind the menu screens.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/effects.hpp"
#include "art/glyphs.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

constexpr Rgba kInk{34, 26, 32, 255};
constexpr Rgba kParchment{242, 226, 190, 255};
constexpr Rgba kBrown{120, 70, 40, 255};
constexpr Rgba kSea{52, 122, 190, 255};
constexpr Rgba kRock{176, 146, 108, 255};

// quickTime counts the other way from the two other values: a smaller number earns more pips on
// the card.
struct Card {
  std::string_view title;
  double damage, slam, quickTime;  // the Spartan's roster values
  Rgba accent;
};

// The order is part of the data: paintStatsCard uses the last digit of the sprite's name as the
// index, so 0 is HOPLITE and 7 is KNIGHT. Insert a card in the middle and the later sprites show
// the wrong Spartan.
constexpr std::array kCards{
    Card{"HOPLITE", 1, 5, 10, {190, 32, 36, 255}},
    Card{"FROST", 1.3, 5.5, 10, {70, 160, 226, 255}},
    Card{"LANCER", 1.15, 5.5, 8, {40, 130, 80, 255}},
    Card{"BERSERK", 1.25, 5.5, 8, {128, 96, 62, 255}},
    Card{"KING", 1.35, 5.5, 11, {214, 160, 40, 255}},
    Card{"ROYAL", 1.25, 5.5, 8, {122, 52, 172, 255}},
    Card{"LEGION", 1.15, 5.25, 6, {176, 30, 34, 255}},
    Card{"KNIGHT", 1.2, 5.35, 9, {120, 130, 150, 255}},
};

// Maps lo to 1 pip and hi to 5 in a straight line, rounds to the nearest and clamps what lies
// outside. Damage 1.15 between 1 and 1.35 gives 1 + 4 * 0.15 / 0.35 = 2.71, so 3 pips. lo and hi
// must differ, as their difference is the divisor.
int pips(double v, double lo, double hi) {
  return std::clamp(static_cast<int>(std::lround(1 + 4 * (v - lo) / (hi - lo))), 1, 5);
}

void statRow(Canvas& c, std::string_view label, int filled, double y, Rgba accent) {
  TextStyle t;
  t.height = 6;
  t.fill = kBrown;
  t.weight = 0.24;
  drawText(c, label, {2 + 0.5 * textWidth(label, t), y}, t);
  // Five pips are drawn whatever the value, the unfilled ones in a pale tone, so the full scale
  // stays visible. They are 7 wide at a spacing of 9, and the last ends at x = 69, inside the
  // card's edge at 73.
  for (int i = 0; i < 5; ++i) {
    Path pip;
    pip.roundRect(26 + i * 9.0, y - 3.2, 33 + i * 9.0, y + 3.2, 1.6);
    c.part(pip, material(i < filled ? accent : Rgba{214, 200, 170, 255}), 0.7, 0.8);
  }
}

void sky(Canvas& c, double w, double h, Rgba top, Rgba bottom) {
  for (int i = 0; i < 6; ++i) {
    Path band;
    band.rect(-w, -h + i * h / 3, w, -h + (i + 1) * h / 3 + 0.5);
    c.fill(band, mix(top, bottom, i / 5.0));
  }
}

// Paints one landscape from back to front: sky, far shapes, the feature of the map and the ground.
// map indexes the colour arrays directly and must be 0 to 4, in the order of kMaps in
// paintMapPreview. w and h are half sizes, and the shapes run to the edges, so the caller sets a
// clip first.
void previewScene(Canvas& c, int map, double w, double h) {
  const std::array<Rgba, 5> skies{Rgba{150, 210, 240, 255}, Rgba{170, 220, 200, 255},
                                  Rgba{160, 215, 245, 255}, Rgba{190, 210, 230, 255},
                                  Rgba{110, 70, 70, 255}};
  sky(c, w, h, skies[static_cast<std::size_t>(map)], Rgba{240, 240, 230, 255});
  // Seeded from the map number, so a map gets the same skyline on each run. Adding or moving a
  // call to r changes the shapes that follow.
  ArtRandom r(static_cast<std::uint32_t>(map) + 40u);
  Path far;
  // The city gets towers down to the lower edge, the other maps round hills. A tower is at most 24
  // wide and the step at least 30, so towers never touch.
  for (double x = -w; x < w; x += r.range(30, 60)) {
    const double top = -r.range(10, map == 3 ? 34 : 24);
    if (map == 3) {
      far.rect(x, top, x + r.range(12, 24), h);
    } else {
      far.circle({x + 20, 12 + top * 0.6}, r.range(18, 30));
    }
  }
  const std::array<Rgba, 5> fars{Rgba{120, 180, 140, 255}, Rgba{60, 130, 70, 255},
                                 Rgba{120, 190, 90, 255}, Rgba{170, 160, 170, 255},
                                 Rgba{90, 66, 66, 255}};
  c.part(far, material(fars[static_cast<std::size_t>(map)]), 0.8, 2);
  if (map == 0) {  // the sea and a cliff
    Path sea;
    // The ground painted later starts at y = 22, so a strip of sea 8 units high remains visible.
    sea.rect(-w, 14, w, h);
    c.fill(sea, kSea);
    Path cliff;
    cliff.polygon({{-w, h}, {-w, -20}, {-w + 50, -26}, {-w + 80, 14}, {-w + 90, h}});
    c.part(cliff, material(kRock), 0.9, 3);
  } else if (map == 4) {
    Path cone;
    cone.polygon({{-60, h}, {-10, -30}, {12, -30}, {70, h}});
    c.part(cone, material({90, 70, 70, 255}), 0.9, 3);
    Path lava;
    // The lava starts on the crater's rim, which runs from x = -10 to 12 at y = -30, and ends at y
    // = 20, just above the ground.
    lava.moveTo({0, -30}).quadTo({-6, -5}, {-24, 20});
    c.stroke(lava, 3, Rgba{255, 120, 40, 255});
  } else if (map == 2) {
    Path house;
    // The roof reaches 6 units past the walls on both sides, and the walls end at y = 22, where
    // the ground begins.
    house.rect(40, -6, 80, 22).polygon({{34, -6}, {60, -24}, {86, -6}});
    c.part(house, material({226, 190, 150, 255}), 0.9, 2);
  }
  Path ground;
  // Painted last so that it covers the lower parts of the hills, towers, cliff and cone.
  ground.rect(-w, 22, w, h);
  const std::array<Rgba, 5> grounds{Rgba{240, 214, 150, 255}, Rgba{92, 170, 64, 255},
                                    Rgba{132, 196, 78, 255}, Rgba{200, 196, 186, 255},
                                    Rgba{70, 58, 60, 255}};
  c.part(ground, material(grounds[static_cast<std::size_t>(map)]), 0.9, 2);
}

}  // namespace

void paintStatsCard(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  // The name must not be empty, since its last character is read. The clamp keeps the index inside
  // the table: a final 3 gives BERSERK, while a 9 is pulled down to 7.
  const int i = std::clamp(def.name.back() - '0', 0, 7);
  const Card& card = kCards[static_cast<std::size_t>(i)];
  Path board;
  board.roundRect(-73, -23, 73, 23, 7);
  c.part(board, material(kParchment), 1.3, 2);
  Path tab;
  tab.roundRect(-68, -18, -6, 18, 5);
  c.part(tab, material(card.accent), 1.0, 1.6);
  TextStyle t;
  t.height = 8;
  t.fill = {250, 240, 214, 255};
  // The title is shrunk to at most 56 wide, down to a height of about 4. Centred at -37 on a tab
  // 62 wide, that leaves 3 units on either side.
  t.edgeWidth = 0.8;
  while (textWidth(card.title, t) > 56 && t.height > 4) t.height -= 0.5;
  drawText(c, card.title, {-37, 0}, t);
  // The limits are the lowest and highest values in kCards, so HOPLITE gets one pip here and KING
  // five. A card beyond them would be clamped and look equal to the best or the worst, so the
  // limits have to follow the table.
  statRow(c, "ATK", pips(card.damage, 1, 1.35), -12, card.accent);
  // Subtracting from 11, the slowest quickTime in the table, turns the scale round: 11 becomes 0
  // and one pip, 8 becomes 3 and three pips, 6 becomes 5 and five pips.
  statRow(c, "SPD", pips(11 - card.quickTime, 0, 5), 0, card.accent);
  statRow(c, "SUP", pips(card.slam, 5, 5.5), 12, card.accent);
}

void paintMapPreview(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  constexpr std::array<std::string_view, 5> kMaps{
      "spr_mapShoreline", "spr_mapForest", "spr_mapCountryside", "spr_mapCity", "spr_mapVolcanoe"};
  // A name that matches none of the maps keeps index 0 and shows the shoreline.
  int map = 0;
  for (std::size_t i = 0; i < kMaps.size(); ++i) {
    if (kMaps[i] == def.name) map = static_cast<int>(i);
  }
  const double w = 0.5 * def.width - 2, h = 0.5 * def.height - 2;
  Path frame;
  frame.roundRect(-w, -h, w, h, 6);
  c.part(frame, material({200, 136, 56, 255}), 1.4, 2);
  Path window;
  window.roundRect(-w + 5, -h + 5, w - 5, h - 5, 4);
  // The scene fills the sprite out to the frame's outer edge, so without this clip it would paint
  // over the frame, which is already drawn. The clip has to be lifted again afterwards.
  c.clipTo(window);
  previewScene(c, map, w, h);
  c.clearClip();
}

// The name selects a rope, a strip of water or one of the cliffs; a name it does not know becomes
// a plain cliff. Here w and h are full sizes. The rope hangs down from the origin, the water is
// centred on it, and the cliffs extend right and down from it.
void paintMenuBackdrop(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const std::string_view n = def.name;
  const double w = def.width, h = def.height;
  ArtRandom r(seedOf(n));
  if (n == "spr_rope") {
    Path rope;
    // The rope stops at h - 8, under the knot, which covers h - 9.6 to h - 2.4 and so hides the
    // rope's end.
    rope.moveTo({0, 0}).quadTo({2, h * 0.5}, {0, h - 8});
    c.stroke(rope, 3.4, kInk);
    c.stroke(rope, 2.0, Rgba{200, 160, 100, 255});
    Path knot;
    knot.circle({0, h - 6}, 3.6);
    c.part(knot, material({200, 160, 100, 255}), 0.9, 0.8);
    return;
  }
  if (n == "spr_water") {
    Path sea;
    sea.rect(-0.5 * w, -0.5 * h + 6, 0.5 * w, 0.5 * h);
    c.part(sea, material(kSea), 1.0, 3);
    Path crests;
    // A crest is 16 wide and the next starts at least 30 further on, so crests never run into each
    // other.
    for (double x = -0.5 * w + 10; x < 0.5 * w; x += r.range(30, 50)) {
      const double y = r.range(-0.5 * h + 8, 0.5 * h - 6);
      crests.moveTo({x, y}).quadTo({x + 8, y - 4}, {x + 16, y});
    }
    c.stroke(crests, 1.6, Rgba{230, 244, 255, 255});
    return;
  }
  // Cliffs: a rocky mass under a grassy top edge at y = 10 (the Spartan's cliff) or 0.
  const bool spartanCliff = n == "spr_spartanCliff";
  const bool front = n == "spr_menuCliff2";
  const double top = spartanCliff ? 10 : 0;
  Path rock;
  if (spartanCliff) {
    rock.polygon(
        {{0, top}, {w - 60, top}, {w - 30, top + 20}, {w - 40, h * 0.5}, {w - 10, h}, {0, h}});
  } else {
    // The front cliff's upper left corner is moved in by 30 and down by 40, so its top slopes up
    // to the right. The others have a level top.
    const double lip = front ? 30.0 : 0.0, drop = front ? 40.0 : 0.0;
    rock.polygon({{lip, top + drop},
                  {w, top},
                  {w, h},
                  {front ? 10.0 : 20.0, h},
                  {front ? 0.0 : 10.0, h * 0.6}});
  }
  const Rgba stone = front ? darker(kRock, 0.2) : kRock;
  c.part(rock, material(stone), 1.4, 6);
  Path strata;
  for (double y = top + 24; y < h; y += r.range(16, 26)) {
    strata.moveTo({r.range(10, 40), y}).quadTo({w * 0.5, y - 5}, {w - r.range(20, 50), y + 3});
  }
  c.stroke(strata, 1.2, darker(stone, 0.3));
  Path grass;
  // Repeats the upper left corner of the rock polygon, (30, 40) for the front cliff, and then its
  // upper right corner. If the polygon changes, these points must change with it or the grass
  // leaves the edge.
  grass.moveTo({front ? 30.0 : 0.0, top + (front ? 40.0 : 0.0)});
  grass.lineTo({spartanCliff ? w - 60 : w, top});
  c.stroke(grass, 5, Rgba{92, 160, 70, 255});
}

// A small ship rocking on the waves; the rock is the frame (played forwards and back).
void paintBoat(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  // Runs evenly from -4 to 4 degrees over the frames: five frames give -4, -2, 0, 2 and 4. The max
  // avoids dividing by zero for a single frame, which stays at -4. The turn is set before anything
  // is drawn, so the whole ship tilts about its origin.
  const double tilt = -4 + 8.0 * frame / std::max(1, def.frames - 1);
  c.rotate(tilt);
  Path hull;
  hull.moveTo({-40, -14}).quadTo({-30, 2}, {0, 2}).quadTo({32, 2}, {42, -16});
  hull.lineTo({30, -10}).lineTo({-30, -10}).close();
  c.part(hull, material({132, 86, 48, 255}), 1.2, 2.4);
  Path stripe;
  stripe.moveTo({-32, -7}).lineTo({34, -7});
  c.stroke(stripe, 1.6, Rgba{190, 40, 36, 255});
  Path mast;
  mast.rect(-1.6, -62, 1.6, -10);
  c.part(mast, material({150, 100, 60, 255}), 1.0, 0.8);
  Path sail;
  // Painted after the mast, so the sail hides its middle and leaves the mast's top and foot
  // showing.
  sail.moveTo({-22, -56})
      .quadTo({0, -52}, {22, -56})
      .lineTo({20, -20})
      .quadTo({0, -16}, {-20, -20});
  sail.close();
  c.part(sail, material({246, 240, 222, 255}), 1.2, 3);
  Path lambda;
  lambda.moveTo({-7, -26}).lineTo({0, -48}).lineTo({7, -26});
  c.stroke(lambda, 2.6, Rgba{190, 40, 36, 255});
  Path eye;
  eye.circle({32, -10}, 1.6);
  c.fill(eye, kInk);
}

}  // namespace hop::art
