/*
 * Computes the pose of a Spartan for any moment of an animation, as joint angles with a weapon
 * angle, cape and glow. spartanPose picks one function per animation; nearly all of them place a
 * few key poses on a timeline and let sample blend between them, while the run and the super
 * charge are worked out from sines. The key poses are edited copies of one guard stance, so
 * changing the guard shifts every animation that does not override the field. Frames may be
 * fractional, because slash trails ask for moments between frames. The foot soldiers borrow hold,
 * run, jump and fall as well.
 */
#include "art/spartan_poses.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace hop::art {

namespace {

// The guard: sword up and forward, shield across the chest, feet apart.
constexpr Pose kGuard{.lean = 4,
                      .head = -4,
                      .nearShoulder = 18,
                      .nearElbow = 75,
                      .farShoulder = 38,
                      .farElbow = 52,
                      .nearHip = 16,
                      .nearKnee = -14,
                      .farHip = -14,
                      .farKnee = -8,
                      .weapon = 128,
                      .cape = 0.1};

// Works on a copy and sets only the lean, near arm and weapon. Together with legs it can be nested
// to build a stance from the guard without touching the head, far arm or cape.
Pose with(Pose p, double lean, double nearShoulder, double nearElbow, double weapon) {
  p.lean = lean;
  p.nearShoulder = nearShoulder;
  p.nearElbow = nearElbow;
  p.weapon = weapon;
  return p;
}

// The lower half of the pair: hips and knees only, near leg first.
Pose legs(Pose p, double nearHip, double nearKnee, double farHip, double farKnee) {
  p.nearHip = nearHip;
  p.nearKnee = nearKnee;
  p.farHip = farHip;
  p.farKnee = farKnee;
  return p;
}

PoseSample hold(double f, int n) {
  Pose in = kGuard;
  in.lean = 6, in.nearShoulder = 21, in.nearElbow = 71, in.weapon = 123, in.cape = 0.2;
  in.nearKnee = -19, in.farKnee = -12, in.farElbow = 56;
  // Two keys are enough for a breathing loop: out to the second pose at the halfway point and,
  // sampled as a loop, back to the first. jump and fall work the same way.
  const std::array keys{Key{0, kGuard}, Key{n * 0.5, in}};
  return {sample(keys, f, n, true)};
}

PoseSample run(double f, int n) {
  // Two strides per loop; the near foot lands at 18 of 80, the far one at 58.
  const double psi = 2 * std::numbers::pi * (f - n * 18.0 / 80.0) / n;
  const auto leg = [](double ph, double& hip, double& knee) {
    hip = 34 * std::cos(ph);
    // The knee folds mainly in the half of the cycle where the sine is negative, while the leg
    // swings forward. It is at -12 on landing, -17 a quarter turn later, -22 at half and -75 at
    // three quarters.
    knee = -12 - 58 * std::max(0.0, -std::sin(ph)) - 10 * (1 - std::cos(ph)) * 0.5;
  };
  Pose p = kGuard;
  leg(psi, p.nearHip, p.nearKnee);
  leg(psi + std::numbers::pi, p.farHip, p.farKnee);
  // Twice the phase gives two nods per loop, one for each landing.
  p.lean = 13 + 2 * std::cos(2 * psi);
  p.head = -9;
  // The near arm swings against the near leg: on landing the hip is at 34 and the shoulder at its
  // lowest, 14, while the far shoulder is at its highest, 50.
  p.nearShoulder = 28 - 14 * std::cos(psi);
  p.nearElbow = 62;
  p.weapon = 118 - 8 * std::cos(psi);
  p.farShoulder = 42 + 8 * std::cos(psi);
  p.cape = 0.75 + 0.15 * std::sin(2 * psi);
  return {p};
}

PoseSample jump(double f, int n) {
  // The legs tuck unevenly, near knee at -78 and far at -46; the second key only lifts the cape
  // and tightens the near knee to -84, so the leap keeps its shape however long it lasts.
  Pose a = legs(with(kGuard, 6, 60, 40, 150), 48, -78, -6, -46);
  a.farShoulder = 60, a.cape = 0.55, a.head = -8;
  Pose b = a;
  b.cape = 0.7, b.nearKnee = -84;
  const std::array keys{Key{0, a}, Key{n * 0.5, b}};
  return {sample(keys, f, n, true)};
}

PoseSample fall(double f, int n) {
  // The near arm is raised to 95 and then 100. For the heavy, paintFighter cuts this back to 50.
  Pose a = legs(with(kGuard, 2, 95, 25, 120), 24, -26, -18, -34);
  a.farShoulder = 70, a.farElbow = 30, a.cape = -0.15, a.head = 4;
  Pose b = a;
  b.cape = -0.3, b.nearShoulder = 100;
  const std::array keys{Key{0, a}, Key{n * 0.5, b}};
  return {sample(keys, f, n, true)};
}

// An overhead cut: the blade crosses the front in frames 2 to 6.
PoseSample attTop(double f, int n) {
  // The legs settle into the lunge by frame 2 and stay there until 16, so the cut itself comes
  // from the lean, arm and weapon: 228, 162, 100, 46, 8. The return to guard ends at n - 1, so n
  // must be above 17 for the keys to stay in order.
  const Pose lunge = legs(kGuard, 36, -34, -32, -6);
  const std::array keys{
      Key{0, with(legs(kGuard, 22, -20, -22, -8), -4, 172, 28, 228)},
      Key{2, with(lunge, 4, 142, 10, 162)},
      Key{4, with(lunge, 12, 96, 0, 100)},
      Key{6, with(lunge, 16, 56, 4, 46)},
      Key{9, with(lunge, 15, 22, 10, 8)},
      Key{16, with(lunge, 12, 26, 30, 34)},
      Key{static_cast<double>(n - 1), kGuard},
  };
  // The trail starts a frame before the blade reaches the front and ends two frames after it has
  // passed.
  const bool striking = f >= 1 && f <= 8;
  return {sample(keys, f, n, false), true, striking ? 2.2 : 0};
}

// A rising cut from low behind to high in front, crossing the front in frames 2 to 6.
PoseSample attBottom(double f, int n) {
  const Pose lunge = legs(kGuard, 34, -30, -30, -8);
  // The weapon angle climbs through the keys from -40 to 186, the opposite way to attTop. As
  // there, n must be above 17.
  const std::array keys{
      Key{0, with(legs(kGuard, 26, -40, -24, -20), 12, -38, 18, -40)},
      Key{2, with(lunge, 10, 8, 10, 28)},
      Key{4, with(lunge, 4, 70, 6, 96)},
      Key{6, with(lunge, -2, 120, 10, 150)},
      Key{9, with(lunge, -6, 150, 18, 186)},
      Key{16, with(lunge, -2, 124, 40, 170)},
      Key{static_cast<double>(n - 1), kGuard},
  };
  const bool striking = f >= 1 && f <= 8;
  return {sample(keys, f, n, false), true, striking ? 2.2 : 0};
}

// Crouched low with the blade drawn back, trembling with gathered power.
Pose chargePose() {
  // Used by both superCharge and superSwipe, so the body is in the same crouch when one follows
  // the other.
  Pose p = legs(with(kGuard, 20, -62, 34, -78), 44, -66, -38, -24);
  p.farShoulder = 64, p.farElbow = 26, p.head = -14, p.cape = 0.35, p.glow = 0.7;
  return p;
}

PoseSample superCharge(double f, int n) {
  Pose p = chargePose();
  // One full pulse over n frames: the glow moves between 0.3 and 1 and the cape between 0.25 and
  // 0.45.
  const double beat = std::sin(2 * std::numbers::pi * f / n);
  p.glow = 0.65 + 0.35 * beat;
  // The tremble flips on every whole frame, so it is quick and does not depend on n.
  p.hipX = (static_cast<int>(f) % 2 == 0) ? 0.35 : -0.35;
  p.cape = 0.35 + 0.1 * beat;
  return {p};
}

// The super swipe: coiled until 10, the blade sweeps up through the launch at 12 and is held
// overhead from 15 while he rises.
PoseSample superSwipe(double f, int n) {
  Pose coiled = chargePose();
  coiled.glow = 1;
  // Each stage is a copy of the one before, so the crouch's far arm and head carry through to the
  // launch; the glow does not, going from 1 to 0.6 to 0.3.
  Pose sweep = legs(with(coiled, 10, 24, 8, 40), 20, -20, -24, -14);
  Pose launch = legs(with(coiled, -4, 104, 4, 122), 8, -6, -12, -10);
  launch.glow = 0.6;
  Pose high = legs(with(launch, -8, 168, 8, 182), 30, -64, -6, -18);
  high.glow = 0.3, high.cape = -0.2, high.head = -6;
  // The same pose at 0 and 9 holds him still before the sweep, and the same pose at 15 and n - 1
  // holds the blade overhead. That needs n above 16.
  const std::array keys{Key{0, coiled},    Key{9, coiled}, Key{11, sweep},
                        Key{12.5, launch}, Key{15, high},  Key{static_cast<double>(n - 1), high}};
  const bool striking = f >= 10 && f <= 16;
  return {sample(keys, f, n, false), true, striking ? 3.5 : 0};
}

PoseSample superAirHold(double f, int n) {
  Pose p = legs(with(kGuard, 34, -24, 4, 2), 62, -92, 30, -76);
  p.farShoulder = 40, p.farElbow = 10, p.shield = 20, p.cape = 1.1, p.head = -22;
  // The only pose here that sets hipY, and the only one that passes false for grounded below.
  p.hipY = -24;
  Pose b = p;
  b.cape = 1.0, b.weapon = -2, b.nearShoulder = -22;
  const std::array keys{Key{0, p}, Key{n * 0.5, b}};
  PoseSample s{sample(keys, f, n, true), false, 0};
  return s;
}

PoseSample superAir(double f, int n) {
  Pose slam = legs(with(kGuard, 30, 44, 2, 14), 64, -104, -24, -74);
  slam.farShoulder = 70, slam.farElbow = 20, slam.head = -18, slam.cape = 0.9, slam.glow = 1;
  // Differs from the slam only in cape and glow, so he stays down for the first 8 frames while the
  // light fades from 1 to 0.2. He then rises by 17 and is back on guard at n - 2, which needs n
  // above 19.
  Pose crouch = slam;
  crouch.cape = 0.2, crouch.glow = 0.2;
  Pose rise = legs(with(kGuard, 14, 30, 40, 70), 32, -44, -22, -18);
  const std::array keys{Key{0, slam}, Key{8, crouch}, Key{17, rise},
                        Key{static_cast<double>(n - 2), kGuard}};
  return {sample(keys, f, n, false)};
}

// The menu's Spartan slowly raises his sword to the sky (played forwards and back).
PoseSample menu(double f, int n) {
  Pose rest = legs(with(kGuard, 2, 10, 40, 70), 10, -6, -10, -4);
  rest.cape = 0.5, rest.head = -2, rest.farShoulder = 20, rest.farElbow = 30;
  Pose raised = legs(with(rest, -4, 170, 4, 178), 14, -8, -14, -4);
  raised.cape = 0.8, raised.head = -12;
  // The ends are two frames in from each side, which leaves a rest at the bottom and top; n must
  // be above 4 to keep the keys in order.
  const std::array keys{Key{2, rest}, Key{n - 2.0, raised}};
  return {sample(keys, f, n, false)};
}

}  // namespace

