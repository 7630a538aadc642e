// How the effects look: tints of struck figures, the glint, remnants, sparkles, the white.
#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "game/effects/effects.hpp"
#include "game/game.hpp"

namespace hop::game {

namespace {

constexpr platform::Color kWhite{255, 255, 255};
constexpr platform::Color kFlashTint{255, 96, 72};
constexpr platform::Color kPuffLight{236, 230, 220};
constexpr platform::Color kPuffShade{150, 140, 132};

// Rounds and limits to 0 to 255 before narrowing, so a value that runs over saturates instead of
// wrapping round.
std::uint8_t channel(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Multiplies channel by channel on a scale where 255 is one: white leaves a colour as it is, and
// 200 under a 96 of the flash tint gives 75.
platform::Color times(platform::Color a, platform::Color b) {
  return {channel(a.r * b.r / 255.0), channel(a.g * b.g / 255.0), channel(a.b * b.b / 255.0)};
}

// Red at the blow, back to his own colours over the tint's life.
platform::Color hurtTint(int age) {
  const double left = 1 - static_cast<double>(age) / kHurtLife;
  // Green and blue are 60 at age 0, 158 at age 4 and 231 at age 7, the tint's last frame, so
  // little of a jump is left when it ends.
  const double gb = 255 - 195 * left;
  return {255, channel(gb), channel(gb)};
}

void drawGlint(engine::Draw& d, const engine::Entity& e, int age) {
  // Over its chest: an attack pose's box reaches far forward, so only its height is used.
  engine::Rect box;
  const double gx = e.x + (e.facingLeft ? -4 : 4);
  double gy = e.y - 40;
  if (e.world().boxOf(e, box)) gy = box.top + (box.bottom - box.top) * 0.4;
  // Flares up at once and closes over its life.
  const double left = 1 - static_cast<double>(age) / kGlintLife;
  drawStar(d, gx, gy, 6 + 11 * left, 0.8 + 1.0 * left, kWhite, 0.6 + 0.4 * left);
  drawStar(d, gx, gy, 2.5 + 3 * left, 1.8, {255, 246, 200}, 1);
}

void drawPuff(engine::Draw& d, double x, double y, double r, double alpha) {
  if (!(r > 0.5)) return;
  // The shade goes first and 1.5 lower, so the light disc covers all but a rim along the bottom.
  d.roundRect(x - r, y - r + 1.5, x + r, y + r + 1.5, r, kPuffShade, alpha * 0.6);
  d.roundRect(x - r, y - r, x + r, y + r, r, kPuffLight, alpha);
}

// Its last pose tips over backwards, sinks and fades, while puffs billow out and thin away.
void drawRemnant(engine::Draw& d, const Remnant& rem, int age) {
  // Stays below 1: ageOf gives no age at the full life, so a soldier's last frame is 13 of 14,
  // about 0.93.
  const double t = static_cast<double>(age) / remnantLife(rem.size);
  platform::SpriteDraw pose = rem.pose;
  const double tip = (rem.size == RemnantSize::boss ? 12 : 28) * t;
  pose.rotation += pose.flip ? -tip : tip;
  pose.y += 10 * t * t;
  pose.alpha = std::min(pose.alpha, 1.0) * (1 - t);
  pose.blend = times(pose.blend, {210, 205, 200});
  d.sprite(pose);
  // Full size comes at t = 1 / 2.2, about 0.45 of the life; after that the puffs just drift, rise
  // and thin out.
  const double grow = std::sqrt(std::min(1.0, t * 2.2));
  for (const Puff& p : rem.puffs) {
    const double px = rem.centreX + p.dx + p.driftX * t;
    const double py = rem.centreY + p.dy - 8 * t;
    drawPuff(d, px, py, p.size * (0.35 + 0.65 * grow), 0.85 * (1 - t * t));
  }
}

void drawSparkle(engine::Draw& d, const Sparkle& s, int age) {
  const double t = static_cast<double>(age) / kSparkleLife;
  // Half a sine wave: the arm is 2 at age 0, 10 at age 6, and shrinks again after.
  const double arm = 2 + 8 * std::sin(3.14159265358979 * t);
  drawStar(d, s.x, s.y, arm, 1.1, s.color, 1 - 0.5 * t);
  drawStar(d, s.x, s.y, arm * 0.45, 1.1, kWhite, 1 - 0.5 * t);
}

}  // namespace

void drawStar(engine::Draw& d, double x, double y, double arm, double thin, platform::Color c,
              double alpha) {
  d.rect(x - arm, y - thin, x + arm, y + thin, c, alpha);
  d.rect(x - thin, y - arm, x + thin, y + arm, c, alpha);
}

void drawFigure(engine::Draw& d, const engine::Entity& e) {
  if (e.sprite == art::kNoSprite) return;
  platform::SpriteDraw pic = e.picture();
  engine::World& w = e.world();
  const std::optional<StrikeMark> s =
      w.hasContext() ? state(w).effects.strikeOn(e.id(), w.frame()) : std::nullopt;
  if (s && s->look == StrikeLook::flash) pic.blend = times(pic.blend, kFlashTint);
  if (s && s->look == StrikeLook::hurt) {
    // Dereferencing the age relies on strikeOn returning live marks alone, judged by the same
    // frame and life.
    pic.blend = times(pic.blend, hurtTint(*ageOf(s->at, w.frame(), kHurtLife)));
  }
  d.sprite(pic);
}

void drawWorldEffects(engine::Draw& d, engine::World& world) {
  if (!world.hasContext()) return;
  Effects& fx = state(world).effects;
  const std::uint64_t now = world.frame();
  // Must come before the loops: dropping marks inside them would upset the vectors being walked.
  fx.forget(now);
  for (const Remnant& r : fx.remnants()) {
    if (auto age = ageOf(r.at, now, remnantLife(r.size))) drawRemnant(d, r, *age);
  }
  for (const StrikeMark& s : fx.strikes()) {
    const engine::Entity* e = world.get(s.who);
    // A glint is placed by the struck entity's present position, so it ends early when that entity
    // is gone or inactive; remnants and sparkles carry their own.
    if (s.look != StrikeLook::glint || e == nullptr || !e->active()) continue;
    if (auto age = ageOf(s.at, now, kGlintLife)) drawGlint(d, *e, *age);
  }
  for (const Sparkle& s : fx.sparkles()) {
    if (auto age = ageOf(s.at, now, kSparkleLife)) drawSparkle(d, s, *age);
  }
}

void drawScreenFlash(engine::Draw& d, engine::World& world, double width, double height) {
  if (!world.hasContext()) return;
  const double a = state(world).effects.screenFlashAt(world.frame());
  if (a > 0) d.rect(0, 0, width, height, kWhite, a);
}

// Counts frames k from the first drawn value, rounding away drift in the fading: 0.95 is k 0 and
// gives 0.95, 0.90 is k 1 and gives 0.55, 0.80 is k 3 and gives 0.80. The smaller of value and
// shape wins; they meet at 0.5 at k 9, and from there the shape leads down to 0 at k 15.
double coinFlashOpacity(double counterAlpha) {
  if (!(counterAlpha > 0)) return 0;
  // The counter's value loses 0.05 a frame from 1, and is first drawn at 0.95.
  const long k = std::max(0L, std::lround((1 - counterAlpha) / 0.05) - 1);
  double shape = 0;
  if (k == 0) {
    shape = 1;
  } else if (k < 3) {
    shape = 0.55;
  } else if (k < 15) {
    shape = 1 - static_cast<double>(k - 3) / 12;
  }
  return std::min(counterAlpha, shape);
}

}  // namespace hop::game
