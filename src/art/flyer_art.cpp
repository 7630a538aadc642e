// The flyer: a winged imp that hovers on beating bat wings and gathers a fireball between
// its claws before spitting the burst (the fireballs leave 35 above its origin).
#include <cmath>
#include <numbers>

#include "art/effects.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

constexpr Rgba kHide{150, 60, 110, 255};
constexpr Rgba kBelly{214, 120, 140, 255};
constexpr Rgba kWing{96, 40, 86, 255};
constexpr Rgba kFire{255, 140, 40, 255};

// One wing from the shoulder; `beat` runs -1 (down) to 1 (up).
void wing(Canvas& c, Vec shoulder, double beat, bool far) {
  const double lift = beat * 26;
  const Vec tip = shoulder + Vec{-30, -8 - lift};
  const Vec mid = shoulder + Vec{-20, -18 - lift * 0.7};
  Path w;
  w.moveTo(shoulder);
  w.quadTo(mid, tip);
  w.quadTo(shoulder + Vec{-24, 6 - lift * 0.3}, shoulder + Vec{-16, 4 - lift * 0.2});
  w.quadTo(shoulder + Vec{-10, 10}, shoulder + Vec{0, 6});
  w.close();
  c.part(w, material(far ? darker(kWing, 0.25) : kWing), 1.1, 2.0);
  Path bones;
  bones.moveTo(shoulder).quadTo(mid, tip);
  bones.moveTo(mid).lineTo(shoulder + Vec{-16, 4 - lift * 0.2});
  c.stroke(bones, 0.9, darker(kWing, 0.45));
}

void body(Canvas& c, double bob, double mouthOpen, double charge) {
  const Vec torso{0, -30 + bob};
  Path tail;
  tail.moveTo(torso + Vec{-6, 8}).quadTo(torso + Vec{-22, 22}, torso + Vec{-30, 12});
  c.stroke(tail, 3.4, c.outlineColor);
  c.stroke(tail, 1.8, kHide);
  Path tip;
  tip.polygon({torso + Vec{-33, 9}, torso + Vec{-27, 9}, torso + Vec{-30, 15}});
  c.part(tip, material(kHide), 0.8, 0.6);
  for (double side : {-1.0, 1.0}) {  // dangling legs with claws
    Path leg;
    leg.capsule(torso + Vec{side * 3, 8}, torso + Vec{side * 4 + 2, 20}, 3, 2.2);
    c.part(leg, material(side < 0 ? darker(kHide, 0.2) : kHide), 1.0, 1.0);
  }
  Path belly;
  belly.ellipse(torso, 11, 13, -12);
  c.part(belly, material(kHide), 1.1, 3);
  Path front;
  front.ellipse(torso + Vec{4, 2}, 6, 9, -12);
  c.part(front, material(kBelly), 0, 1.6);
  const Vec head = torso + Vec{6, -14};
  Path horns;
  horns.polygon({head + Vec{-5, -6}, head + Vec{-10, -15}, head + Vec{-1, -8}});
  horns.polygon({head + Vec{2, -8}, head + Vec{4, -17}, head + Vec{6, -7}});
  c.part(horns, material({236, 226, 200, 255}), 0.9, 0.6);
  Path skull;
  skull.circle(head, 8);
  c.part(skull, material(kHide), 1.1, 2.2);
  Path jaw;
  jaw.moveTo(head + Vec{2, 2}).lineTo(head + Vec{10, 1 + mouthOpen});
  jaw.lineTo(head + Vec{4, 5 + mouthOpen}).close();
  c.part(jaw, material(darker(kHide, 0.3)), 0.8, 0.6);
  Path eye;
  eye.ellipse(head + Vec{4, -2}, 1.6, 1.2);
  c.fill(eye, Rgba{255, 230, 80, 255});
  if (charge > 0) {  // the fireball swelling between the claws, at the muzzle
    const Vec ball = head + Vec{10, 5};
    Path glow;
    glow.circle(ball, 3 + 7 * charge);
    c.fill(glow, withAlpha(kFire, 0.35 * charge));
    Path core;
    core.circle(ball, 1 + 3.5 * charge);
    c.fill(core, withAlpha({255, 240, 150, 255}, 0.6 + 0.4 * charge));
  }
  for (double side : {-1.0, 1.0}) {  // arms reaching forward
    Path arm;
    arm.capsule(torso + Vec{2, -4}, head + Vec{8 + side, 9 + side * 2}, 2.6, 2.0);
    c.part(arm, material(side < 0 ? darker(kHide, 0.2) : kHide), 1.0, 1.0);
  }
}

}  // namespace

void paintFlyer(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const bool attack = def.name == "spr_flyerAttack";
  // Hovering beats once per loop; charging, the wings beat slower and the fire grows until
  // the burst at 29 to 30, then dies away.
  const double beats = attack ? 5 : 1;
  const double phase = 2 * std::numbers::pi * beats * frame / def.frames;
  const double beat = std::sin(phase);
  const double bob = -2.5 * beat;
  double charge = 0, mouth = 0;
  if (attack) {
    charge = frame <= 29 ? frame / 29.0 : std::max(0.0, 1 - (frame - 30) / 4.0);
    mouth = frame >= 27 && frame <= 34 ? 4 : 0;
  }
  const Vec shoulder{-2, -38 + bob};
  wing(c, shoulder + Vec{-3, -2}, std::sin(phase + 0.4), true);
  body(c, bob, mouth, charge);
  wing(c, shoulder, beat, false);
  if (attack && frame >= 29 && frame <= 31) {
    drawBurst(c, {26, -35 + bob}, 16, (frame - 29) / 3.0, {255, 250, 200, 255}, kFire, 5u, 8);
  }
}

}  // namespace hop::art
