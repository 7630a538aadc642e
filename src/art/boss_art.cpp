// The five bosses on the shared rig, each with its own build, head and blows: the rock
// monster and the volcano monster (stone and lava), the minotaur (bull-headed, great axe),
// the lion (a maned giant with claws) and the cyclops (one eye, a tree-trunk club).
#include <array>
#include <cmath>

#include "art/bosses.hpp"
#include "art/effects.hpp"
#include "art/figures.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

enum class Super { slam, axe, pounce, doubleBlow };

struct Boss {
  Look look;
  Body body;
  double strikeFrom, strikeTo;  // the swing's striking frames
  Super super;
  bool twoFisted;     // both arms strike together
  double rest = 110;  // the weapon's angle when not striking (a long club rests on the shoulder)
  double windUpShoulder = 172, windUpWeapon = 236;  // arm and weapon drawn back before a blow
  double back = 0;   // world units the figure stands back from its origin
  double hunch = 0;  // degrees the torso leans in and the head drops, a predator's stance
};

Look stoneLook(Rgba rock, Rgba glow, Rgba crown) {
  Look l;
  l.skin = rock;
  l.legs = rock;
  l.armour = darker(rock, 0.08);
  l.boots = darker(rock, 0.3);
  l.crest = crown;
  l.emblem = glow;
  l.capeOn = false;
  l.skirtOn = false;
  l.greaves = false;
  l.head = headGolem;
  l.plainEye = false;
  l.torsoMark = markCracks;
  l.torsoWidth = 1.9;
  l.outline = 1.3;
  return l;
}

Body bigBody(double scale, double limbs) {
  Body b;
  b.scale = scale;
  b.legR = limbs;
  b.armR = limbs * 0.95;
  return b;
}

Boss rockMonster() {
  Boss b{stoneLook({158, 146, 128, 255}, {90, 230, 255, 255}, {96, 150, 72, 255}),
         bigBody(2.0, 6.2),
         20,
         26,
         Super::slam,
         true};
  b.back = -7;
  return b;
}

// The rock monster's rig, but its own figure: horned head, lava cracks, a boulder shoulder.
Boss volMonster() {
  Look l = stoneLook({76, 62, 64, 255}, {255, 128, 40, 255}, {255, 150, 50, 255});
  l.head = headMagma;
  l.torsoMark = markLava;
  l.torsoWidth = 2.1;
  Boss b{l, bigBody(2.0, 6.2), 20, 26, Super::slam, true};
  b.back = -6;
  return b;
}

Boss minotaur() {
  Look l;
  // Dark oxblood hide and iron, so the boss reads by weight beside the bronze soldiers.
  l.skin = {104, 58, 40, 255};
  l.legs = {78, 46, 34, 255};
  l.armour = {104, 58, 40, 255};
  l.tunic = {92, 26, 30, 255};
  l.trim = {196, 150, 60, 255};
  l.boots = {40, 30, 30, 255};
  l.metal = {150, 158, 172, 255};
  l.capeOn = false;
  l.greaves = false;
  l.head = headBull;
  l.plainEye = false;
  l.weapon = weaponGreatAxe;
  l.weaponLength = 26;
  l.torsoMark = markFur;
  l.torsoWidth = 2.2;
  l.outline = 1.5;
  Body b = bigBody(1.22, 6.4);
  b.headR = 8.2;
  Boss boss{l, b, 23, 29, Super::axe, false, 98};
  boss.back = -9;
  return boss;
}

Boss lion() {
  Look l;
  l.skin = {226, 166, 72, 255};
  l.legs = {214, 152, 64, 255};
  l.armour = {204, 144, 62, 255};
  l.tunic = {172, 40, 40, 255};
  l.crest = {122, 54, 26, 255};  // a dark mane
  l.boots = {196, 136, 60, 255};
  l.capeOn = true;
  l.cape = {172, 40, 40, 255};
  l.greaves = false;
  l.head = headLion;
  l.plainEye = false;
  l.torsoMark = markMuscles;
  l.torsoWidth = 1.5;
  l.outline = 1.25;
  Body b = bigBody(2.0, 5.0);
  Boss boss{l, b, 23, 29, Super::pounce, true};
  boss.hunch = 12;
  return boss;
}

Boss cyclops() {
  Look l;
  l.skin = {232, 172, 150, 255};
  l.legs = {232, 172, 150, 255};
  l.armour = {232, 172, 150, 255};
  l.tunic = {132, 92, 52, 255};
  l.crest = {110, 70, 40, 255};
  l.boots = {120, 84, 52, 255};
  l.wood = {120, 84, 50, 255};
  l.capeOn = false;
  l.greaves = false;
  l.head = headCyclops;
  l.plainEye = false;
  l.weapon = weaponClub;
  l.weaponLength = 25;
  l.torsoWidth = 1.6;
  l.outline = 1.3;
  Body b = bigBody(2.1, 5.4);
  b.headR = 9.2;
  // The long club swings back low over the shoulder, not straight up.
  Boss boss{l, b, 23, 28, Super::doubleBlow, false, 168, 104, 262};
  boss.back = -7;
  return boss;
}

Pose arms(Pose p, double lean, double near, double nearElbow, double weapon, double far,
          double farElbow) {
  p.lean = lean, p.nearShoulder = near, p.nearElbow = nearElbow, p.weapon = weapon;
  p.farShoulder = far, p.farElbow = farElbow;
  return p;
}

Pose stance() {
  PoseSample s;
  commonPose("Hold", 0, 24, s);
  return arms(s.pose, 8, 26, 44, 110, 14, 36);
}

