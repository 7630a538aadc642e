/*
 * Paints the see-through effects laid around fighters and blows: glows, speed lines, ground
 * impacts, slash trails and bursts, along with the random source and shapes they share. No drawing
 * function keeps state between calls; each works from a frame number or a progress value. Scatter
 * comes from a generator seeded inside the call, so redrawing a frame gives the same picture.
 * Later shapes cover earlier ones, so wide faint layers go down before narrow bright ones, and
 * several effects ask the canvas for its floor or edge limits before placing a shape.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "art/effects.hpp"

namespace hop::art {

namespace {

constexpr Rgba kGlowCore{255, 244, 170, 255};
constexpr Rgba kGlowEdge{255, 186, 60, 255};

// Degrees, with y growing downward: 90 points down the screen, and rising angles turn clockwise.
Vec polar(Vec c, double r, double deg) {
  const double a = deg * std::numbers::pi / 180.0;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// A four-pointed sparkle.
void sparkle(Canvas& c, Vec p, double r, Rgba color) {
  Path s;
  s.polygon({{p.x, p.y - r},
             {p.x + r * 0.25, p.y - r * 0.25},
             {p.x + r, p.y},
             {p.x + r * 0.25, p.y + r * 0.25},
             {p.x, p.y + r},
             {p.x - r * 0.25, p.y + r * 0.25},
             {p.x - r, p.y},
             {p.x - r * 0.25, p.y - r * 0.25}});
  c.fill(s, color);
}

}  // namespace

// A xorshift step; a state of zero would stay zero for good. Dropping the low 8 bits leaves 24,
// and dividing by 2^24 gives a value from 0 up to but not including 1.
double ArtRandom::next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return (s_ >> 8) / 16777216.0;
}

// FNV-1a over the bytes. The cast stops characters above 127 from being sign-extended, which would
// make the hash depend on whether char is signed.
std::uint32_t seedOf(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char ch : name) h = (h ^ static_cast<std::uint8_t>(ch)) * 16777619u;
  return h;
}

void drawPowerGlow(Canvas& c, const Skeleton& k, double strength, int frame) {
  const Vec centre = (k.hip + k.neck) * 0.5;
  const double s = std::clamp(strength, 0.0, 1.0);
  // Largest ring first, so the smaller, stronger ones build up on top: at full strength the alphas
  // are 0.16, 0.32 and 0.48 going inward.
  for (int ring = 3; ring >= 1; --ring) {
    Path aura;
    aura.ellipse(centre + Vec{0, -2}, 14 + ring * 6.0 + 2 * s,
                 c.floorRadius(24 + ring * 6.0 + 2 * s, centre.y - 2));
    c.fill(aura, withAlpha(mix(kGlowCore, kGlowEdge, ring / 3.0), s * 0.16 * (4 - ring)));
  }
  // Seeding from the frame scatters the sparkles anew on every frame. Reordering the draws below
  // would change every picture.
  ArtRandom r(static_cast<std::uint32_t>(frame) * 7919u + 17u);
  for (int i = 0; i < 7; ++i) {
    const double ang = r.range(0, 360), dist = r.range(14, 30);
    Vec p = polar(centre, dist, ang) + Vec{0, -r.range(0, 8)};
    const double size = r.range(1.4, 3.0) * (0.5 + s);
    // Lifts a low sparkle so its bottom point stays half a unit above the canvas's limit.
    p.y = std::min(p.y, c.roomBelow() - size - 0.5);
    sparkle(c, p, size, withAlpha(kGlowCore, 0.5 + 0.5 * s));
  }
}

void drawBladeGlow(Canvas& c, const Look& look, const Skeleton& k, const Pose& pose,
                   const Body& body) {
  const Vec tip = weaponTip(look, k.nearHand, pose.weapon, body.scale);
  Path blade;
  // Starts 15 percent along the weapon, leaving the grip unlit.
  blade.moveTo(k.nearHand + (tip - k.nearHand) * 0.15).lineTo(tip);
  c.stroke(blade, 4.2, withAlpha(kGlowEdge, 0.35 * pose.glow));
  c.stroke(blade, 1.6, withAlpha(kGlowCore, 0.8 * pose.glow));
  sparkle(c, tip, 4.5 * pose.glow, withAlpha({255, 255, 255, 255}, pose.glow));
}

void drawDiveLines(Canvas& c, int frame) {
  ArtRandom r(static_cast<std::uint32_t>(frame) * 104729u + 3u);
  for (int i = 0; i < 7; ++i) {
    // Lines start 60 to 86 above the origin and are 16 to 30 long, so their lower ends lie between
    // 70 and 30 above it.
    const double x = r.range(-22, 22), top = r.range(-86, -60), len = r.range(16, 30);
    Path line;
    line.moveTo({x, top}).lineTo({x, top + len});
    c.stroke(line, r.range(0.8, 1.8), withAlpha({255, 255, 255, 255}, r.range(0.35, 0.75)));
  }
}

void drawSlamBurst(Canvas& c, int frame, int frames) {
  // The burst fills the first 45 percent of the animation: with 20 frames, frame 3 gives a third
  // and frame 9 ends it. The floor of 1 guards against a tiny or zero frame count.
  const double t = std::clamp(frame / std::max(1.0, frames * 0.45), 0.0, 1.0);
  if (t >= 1) return;
  const double fade = 1 - t;
  Path ring;
  // The width passed here must match the stroke width below, since the outline reaches beyond the
  // radius by part of it.
  ring.ellipse({16, 0}, 14 + 60 * t, c.floorRadius(4 + 9 * t, 0, 3.2 * fade + 0.6));
  c.stroke(ring, 3.2 * fade + 0.6, withAlpha(kGlowEdge, 0.85 * fade), true);
  Path inner;
  inner.ellipse({16, 0}, 8 + 40 * t, c.floorRadius(2.5 + 6 * t, 0));
  c.fill(inner, withAlpha(kGlowCore, 0.45 * fade));
  // A fixed seed gives each stone the same direction on every frame, so it follows one arc instead
  // of jumping about.
  ArtRandom r(911);
  for (int i = 0; i < 9; ++i) {  // stones thrown up by the blow
    const double vx = r.range(-1, 1), vy = r.range(0.6, 1.0);
    const double size = r.range(1.2, 2.4) * (0.4 + fade);
    // Upward speed against a growing fall: at vy 0.6 the height is -26.4t + 30t², which ends 3.6
    // below the origin, so the stone is held above the canvas's lower limit.
    const Vec p{16 + vx * 56 * t, std::min(-vy * 44 * t + 30 * t * t, c.roomBelow() - size - 1)};
    Path stone;
    stone.circle(p, size);
    c.part(stone, material({150, 122, 94, 255}), 0.6, 0.6);
  }
  if (frame <= 3) {
    Path flash;
    flash.moveTo({22, -70}).lineTo({26, 2}).lineTo({18, 2}).close();
    c.fill(flash, withAlpha({255, 255, 255, 255}, 0.7 - frame * 0.2));
  }
}

void drawSlashTrail(Canvas& c, const Look& look, const Body& body, double frame, double reach,
                    bool super, const PoseAt& at) {
  constexpr int kSteps = 10;
  std::vector<Vec> outer, inner;
  for (int i = 0; i <= kSteps; ++i) {
    // Samples the swing at 11 moments, oldest first: frame 8 with reach 3 runs 5, 5.3 and so on to
    // 8. `at` must therefore accept fractional frames, and negative ones when `reach` exceeds
    // `frame`.
    const double f = frame - reach + reach * i / kSteps;
    const auto [k, angle] = at(f);
    const Vec tip = weaponTip(look, k.nearHand, angle, body.scale);
    const double taper = static_cast<double>(i) / kSteps;  // thin at the old end
    // The cut flies out past the blade at its newest end: it shows the swing's reach.
    const double reachOut = std::min(0.85, 18.0 / std::max(1.0, look.weaponLength));
    const double core = super ? 1.3 : 0.9;  // half the bright edge's width
    outer.push_back(c.keepInside(k.nearHand + (tip - k.nearHand) * (1.0 + reachOut * taper), core));
    inner.push_back(c.keepInside(k.nearHand + (tip - k.nearHand) * (0.95 - 0.3 * taper), core));
  }
  Path band;
  band.moveTo(outer.front());
  for (std::size_t i = 1; i < outer.size(); ++i) band.lineTo(outer[i]);
  // The inner edge is walked backwards so the outline closes into a band instead of crossing
  // itself.
  for (std::size_t i = inner.size(); i-- > 0;) band.lineTo(inner[i]);
  band.close();
  const Rgba edge = super ? Rgba{255, 206, 90, 255} : Rgba{200, 230, 255, 255};
  c.fill(band, withAlpha(edge, 0.55));
  Path core;
  core.moveTo(outer.front());
  for (std::size_t i = 1; i < outer.size(); ++i) core.lineTo(outer[i]);
  c.stroke(core, super ? 2.6 : 1.8, withAlpha({255, 255, 255, 255}, 0.9));
}

// Two mirrored curves run from the bottom point up to the notch and back down; `c` is near the
// middle, not at a corner.
Path heartShape(Vec c, double r) {
  Path p;
  p.moveTo({c.x, c.y + r * 0.95});
  p.cubicTo({c.x - r * 1.4, c.y + r * 0.1}, {c.x - r * 1.1, c.y - r * 1.05}, {c.x, c.y - r * 0.45});
  p.cubicTo({c.x + r * 1.1, c.y - r * 1.05}, {c.x + r * 1.4, c.y + r * 0.1}, {c.x, c.y + r * 0.95});
  p.close();
  return p;
}

// Callers pass the same seed for every frame of one burst, so each ray keeps its angle and
// proportions while `t` moves it outward and fades it.
void drawBurst(Canvas& c, Vec centre, double radius, double t, Rgba core, Rgba ray,
               std::uint32_t seed, int rays) {
  t = std::clamp(t, 0.0, 1.0);
  const double fade = 1 - t;
  ArtRandom r(seed);
  for (int i = 0; i < rays; ++i) {
    const double ang = 360.0 * i / rays + r.range(-12, 12);
    // The square root makes rays shoot out early and settle: the growth factor is 0.35 at the
    // start, 0.675 at t = 0.25 and 1 at the end.
    const double len = radius * r.range(0.6, 1.0) * (0.35 + 0.65 * std::sqrt(t));
    const double start = radius * 0.25 * t;
    const double w = r.range(0.18, 0.3) * radius * fade;
    const Vec a = polar(centre, start, ang), b = polar(centre, start + len, ang);
    // Half the ray's width at right angles to it, making a triangle with its base near the centre
    // and its point outward.
    const Vec side = polar({0, 0}, w * 0.5, ang + 90);
    Path p;
    p.polygon({a + side, b, a - side});
    c.fill(p, withAlpha(ray, 0.95 * fade));
  }
  Path disc;
  disc.circle(centre, radius * (0.22 + 0.25 * t) * (0.3 + fade));
  c.fill(disc, withAlpha(core, fade));
  Path ring;
  ring.circle(centre, radius * (0.3 + 0.6 * t));
  c.stroke(ring, radius * 0.08 * fade + 0.2, withAlpha(ray, 0.7 * fade), true);
}

}  // namespace hop::art
