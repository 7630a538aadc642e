// Sparks, projectiles, bursts and pickups.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/effects.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGold{250, 200, 60, 255};
constexpr Rgba kGoldDark{196, 130, 30, 255};
constexpr Rgba kFire{255, 140, 40, 255};
constexpr Rgba kFireCore{255, 236, 140, 255};
constexpr Rgba kMagic{236, 84, 214, 255};

Canvas canvasFor(const SpriteDef& def, double ppu, Image& out) {
  return Canvas(out, ppu, def.originX, def.originY);
}

// 0..1 over an effect's life; never quite gone, so a frame past its end still shows a trace.
double lifeOf(const SpriteDef& def, int frame, int last) {
  // The life ends at `last` or at the sprite's final frame, whichever is sooner, and the minimum
  // of 1 avoids dividing by zero for a single frame. With last 10 and 6 frames the span is 5:
  // frame 3 gives 0.6 and frame 5 is held at 0.9.
  const int span = std::max(1, std::min(last, def.frames - 1));
  return std::clamp(frame / static_cast<double>(span), 0.0, 0.9);
}

bool endsWith(std::string_view s, std::string_view tail) {
  // The length test must come first: without it the subtraction would wrap round and substr would
  // throw.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// A strike spark: a bright slash along +x (the game turns it) with a burst of rays.
void paintSpark(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c = canvasFor(def, ppu, out);
  const double t = lifeOf(def, frame, 10);
  const bool player = def.name.find("Player") != std::string_view::npos;
  const bool down = def.name.find("Down") != std::string_view::npos;
  // Mirrors everything drawn afterwards, so the shapes below are written for +x only.
  if (endsWith(def.name, "L")) c.scale(-1, 1);
  if (player) c.scale(0.84, 0.84);  // its picture is smaller than the enemies' sparks
  const Rgba ray = player ? Rgba{255, 90, 60, 255} : Rgba{255, 230, 120, 255};
  drawBurst(c, {0, 0}, player ? 22 : 26, t, kWhite, ray, seedOf(def.name), down ? 9 : 7);
  const double fade = 1 - t;
  Path slash;  // the cut itself, thinning out
  // The cut opens from a half length of 14 to the full 28 in the first third of its life, while
  // its thickness shrinks from the start.
  const double len = 28 * (0.5 + 0.5 * std::min(1.0, t * 3));
  const double w = (down ? 3.2 : 2.6) * fade;
  slash.moveTo({-len, down ? -len * 0.35 : len * 0.25});
  // Two curves share the same tips and bow to opposite sides. A quadratic curve reaches half way
  // to its control point, so the cut is 2w thick in the middle and comes to a point at both ends.
  slash.quadTo({0, -w * 2}, {len, down ? len * 0.35 : -len * 0.25});
  slash.quadTo({0, w * 2}, {-len, down ? -len * 0.35 : len * 0.25});
  slash.close();
  c.fill(slash, withAlpha(player ? Rgba{255, 200, 180, 255} : kWhite, fade));
}

void paintFireball(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c = canvasFor(def, ppu, out);
  // Odd and even frames alternate, swelling the tail and taking the core's radius from 2.8 to 3.1.
  const double flick = (frame % 2) ? 1.0 : 0.0;
  Path tail;
  tail.moveTo({4, -5.5}).quadTo({-6, -4 - flick}, {-14.5, 0});
  tail.quadTo({-6, 4 + flick}, {4, 5.5}).close();
  c.fill(tail, withAlpha(kFire, 0.85));
  Path ball;
  ball.circle({4, 0}, 5.4);
  c.part(ball, material(kFire), 0.8, 1.4);
  Path core;
  core.circle({5, -0.6}, 2.8 + 0.3 * flick);
  c.fill(core, kFireCore);
}

void paintFireballBlast(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c = canvasFor(def, ppu, out);
  const double t = lifeOf(def, frame, 12);
  // Seeded by name alone, so each frame draws the same numbers and every puff keeps its own
  // direction as t carries it outwards. Making the number of draws depend on the frame would let
  // the puffs jump about.
  ArtRandom r(seedOf(def.name));
  for (int i = 0; i < 6; ++i) {
    // A puff drawn with distance 10 starts 3 units out and ends at 12, when t is 0.9.
    const double a = r.range(0, 2 * std::numbers::pi), d = r.range(4, 14) * (0.3 + t);
    Path puff;
    puff.circle({d * std::cos(a), d * std::sin(a)}, r.range(3, 6) * (1 - 0.6 * t));
    c.fill(puff, withAlpha(mix(kFire, Rgba{90, 80, 80, 255}, t), 0.9 * (1 - t)));
  }
  drawBurst(c, {0, 0}, 20, t, kFireCore, kFire, 5u, 8);
}

// Magic falling onto the ground: a column of light and a splash ring at the feet.
void paintWizardBlast(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c = canvasFor(def, ppu, out);
  const double t = lifeOf(def, frame, 7);
  const double fade = 1 - t;
  const double w = 9 * (1 - 0.5 * t);
  Path column;
  column.moveTo({-w * 0.4, -88}).lineTo({w * 0.4, -88}).lineTo({w, 0}).lineTo({-w, 0}).close();
  // The constant 0.15 keeps the column faintly visible at the end: its alpha goes from 0.7 to
  // about 0.2.
  c.fill(column, withAlpha(kMagic, 0.55 * fade + 0.15));
  Path core;
  core.moveTo({-w * 0.15, -88}).lineTo({w * 0.15, -88}).lineTo({w * 0.4, 0}).lineTo({-w * 0.4, 0});
  core.close();
  c.fill(core, withAlpha({255, 230, 255, 255}, fade));
  Path ring;
  // floorRadius is given the ellipse's own centre height and the width of the stroke below; all
  // three must change together to keep the spreading ring inside the picture.
  ring.ellipse({0, -1}, 8 + 14 * t, c.floorRadius(2.5 + 3 * t, -1, 2.2 * fade + 0.4));
  c.stroke(ring, 2.2 * fade + 0.4, withAlpha(kMagic, fade), true);
  drawBurst(c, {0, -8}, 14, t, kWhite, kMagic, 31u, 6);
}

// A boulder crashing down and breaking apart.
void paintRockBlast(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c = canvasFor(def, ppu, out);
  const double t = lifeOf(def, frame, 7);
  const Material stone = material({146, 128, 112, 255});
  // The whole boulder shows for two frames only; the fragments are there from frame 0 and are
  // painted over it.
  if (frame <= 1) {
    Path rock;
    rock.polygon({{-12, -4}, {-9, -20}, {2, -25}, {12, -17}, {13, -4}, {2, 1}});
    c.part(rock, stone, 1.0, 2.6);
  }
  ArtRandom r(seedOf(def.name));
  for (int i = 0; i < 7; ++i) {
    const double vx = r.range(-1, 1), size = r.range(2.5, 5);
    // Up is negative, so each bit is thrown upwards and the squared term pulls it down again. With
    // a throw of 10, y goes from -6 to -9.5 at t 0.5 and is back near -2.9 at 0.9.
    const Vec p{vx * 22 * t, -r.range(6, 16) * t * 2 + 26 * t * t - 6};
    Path bit;
    bit.polygon({{p.x - size, p.y},
                 {p.x - size * 0.3, p.y - size},
                 {p.x + size, p.y - size * 0.4},
                 {p.x + size * 0.6, p.y + size * 0.6}});
    c.part(bit, stone, 0.7, 1.0);
  }
  Path dust;
  dust.ellipse({0, -3}, 10 + 14 * t, 4 + 4 * t);
  c.fill(dust, withAlpha({210, 196, 170, 255}, 0.7 * (1 - t)));
}

// A shock wave running along the ground towards +x.
void paintShockWave(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c = canvasFor(def, ppu, out);
  const double t = lifeOf(def, frame, 15);
  // The wave rises from nothing to 24 units by t 0.3 and then sinks slowly, to about 13.7 at the
  // final 0.9.
  const double h = 24 * (t < 0.3 ? t / 0.3 : 1 - 0.5 * (t - 0.3) / 0.7);
  // Opaque until t 0.7; since lifeOf stops at 0.9, the last frame still has a third of its
  // strength.
  const double fade = t < 0.7 ? 1.0 : (1 - t) / 0.3;
  Path wave;
  wave.moveTo({-22, 0}).quadTo({-8, -h * 0.5}, {8, -h}).quadTo({18, -h * 0.6}, {22, 0}).close();
  c.part(wave, material(withAlpha({214, 180, 110, 255}, fade)), 0.9 * fade, 2.2);
  Path crest;
  crest.moveTo({-10, -h * 0.35}).quadTo({2, -h * 0.85}, {14, -h * 0.55});
  c.stroke(crest, 1.4, withAlpha(kWhite, 0.8 * fade));
  // Adding the frame to the seed scatters the pebbles afresh each time, so they jitter along the
  // crest instead of following paths.
  ArtRandom r(seedOf(def.name) + static_cast<std::uint32_t>(frame));
  for (int i = 0; i < 4; ++i) {
    Path pebble;
    pebble.circle({r.range(-4, 20), -h - r.range(0, 8)}, r.range(1, 2));
    c.fill(pebble, withAlpha({120, 100, 80, 255}, fade));
  }
}

void paintArrow(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c = canvasFor(def, ppu, out);
  // Shrinks the shapes but not the line widths, which depend on ppu alone.
  c.scale(0.93, 0.93);  // tip and fletching clear of the picture's ends
  Path shaft;
  shaft.moveTo({-15, 0}).lineTo({12, 0});
  c.stroke(shaft, 2.4, c.outlineColor);
  c.stroke(shaft, 1.2, {168, 120, 70, 255});
  Path head;
  head.polygon({{11, -2.6}, {17.5, 0}, {11, 2.6}});
  c.part(head, material({200, 206, 216, 255}), 0.6, 0.6);
  const double flutter = (frame % 2) ? 0.4 : 0;
  Path feathers;
  // The last point lies in front of the rear corners and cuts the notch between the feathers; the
  // flutter spreads those corners on odd frames.
  feathers.polygon({{-16.5, -3.2 - flutter}, {-11, 0}, {-16.5, 3.2 + flutter}, {-14, 0}});
  c.part(feathers, material({220, 60, 50, 255}), 0.6, 0.6);
}

// The spinning coin: the face narrows and widens as it turns.
void paintCoin(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c = canvasFor(def, ppu, out);
  c.scale(0.8, 0.8);  // the rim's outline inside the picture
  c.translate(-0.5, 0);
  // The loop covers half a turn. As only the absolute width is used, the frame after the last
  // would match frame 0 and the spin has no seam. With 8 frames the half width is 7 at frame 0,
  // about 4.9 at 2 and the minimum of 1.4 at 4.
  const double turn = std::cos(std::numbers::pi * frame / def.frames);
  const double rx = std::max(1.4, 7.0 * std::fabs(turn));
  Path edge;
  // Shifted by 0.8 and wider by 0.6, the dark disc shows 1.4 units past the face on the right,
  // while its left side stays hidden under it. That gives the coin its thickness.
  edge.ellipse({0.8, 0}, rx + 0.6, 7.0);
  c.part(edge, material(kGoldDark), 0.9, 0.8);
  Path face;
  face.ellipse({0, 0}, rx, 7.0);
  c.part(face, material(kGold), 0, 1.6);
  // On a nearly edge-on face the ring would close up into a blot, so it is left out.
  if (rx > 2.5) {
    Path ring;
    ring.ellipse({0, 0}, rx * 0.62, 4.4);
    c.stroke(ring, 0.9, kGoldDark, true);
  }
}

void paintHeartPickup(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c = canvasFor(def, ppu, out);
  c.scale(0.8, 0.8);  // room for the beat's swell
  // One full sine wave over the frames lets the beat loop smoothly; the heart swells to about 7.8
  // at most.
  const double beat = 1 + 0.08 * std::sin(2 * std::numbers::pi * frame / def.frames);
  c.part(heartShape({0, 0.5}, 7.2 * beat), material({226, 40, 60, 255}), 0.9, 1.8);
  Path shine;
  shine.ellipse({-3.2, -2.6}, 1.6, 1.0, -30);
  c.fill(shine, withAlpha(kWhite, 0.85));
}

void paintPickupBurst(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c = canvasFor(def, ppu, out);
  const bool heart = def.name.find("health") != std::string_view::npos;
  const double t = lifeOf(def, frame, heart ? 8 : 9);
  drawBurst(c, {0, 0}, 18, t, kWhite, heart ? Rgba{255, 90, 110, 255} : kGold, 13u, 10);
  // Fixed seeds give the pieces the same directions on every frame, so only t moves them.
  ArtRandom r(heart ? 3u : 4u);
  for (int i = 0; i < 5; ++i) {
    const double a = r.range(0, 2 * std::numbers::pi), d = 16 * t;
    // Pieces fly out to about 14 units by the end, drifting up by as much as 3.6.
    const Vec p{d * std::cos(a), d * std::sin(a) - 4 * t};
    if (heart) {
      // The added 0.4 keeps a heart from shrinking to nothing while it still has some alpha left.
      c.fill(heartShape(p, 2.6 * (1 - t) + 0.4), withAlpha({240, 60, 90, 255}, 1 - t));
    } else {
      Path s;
      s.circle(p, 1.8 * (1 - t) + 0.3);
      c.fill(s, withAlpha(kFireCore, 1 - t));
    }
  }
}

}  // namespace hop::art
