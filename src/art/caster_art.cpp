// The ranged enemies on the shared rig: the wizard with his staff and the archer with his bow
// (and the aim, which draws the archer's arms and bow while he takes aim).
#include <array>
#include <cmath>

#include "art/effects.hpp"
#include "art/figures.hpp"
#include "art/gear.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

constexpr Rgba kMagic{236, 84, 214, 255};
constexpr Rgba kString{236, 230, 210, 255};

Look wizard() {
  Look l;
  l.skin = {226, 178, 140, 255};
  l.armour = {44, 62, 128, 255};
  l.tunic = {44, 62, 128, 255};
  l.legs = {44, 62, 128, 255};
  l.crest = {52, 74, 150, 255};
  l.trim = {214, 170, 60, 255};
  l.wood = {120, 80, 46, 255};
  l.emblem = kMagic;
  l.boots = {60, 40, 34, 255};
  l.robe = 24;
  l.capeOn = false;
  l.greaves = false;
  l.bareArms = false;
  l.head = headWizardHat;
  l.weapon = weaponStaff;
  l.weaponLength = 30;
  return l;
}

// The bow, held upright in the far hand; `size` is how far the string is drawn (0..1).
void bowGear(Canvas& c, const Look& look, double) {
  Path bow;
  bow.moveTo({-1.5, -17}).quadTo({7.5, -9}, {3.4, 0}).quadTo({7.5, 9}, {-1.5, 17});
  c.stroke(bow, 3.0, c.outlineColor);
  c.stroke(bow, 1.6, look.wood);
}

Look archer() {
  Look l;
  l.skin = {220, 170, 124, 255};
  l.armour = {92, 112, 58, 255};
  l.tunic = {128, 96, 58, 255};
  l.legs = {102, 82, 60, 255};
  l.crest = {70, 98, 48, 255};
  l.wood = {142, 96, 52, 255};
  l.boots = {72, 50, 34, 255};
  l.capeOn = false;
  l.greaves = false;
  l.bareArms = false;
  l.head = headHood;
  l.shield = bowGear;
  l.torsoMark = markSash;
  l.emblem = {104, 70, 40, 255};
  return l;
}

// Replaces the arms and the staff angle only; lean, legs and the rest of the pose pass through
// from the caller.
Pose staffArms(Pose p, double tilt) {
  p.nearShoulder = 24, p.nearElbow = 56, p.weapon = 176 - tilt;
  p.farShoulder = 12, p.farElbow = 30;
  return p;
}

// The cast: staff raised by 10, power gathers to 28, thrust forward while the blasts fall
// (30 to 58), lowered by 62.
PoseSample wizardCast(double f, int n) {
  PoseSample base;
  // One fixed frame of the stance serves as the base, so all movement in the cast comes from the
  // keys below.
  commonPose("Hold", 0, 24, base);
  Pose g = staffArms(base.pose, 0);
  Pose raise = g;
  raise.nearShoulder = 160, raise.nearElbow = 16, raise.weapon = 182, raise.lean = -6;
  raise.farShoulder = 120, raise.farElbow = 20;
  Pose thrust = g;
  thrust.nearShoulder = 92, thrust.nearElbow = 4, thrust.weapon = 128, thrust.lean = 10;
  thrust.farShoulder = 60, thrust.farElbow = 40;
  // Repeating a pose in two keys holds it between them. The last key sits at n - 2, so the keys
  // stay in rising order only while n is above 59.
  const std::array keys{Key{0, g},       Key{10, raise},  Key{26, raise},
                        Key{31, thrust}, Key{57, thrust}, Key{static_cast<double>(n - 2), g}};
  PoseSample s{sample(keys, f, n, false)};
  // The glow climbs evenly to frame 28 (0.5 at frame 14), then pulses between 0.4 and 1.0 until
  // frame 59 and goes out. paintWizard sizes the circle and the burst at the staff's tip from it.
  s.pose.glow = f < 28 ? f / 28.0 : (f < 59 ? 0.7 + 0.3 * std::sin(f * 0.9) : 0);
  return s;
}

PoseSample bowArms(PoseSample s) {
  s.pose.farShoulder = 38, s.pose.farElbow = 40;  // bow held low in front
  s.pose.nearShoulder = 10, s.pose.nearElbow = 30;
  return s;
}