// A single blow: wound up just before `from`, through the front by `to`, then recovering.
PoseSample swing(const Boss& b, double f, int n) {
  Pose g = stance();
  g.weapon = b.rest;
  const double from = b.strikeFrom, to = b.strikeTo;
  const double farUp = b.twoFisted ? 150 : 40;
  const std::array keys{Key{0, g},
                        Key{from - 3, arms(g, -8, b.windUpShoulder, 24, b.windUpWeapon, farUp, 20)},
                        Key{from, arms(g, 4, 128, 6, 150, b.twoFisted ? 120 : 40, 10)},
                        Key{from + 2, arms(g, 18, 70, 0, 70, b.twoFisted ? 70 : 30, 10)},
                        Key{to, arms(g, 24, 44, 4, 30, b.twoFisted ? 44 : 24, 10)},
                        Key{static_cast<double>(n - 2), g}};
  return {sample(keys, f, n, false), true, (f >= from - 1 && f <= from + 3) ? 2.5 : 0};
}

// The super attacks: a ground slam, an axe blow, a pounce, or two club blows.
PoseSample superAttack(const Boss& b, double f, int n) {
  const Pose g = stance();
  const Pose up = arms(g, -12, 176, 14, 240, 170, 14);
  const Pose down = arms(g, 30, 60, 0, 40, 56, 0);
  std::vector<Key> keys;
  switch (b.super) {
    case Super::slam:
      keys = {{0, g}, {18, up}, {21, up}, {23, down}, {32, down}, {n - 2.0, g}};
      break;
    case Super::axe:
      keys = {{0, g}, {22, up}, {25, up}, {28, down}, {34, down}, {n - 2.0, g}};
      break;
    case Super::pounce:
      keys = {{0, g},     {20, arms(up, -20, 160, 30, 200, 150, 30)},
              {26, up},   {29, down},
              {34, down}, {n - 2.0, g}};
      break;
    case Super::doubleBlow:
      keys = {{0, g},   {14, up},   {19, down}, {24, down},
              {30, up}, {35, down}, {42, down}, {n - 2.0, g}};
      break;
  }
  PoseSample s{sample(keys, f, n, false)};
  const double charge = b.super == Super::doubleBlow ? 14 : (b.super == Super::slam ? 21 : 25);
  s.pose.glow = f <= charge ? 0.8 * f / charge : 0;
  return s;
}

// Dust thrown up where a blow lands.
void impact(Canvas& c, double frame, double at, double x, double size) {
  const double t = (frame - at) / 8.0;
  if (t < 0 || t >= 1) return;
  Path ring;
  const double width = 3 * (1 - t) + 0.6;
  // The ring spreads until it meets the picture's side, then stays there.
  const double side = c.keepInside({1e9, 0}, width / 2).x - x;
  ring.ellipse({x, -1}, std::min(size * (0.4 + t), side),
               c.floorRadius(size * 0.16 * (1 + t), -1, width));
  c.stroke(ring, width, withAlpha({236, 214, 170, 255}, 0.9 * (1 - t)), true);
}

void paintBoss(const SpriteDef& def, std::string_view prefix, const Boss& b, int frame, double ppu,
               Image& out) {
  const std::string_view anim = animOf(def.name, prefix);
  const int n = def.frames;
  PoseSample probe;
  const bool attack = anim == "AttBottom" || anim == "AttBottom2";
  if (!attack && !commonPose(anim, frame, n, probe)) {
    paintStandIn(def, frame, ppu, out);
    return;
  }
  const PoseFn posed = [&](double f) {
    if (anim == "AttBottom") return swing(b, f, n);
    if (anim == "AttBottom2") return superAttack(b, f, n);
    PoseSample s;
    commonPose(anim, static_cast<int>(f), n, s);
    const Pose st = stance();
    s.pose = arms(s.pose, s.pose.lean * 0.6, st.nearShoulder, st.nearElbow, b.rest, st.farShoulder,
                  st.farElbow);
    return s;
  };
  // The figure stands back in its box, so its back fills the box as its weapon arm does.
  const PoseFn pose = [&](double f) {
    PoseSample s = posed(f);
    s.pose.hipX += b.back / b.body.scale;
    s.pose.lean += b.hunch;
    s.pose.head -= b.hunch;
    return s;
  };
  const PoseSample ps = pose(frame);
  Canvas c(out, ppu, def.originX, def.originY);
  if (ps.pose.glow > 0.05) {
    drawPowerGlow(c, solve(b.body, ps.pose, true), ps.pose.glow, frame);
  }
  paintPosed(def, b.body, b.look, pose, frame, ppu, out);
  if (anim == "AttBottom") impact(c, frame, b.strikeTo - 2, 60, 50);
  if (anim == "AttBottom2") {
    const double at = b.super == Super::slam ? 23 : (b.super == Super::axe ? 28 : 29);
    impact(c, frame, b.super == Super::doubleBlow ? 19 : at, 55, 90);
    if (b.super == Super::doubleBlow) impact(c, frame, 35, 55, 90);
  }
}

}  // namespace

void paintRockMonster(const SpriteDef& def, int frame, double ppu, Image& out) {
  paintBoss(def, "rockMonster", rockMonster(), frame, ppu, out);
}

void paintVolMonster(const SpriteDef& def, int frame, double ppu, Image& out) {
  paintBoss(def, "volMonster", volMonster(), frame, ppu, out);
}

void paintMinotaur(const SpriteDef& def, int frame, double ppu, Image& out) {
  paintBoss(def, "minotaur", minotaur(), frame, ppu, out);
}

void paintLion(const SpriteDef& def, int frame, double ppu, Image& out) {
  paintBoss(def, "lion", lion(), frame, ppu, out);
}

void paintCyclops(const SpriteDef& def, int frame, double ppu, Image& out) {
  paintBoss(def, "cyclops", cyclops(), frame, ppu, out);
}

}  // namespace hop::art
