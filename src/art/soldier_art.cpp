// Foot soldiers: the sword soldier, the healer and the heavy, on the Spartan's rig.
#include <array>
#include <cmath>

#include "art/effects.hpp"
#include "art/figures.hpp"
#include "art/gear.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

// Base look for the other two as well: healer() and brute() start from a copy, so a field changed
// here reaches them unless they set it themselves.
Look swordsman() {
  Look l;
  l.skin = {206, 150, 108, 255};
  l.legs = {124, 52, 48, 255};
  l.armour = {58, 78, 152, 255};
  l.tunic = {214, 170, 60, 255};
  l.trim = {120, 84, 30, 255};
  l.crest = {236, 228, 206, 255};
  l.boots = {60, 40, 34, 255};
  l.shieldFace = {196, 156, 92, 255};
  l.emblem = {58, 78, 152, 255};
  l.capeOn = false;
  l.greaves = false;
  l.bareArms = false;
  l.head = headTurban;
  l.weapon = weaponScimitar;
  l.weaponLength = 17;
  l.shield = shieldWicker;
  l.shieldSize = 0.9;
  return l;
}

// The healer carries a big heart out in front of him (in the shield hand).
void heldHeart(Canvas& c, const Look& look, double) {
  // The heart takes its colour from look.emblem, which healer() sets to red; the shine goes on
  // afterwards so that it lies on top.
  c.part(heartShape({4.5, -2.5}, 6.2), material(look.emblem), look.outline, 1.6);
  Path shine;
  shine.ellipse({1.8, -5.2}, 1.5, 0.9, -30);
  c.fill(shine, Rgba{255, 255, 255, 220});
}

Look healer() {
  Look l = swordsman();
  l.armour = {238, 238, 230, 255};
  l.tunic = {238, 238, 230, 255};
  l.legs = {238, 238, 230, 255};
  l.crest = {72, 164, 96, 255};
  l.emblem = {212, 40, 48, 255};
  l.robe = 15;
  l.head = headHealer;
  // With no weapon, paintPosed returns before it draws a slash trail, whatever the pose asks for.
  l.weapon = nullptr;
  l.shield = heldHeart;
  l.torsoMark = markSash;
  return l;
}

Look brute() {
  Look l = swordsman();
  l.skin = {196, 136, 98, 255};
  l.legs = {92, 70, 56, 255};
  l.armour = {98, 104, 116, 255};
  l.tunic = {122, 64, 42, 255};
  l.metal = {140, 146, 158, 255};
  l.wood = {110, 72, 42, 255};
  l.bareArms = true;
  l.head = headBrute;
  l.weapon = weaponHammer;
  l.weaponLength = 22;
  // paintFighter adds this to the weapon angle in every animation but the blow: the first Hold
  // frame's 128 becomes 168, nearly upright.
  l.restRaise = 40;
  l.shield = nullptr;
  l.torsoMark = markMail;
  l.outline = 1.15;
  return l;
}

// A bulkier build for the same poses; fields not set here keep Body's defaults.
Body bruteBody() {
  Body b;
  b.scale = 1.16;
  b.legR = 4.9;
  b.armR = 4.3;
  b.torso = 17.5;
  return b;
}

// The healer's arms: one swinging free, the other holding the heart out.
Pose armsDown(Pose p, double swing) {
  // Replaces all four arm angles of the pose, so the legs and lean still come from the animation.
  // The far arm moves against the near one and much less: a swing of 18 puts the near shoulder at
  // 26 and the far one at 42.6.
  p.nearShoulder = 8 + swing, p.nearElbow = 24, p.farShoulder = 48 - 0.3 * swing, p.farElbow = 46;
  return p;
}

// Changes the lean, the near arm and the weapon only; the legs, head and far arm stay as in the
// pose passed in.
Pose arm(Pose p, double lean, double shoulder, double elbow, double weapon) {
  p.lean = lean, p.nearShoulder = shoulder, p.nearElbow = elbow, p.weapon = weapon;
  return p;
}

// The scimitar swing: raised by 4, across the front at 6, down by 9, guard again by 28.
PoseSample soldierSwing(double f, int n) {
  // Starting and ending on the first Hold frame lets the swing join the idle animation without a
  // jump in the body. The final key lies at n - 2, so the keys stay in rising order only while n
  // is above 16.
  PoseSample guard;
  commonPose("Hold", 0, 24, guard);
  Pose g = guard.pose;
  const std::array keys{Key{0, g},
                        Key{1, arm(g, 2, 60, 60, 140)},
                        Key{4, arm(g, -6, 168, 26, 224)},
                        Key{6, arm(g, 12, 92, 0, 96)},
                        Key{9, arm(g, 16, 40, 8, 26)},
                        Key{14, arm(g, 12, 30, 20, 40)},
                        Key{static_cast<double>(n - 2), g}};
  // The trail width is non-zero from frame 5 to 9, the stretch in which the blade comes down from
  // its raised position.
  return {sample(keys, f, n, false), true, (f >= 5 && f <= 9) ? 2.0 : 0};
}