// Drawing the bow: raised by 10, the string pulled to the cheek by 38.
PoseSample archerDraw(double f, int n) {
  PoseSample base;
  commonPose("Hold", 0, 24, base);
  Pose low = bowArms(base).pose;
  Pose aim = low;
  aim.farShoulder = 88, aim.farElbow = 0, aim.lean = -2, aim.head = 2;
  aim.nearShoulder = 84, aim.nearElbow = -20;
  Pose drawn = aim;
  drawn.nearShoulder = 92, drawn.nearElbow = -150;
  // The last key is at n - 1, so n must be above 39 for the keys to rise; the drawn pose is held
  // from 38 on.
  const std::array keys{Key{0, low}, Key{10, aim}, Key{38, drawn},
                        Key{static_cast<double>(n - 1), drawn}};
  PoseSample s{sample(keys, f, n, false)};
  // Here glow carries the pull of the string to paintArcher, which hands it to drawString: frame
  // 24 gives 0.5.
  s.pose.glow = std::clamp((f - 10) / 28.0, 0.0, 1.0);  // how far the string is drawn
  return s;
}

void drawMagicCircle(Canvas& c, double strength, int frame) {
  if (strength <= 0.05) return;
  Path ring;
  // The same stroke width goes to floorRadius and to the stroke below; if they differ, the ring's
  // lower edge can leave the picture.
  const double ry = c.floorRadius(6, 0, 1.6);
  ring.ellipse({0, 0}, 26, ry);
  c.stroke(ring, 1.6, withAlpha(kMagic, 0.8 * strength), true);
  Path inner;
  inner.ellipse({0, 0}, 19, ry * 0.7);
  c.fill(inner, withAlpha(kMagic, 0.18 * strength));
  for (int i = 0; i < 6; ++i) {
    // Six runes 60 degrees apart turn 9 degrees a frame, so the pattern repeats every 20 frames.
    const double a = (i * 60 + frame * 9) * 3.14159265 / 180;
    Path rune;
    rune.circle({22.5 * std::cos(a), ry * 0.6 * std::sin(a)}, std::min(1.3, ry * 0.4));
    c.fill(rune, withAlpha({255, 220, 250, 255}, strength));
  }
}

void drawString(Canvas& c, const Skeleton& k, double pull, bool arrow) {
  const Vec top = k.farHand + Vec{-1.5, -17}, bottom = k.farHand + Vec{-1.5, 17};
  // Slides from just behind the bow hand at pull 0 to exactly the near hand at pull 1, so the
  // string follows the fingers.
  const Vec nock = k.farHand + (k.nearHand - k.farHand) * pull + Vec{-1.2, 0} * (1 - pull);
  Path string;
  string.moveTo(top).lineTo(pull > 0.05 ? nock : (top + bottom) * 0.5).lineTo(bottom);
  c.stroke(string, 0.6, kString);
  if (!arrow || pull <= 0.05) return;
  Path shaft;
  shaft.moveTo(nock).lineTo(k.farHand + Vec{6, 0});
  c.stroke(shaft, 1.0, Rgba{150, 110, 60, 255});
}

}  // namespace

void paintWizard(const SpriteDef& def, int frame, double ppu, Image& out) {
  const std::string_view anim = animOf(def.name, "wizard");
  const int n = def.frames;
  PoseSample probe;
  // The probe's pose is thrown away; the call only tests whether the name is known. The cast is
  // not a common pose, so it is let through by name.
  if (anim != "AttBottom" && !commonPose(anim, frame, n, probe)) {
    paintStandIn(def, frame, ppu, out);
    return;
  }
  // Called with fractional frames too. The cast is sampled at the exact value, while the common
  // poses drop to the whole frame below.
  const PoseFn pose = [&](double f) {
    if (anim == "AttBottom") return wizardCast(f, n);
    PoseSample s;
    commonPose(anim, static_cast<int>(f), n, s);
    s.pose = staffArms(s.pose, anim == "Run" ? 18 : 0);
    // Clears whatever glow the shared pose carries, so that the burst at the staff's tip appears
    // only during the cast.
    s.pose.glow = 0;
    return s;
  };
  const PoseSample ps = pose(frame);
  // Painted before the figure so that the circle lies under his feet; the burst further down comes
  // after it and covers the staff.
  if (anim == "AttBottom") {
    Canvas c(out, ppu, def.originX, def.originY);
    drawMagicCircle(c, ps.pose.glow, frame);
  }
  Look look = wizard();
  if (anim == "Jump" || anim == "Fall") look.robe -= 5;  // tucked legs: the hem clears the edge
  paintPosed(def, Body{}, look, pose, frame, ppu, out);
  if (ps.pose.glow > 0.1) {
    Canvas c(out, ppu, def.originX, def.originY);
    const Skeleton k = solve(Body{}, ps.pose, true);
    const Vec orb =
        weaponTip(wizard(), k.nearHand, ps.pose.weapon, 1) + limbDir(ps.pose.weapon) * 1.2;
    drawBurst(c, orb, 7 + 5 * ps.pose.glow, 0.25, {255, 240, 255, 255}, kMagic, 77u + frame, 7);
  }
}