PoseSample spartanPose(SpartanPose kind, double f, int n) {
  // run and superCharge divide by n, so a frame count of zero or less is treated as one.
  n = std::max(n, 1);
  switch (kind) {
    case SpartanPose::hold:
      return hold(f, n);
    case SpartanPose::run:
      return run(f, n);
    case SpartanPose::jump:
      return jump(f, n);
    case SpartanPose::fall:
      return fall(f, n);
    case SpartanPose::attTop:
      return attTop(f, n);
    case SpartanPose::attBottom:
      return attBottom(f, n);
    case SpartanPose::superCharge:
      return superCharge(f, n);
    case SpartanPose::superSwipe:
      return superSwipe(f, n);
    case SpartanPose::superAirHold:
      return superAirHold(f, n);
    case SpartanPose::superAir:
      return superAir(f, n);
    case SpartanPose::menu:
      return menu(f, n);
  }
  // Reached only by a value outside the enum, which then stands on guard.
  return hold(f, n);
}

// Compares the whole suffix, so SuperAir and SuperAirHold cannot be confused whatever their order.
// An unknown suffix also returns hold, so a caller that must tell the two apart has to pass ok;
// null is accepted if it does not care.
SpartanPose spartanPoseFromSuffix(std::string_view suffix, bool* ok) {
  constexpr std::array<std::pair<std::string_view, SpartanPose>, 10> kNames{{
      {"Hold", SpartanPose::hold},
      {"Run", SpartanPose::run},
      {"Jump", SpartanPose::jump},
      {"Fall", SpartanPose::fall},
      {"AttTop", SpartanPose::attTop},
      {"AttBottom", SpartanPose::attBottom},
      {"SuperCharge", SpartanPose::superCharge},
      {"SuperSwipe", SpartanPose::superSwipe},
      {"SuperAirHold", SpartanPose::superAirHold},
      {"SuperAir", SpartanPose::superAir},
  }};
  for (const auto& [name, kind] : kNames) {
    if (name == suffix) {
      if (ok) *ok = true;
      return kind;
    }
  }
  if (ok) *ok = false;
  return SpartanPose::hold;
}

}  // namespace hop::art