// The heavy's telegraphed blow: the hammer climbs overhead until 19 and crashes down 20 to 23.
PoseSample heavySwing(double f, int n) {
  PoseSample guard;
  commonPose("Hold", 0, 24, guard);
  Pose g = guard.pose;
  // The blow starts and ends with the hammer at 110 instead of the guard's 128; paintFighter does
  // not add restRaise to this animation. As the last key is at n - 2 and the one before it at 28,
  // n has to be above 30.
  g.weapon = 110;
  Pose up = arm(g, -10, 176, 18, 236);
  up.glow = 0;
  const std::array keys{Key{0, g},
                        Key{3, arm(g, -2, 110, 40, 170)},
                        Key{12, up},
                        Key{19, arm(up, -12, 182, 14, 244)},
                        Key{20.5, arm(g, 10, 112, 0, 120)},
                        Key{22, arm(g, 22, 62, 0, 40)},
                        Key{23, arm(g, 26, 44, 0, 12)},
                        Key{28, arm(g, 22, 44, 4, 14)},
                        Key{static_cast<double>(n - 2), g}};
  PoseSample s{sample(keys, f, n, false), true, (f >= 20 && f <= 23) ? 2.0 : 0};
  // Added after sampling, so the shake lies over the slow climb: the hips jump to 0.4 on odd
  // frames and -0.4 on even ones, and stop at 20 as the hammer falls.
  if (f >= 12 && f < 20) s.pose.hipX = (static_cast<int>(f) % 2) ? 0.4 : -0.4;  // straining
  return s;
}

// Shared by the sword soldier, the healer and the heavy. The sprite name minus its prefix picks
// the animation, a pose function is built for it, and paintPosed draws the figure from that
// function.
void paintFighter(const SpriteDef& def, std::string_view prefix, const Look& look, const Body& body,
                  int frame, double ppu, Image& out, bool relaxed) {
  const std::string_view anim = animOf(def.name, prefix);
  const int n = def.frames;
  const bool heavy = prefix == "heavy";
  PoseSample probe;
  if (anim != "AttBottom" && !commonPose(anim, frame, n, probe)) {
    paintStandIn(def, frame, ppu, out);
    return;
  }
  // Takes a fractional frame so that the trail can ask for moments between frames. It captures
  // locals by reference and must not outlive this call.
  const PoseFn pose = [&](double f) {
    PoseSample ps;
    if (anim == "AttBottom") {
      ps = heavy ? heavySwing(f, n) : soldierSwing(f, n);
    } else {
      commonPose(anim, static_cast<int>(f), n, ps);
    }
    // The arms swing once in about 12.1 frames (2 pi / 0.52), whatever the length of the run. This
    // comes before the weapon adjustments below, which work on the replaced arm.
    if (relaxed) ps.pose = armsDown(ps.pose, anim == "Run" ? 18 * std::sin(f * 0.52) : 0);
    // A long weapon is held upright off the swing; in the air the arm comes down to keep it
    // in the picture.
    if (anim != "AttBottom") {
      ps.pose.weapon += look.restRaise;
      // Only Jump and Fall get this far. Their near shoulder angles of 60 and 95 to 100 are cut to
      // 50, and only for looks with a restRaise.
      if (anim != "Hold" && anim != "Run" && look.restRaise > 0) {
        ps.pose.nearShoulder = std::min(ps.pose.nearShoulder, 50.0);
      }
    }
    return ps;
  };
  paintPosed(def, body, look, pose, frame, ppu, out);
  // A ring of dust spreads from the impact, drawn after the figure and so over it. From frame 23
  // to 30, t goes from 0 to 0.875: the half-width grows from 10 to 32.75 while the opacity drops
  // from 0.9 to about 0.11.
  if (prefix == "heavy" && anim == "AttBottom" && frame >= 23 && frame <= 30) {
    Canvas c(out, ppu, def.originX, def.originY);
    const double t = (frame - 23) / 8.0;
    Path dust;
    const double width = 2.4 * (1 - t) + 0.5;
    dust.ellipse({52, -1}, 10 + 26 * t, c.floorRadius(3 + 5 * t, -1, width));
    c.stroke(dust, width, withAlpha({236, 214, 170, 255}, 0.9 * (1 - t)), true);
  }
}

}  // namespace

void paintSoldier(const SpriteDef& def, int frame, double ppu, Image& out) {
  const bool healerName = def.name.substr(0, 6) == "healer";
  paintFighter(def, healerName ? "healer" : "enemy", healerName ? healer() : swordsman(), Body{},
               frame, ppu, out, healerName);
}

void paintHeavy(const SpriteDef& def, int frame, double ppu, Image& out) {
  paintFighter(def, "heavy", brute(), bruteBody(), frame, ppu, out, false);
}

// heavyRun with the prefix heavy gives Run. A name without the prefix gives an empty view, as does
// the bare prefix, and neither matches an animation. The result points into the name's own
// characters, so those must outlive it.
std::string_view animOf(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return {};
  return name.substr(prefix.size());
}

void paintPosed(const SpriteDef& def, const Body& body, const Look& look, const PoseFn& pose,
                int frame, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const PoseSample ps = pose(frame);
  const Skeleton k = solve(body, ps.pose, ps.grounded);
  drawHumanoid(c, body, k, look, ps.pose);
  // The body is already drawn, so the trail goes over it. The callback poses and solves the whole
  // figure again for each moment it is asked about, which keeps the trail on the path the weapon
  // really takes.
  if (ps.trail <= 0 || !look.weapon) return;
  drawSlashTrail(c, look, body, frame, ps.trail, false, [&](double f) {
    const PoseSample s = pose(f);
    return std::pair{solve(body, s.pose, s.grounded), s.pose.weapon};
  });
}

// Matches the whole name exactly and borrows the Spartans' own pose, so a change to their hold,
// run, jump or fall moves the foot soldiers too. On false, out is left untouched.
bool commonPose(std::string_view anim, int frame, int frames, PoseSample& out) {
  constexpr std::array<std::pair<std::string_view, SpartanPose>, 4> kCommon{{
      {"Hold", SpartanPose::hold},
      {"Run", SpartanPose::run},
      {"Jump", SpartanPose::jump},
      {"Fall", SpartanPose::fall},
  }};
  for (const auto& [name, kind] : kCommon) {
    if (anim == name) {
      out = spartanPose(kind, frame, frames);
      return true;
    }
  }
  return false;
}

}  // namespace hop::art