void paintArcher(const SpriteDef& def, int frame, double ppu, Image& out) {
  const std::string_view anim = animOf(def.name, "archer");
  const int n = def.frames;
  Look look = archer();
  PoseSample ps;
  if (anim == "AttBottom") {
    ps = archerDraw(frame, n);
  } else if (anim == "AttBody") {
    // Tripling both numbers leaves the place in the loop unchanged: frame 5 of 20 becomes 15 of
    // 60.
    commonPose("Hold", frame * 3, n * 3, ps);
    ps.pose.lean = -2;
    // paintArcherAim draws the arms and bow for this animation, so they are left off here, and the
    // early return below skips the string as well.
    look.armsOn = false;
  } else if (commonPose(anim, frame, n, ps)) {
    ps = bowArms(ps);
  } else {
    paintStandIn(def, frame, ppu, out);
    return;
  }
  // The pose function ignores the frame it is asked for, so the figure is the same at whatever
  // time paintPosed samples it.
  const PoseSample fixed = ps;
  paintPosed(
      def, Body{}, look, [&](double) { return fixed; }, frame, ppu, out);
  if (!look.armsOn) return;
  Canvas c(out, ppu, def.originX, def.originY);
  const Skeleton k = solve(Body{}, ps.pose, true);
  // Outside the draw the pull is 0, which leaves the string straight and without an arrow, even if
  // the shared pose has a glow of its own.
  drawString(c, k, anim == "AttBottom" ? ps.pose.glow : 0, anim == "AttBottom");
}

// The aim: arms, bow and arrow around the shoulder, pointing along +x.
void paintArcherAim(const SpriteDef& def, int frame, double ppu, Image& out) {
  const bool release = def.name == "archerAimRelease";
  const Look look = archer();
  Canvas c(out, ppu, def.originX, def.originY);
  const double shake = release ? 0 : ((frame % 2) ? 0.25 : -0.25);
  const double back = release ? std::max(-1.0, -4.0 + frame * 0.6) : -4.5;  // the string hand
  const Vec bowHand{17, shake}, pullHand{back, 0.6 + shake};
  drawLimb(c, {0, 0}, bowHand, 3.0, 2.4, look.armour, look.outline);
  // Moves the origin to the bow hand for bowGear; the pop brings back shoulder coordinates, which
  // everything after it uses.
  c.push();
  c.translate(bowHand.x, bowHand.y);
  bowGear(c, look, 1);
  c.pop();
  Path string;
  const Vec top = bowHand + Vec{-1.5, -17}, bottom = bowHand + Vec{-1.5, 17};
  // After the release the string springs straight within two frames: its middle is at x 13.5,
  // 14.5, then 15.5, in line with the bow's tips.
  const Vec nock = release ? Vec{bowHand.x - 1.5 - std::max(0.0, 2.0 - frame), 0} : pullHand;
  string.moveTo(top).lineTo(nock).lineTo(bottom);
  c.stroke(string, 0.6, kString);
  if (!release) {
    Path shaft;
    shaft.moveTo(pullHand).lineTo({bowHand.x + 9, shake});
    c.stroke(shaft, 1.0, Rgba{150, 110, 60, 255});
    Path head;
    head.polygon(
        {{bowHand.x + 8, shake - 1.6}, {bowHand.x + 12, shake}, {bowHand.x + 8, shake + 1.6}});
    c.part(head, material(look.metal), 0.5, 0.4);
  }
  // The near arm comes after the bow and string so that it passes in front of them, and the hands
  // go last to cover the limb ends and the grip.
  drawLimb(c, {-1, 1.5}, pullHand, 3.0, 2.5, darker(look.armour, 0.1), look.outline);
  Path hand;
  hand.circle(pullHand, 2.6).circle(bowHand, 2.6);
  c.part(hand, material(look.skin), look.outline, 0.8);
}

}  // namespace hop::art
