// The eight Spartans: one rig and one set of poses, each with his own colours, helmet,
// shield and weapon.
#include <algorithm>
#include <array>
#include <string_view>

#include "art/effects.hpp"
#include "art/gear.hpp"
#include "art/paint.hpp"
#include "art/spartan_poses.hpp"

namespace hop::art {

namespace {

// Starting point for the other seven looks and used as it is for the menu figure, so a field
// changed here spreads to every Spartan that does not set it again.
Look classic() {
  Look l;
  l.head = helmCorinthian;
  l.weapon = weaponSword;
  l.shield = shieldAspis;
  l.torsoMark = markMuscles;
  return l;
}

// Keeps the classic sword, shield and chest marking; what changes is the colours, the helmet and a
// weapon length of 21.
Look cool() {
  Look l = classic();
  l.skin = {214, 160, 118, 255};
  l.tunic = {36, 46, 78, 255};
  l.armour = {86, 98, 122, 255};
  l.trim = {44, 46, 58, 255};
  l.cape = {70, 160, 226, 255};
  l.crest = {206, 236, 255, 255};
  l.metal = {226, 244, 255, 255};
  l.shieldFace = {150, 172, 200, 255};
  l.shieldRim = {66, 76, 98, 255};
  l.emblem = {60, 170, 240, 255};
  l.boots = {40, 40, 52, 255};
  l.head = helmAttic;
  l.weaponLength = 21;
  return l;
}

Look spear() {
  Look l = classic();
  l.skin = {230, 176, 130, 255};
  l.tunic = {40, 112, 72, 255};
  l.armour = {204, 144, 72, 255};
  l.cape = {32, 104, 64, 255};
  l.crest = {48, 162, 96, 255};
  l.emblem = {30, 110, 60, 255};
  l.head = helmChalcidian;
  l.weapon = weaponSpear;
  l.weaponLength = 34;
  l.restRaise = 36;
  // heldPose clamps the weapon angle to these limits in every pose. The overhead cut's keys run
  // from 228 down to 8, but the spear is held between 196 and 72.
  l.lowestWeapon = 72, l.highestWeapon = 196;  // thrusts rather than chops
  return l;
}

Look axe() {
  Look l = classic();
  l.skin = {222, 160, 116, 255};
  l.tunic = {112, 76, 42, 255};
  l.armour = {170, 118, 62, 255};
  l.trim = {70, 46, 28, 255};
  l.cape = {128, 96, 62, 255};
  l.shieldFace = {156, 104, 58, 255};
  l.metal = {196, 200, 206, 255};
  l.boots = {86, 56, 34, 255};
  l.greaves = false;
  l.head = helmHorned;
  l.weapon = weaponLabrys;
  l.weaponLength = 17;
  l.restRaise = 28;
  // shieldWood draws its boss in look.metal, and markSash its band in look.emblem, so those two
  // colours show here on the shield and the chest.
  l.shield = shieldWood;
  l.torsoMark = markSash;
  l.emblem = {150, 40, 30, 255};
  return l;
}

Look mace() {
  Look l = classic();
  l.tunic = {232, 228, 214, 255};
  l.armour = {240, 198, 76, 255};
  l.trim = {150, 100, 30, 255};
  l.cape = {44, 74, 172, 255};
  l.crest = {248, 248, 242, 255};
  l.shieldFace = {242, 204, 84, 255};
  l.shieldRim = {170, 118, 36, 255};
  l.emblem = {220, 100, 30, 255};
  l.head = helmCorinthianTall;
  l.weapon = weaponMace;
  l.weaponLength = 15;
  return l;
}

Look purple() {
  Look l = classic();
  l.skin = {226, 172, 134, 255};
  l.tunic = {104, 48, 146, 255};
  l.armour = {192, 198, 212, 255};
  l.trim = {70, 40, 90, 255};
  l.cape = {122, 52, 172, 255};
  l.crest = {156, 72, 210, 255};
  l.shieldFace = {112, 52, 156, 255};
  l.shieldRim = {150, 156, 172, 255};
  l.emblem = {226, 230, 240, 255};
  l.head = helmTransverse;
  l.weapon = weaponKopis;
  l.weaponLength = 18;
  return l;
}

Look legionary() {
  Look l = classic();
  l.tunic = {176, 30, 34, 255};
  l.armour = {178, 184, 196, 255};
  l.metal = {214, 220, 228, 255};
  l.cape = {160, 28, 32, 255};
  l.crest = {200, 34, 34, 255};
  l.shieldFace = {172, 30, 34, 255};
  l.shieldRim = {232, 190, 70, 255};
  l.emblem = {240, 200, 70, 255};
  l.greaves = false;
  l.head = helmGalea;
  l.weapon = weaponGladius;
  l.weaponLength = 15;
  // The scutum's edge line uses shieldRim, and its wings and boss use emblem; both are shades of
  // gold here against the red face.
  l.shield = shieldScutum;
  l.torsoMark = markMail;
  return l;
}

Look knight() {
  Look l = classic();
  l.tunic = {232, 228, 214, 255};
  l.armour = {174, 182, 196, 255};
  l.metal = {206, 214, 226, 255};
  l.crest = {196, 32, 40, 255};
  l.shieldFace = {238, 236, 228, 255};
  l.emblem = {196, 32, 40, 255};
  l.boots = {96, 100, 110, 255};
  l.capeOn = false;
  l.bareArms = false;
  l.head = helmGreat;
  l.weapon = weaponLongsword;
  l.weaponLength = 24;
  l.restRaise = 10;
  l.shield = shieldKite;
  l.torsoMark = markMail;
  // Must come after armour is set, since it copies the colour. With bareArms false, paintSpartan
  // does not replace it with the skin colour.
  l.legs = l.armour;
  return l;
}

// Holds a function rather than a finished Look, so the look is built only for the Spartan being
// painted.
struct Spartan {
  std::string_view prefix;
  Look (*look)();
};

// paintSpartan tries these from the top. No prefix here begins another, so at most one row can
// match a name; a new prefix should keep to that or the order starts to matter.
constexpr std::array<Spartan, 8> kSpartans{{{"spr_norm", classic},
                                            {"spr_cool", cool},
                                            {"spr_spear", spear},
                                            {"spr_axe", axe},
                                            {"spr_mace", mace},
                                            {"spr_purple", purple},
                                            {"spr_playerLeg", legionary},
                                            {"spr_med", knight}}};

// The pose as this Spartan's weapon is held: a long one is kept clear of the picture's edges.
PoseSample heldPose(const Look& look, SpartanPose kind, double frame, int frames) {
  PoseSample ps = spartanPose(kind, frame, frames);
  // Only these four poses get restRaise. The attack, super and menu poses set the weapon angle
  // themselves and are only clamped.
  const bool resting = kind == SpartanPose::hold || kind == SpartanPose::run ||
                       kind == SpartanPose::jump || kind == SpartanPose::fall;
  if (resting) ps.pose.weapon += look.restRaise;
  // The clamp comes after the raise, so the limits hold for the final angle: the spear's first
  // hold frame is 128 + 36 = 164, within 72 to 196.
  ps.pose.weapon = std::clamp(ps.pose.weapon, look.lowestWeapon, look.highestWeapon);
  return ps;
}

// Draws one frame from back to front: power glow, dive lines or slam burst, then the body, then
// the slash trail and the glow on the blade. Moving the body's call changes which effects it
// hides.
void paintFigure(const SpriteDef& def, const Look& look, SpartanPose kind, int frame, double ppu,
                 Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const Body body;
  const PoseSample ps = heldPose(look, kind, frame, def.frames);
  const Skeleton k = solve(body, ps.pose, ps.grounded);
  if (ps.pose.glow > 0) drawPowerGlow(c, k, ps.pose.glow, frame);
  if (kind == SpartanPose::superAirHold) drawDiveLines(c, frame);
  if (kind == SpartanPose::superAir) drawSlamBurst(c, frame, def.frames);
  drawHumanoid(c, body, k, look, ps.pose);
  if (ps.trail > 0) {
    const bool super = kind == SpartanPose::superSwipe;
    drawSlashTrail(c, look, body, frame, ps.trail, super, [&](double f) {
      // Uses heldPose again, not spartanPose, so the trail gets the same raise and clamp as the
      // weapon in the picture.
      const PoseSample s = heldPose(look, kind, f, def.frames);
      return std::pair{solve(body, s.pose, s.grounded), s.pose.weapon};
    });
  }
  // A higher threshold than the glow behind the body, so a faint glow lights the figure but not
  // the blade. During the super charge the glow never falls below 0.3, so both are drawn
  // throughout.
  if (ps.pose.glow > 0.2) drawBladeGlow(c, look, k, ps.pose, body);
}

}  // namespace

void paintSpartan(const SpriteDef& def, int frame, double ppu, Image& out) {
  for (const Spartan& s : kSpartans) {
    if (def.name.substr(0, s.prefix.size()) != s.prefix) continue;
    bool ok = false;
    const SpartanPose kind = spartanPoseFromSuffix(def.name.substr(s.prefix.size()), &ok);
    if (!ok) continue;
    Look look = s.look();
    // Done here on the finished look, so it picks up the skin colour each Spartan sets for
    // himself.
    if (look.bareArms) look.legs = look.skin;  // bare legs match the arms
    paintFigure(def, look, kind, frame, ppu, out);
    return;
  }
  paintStandIn(def, frame, ppu, out);
}

void paintMenuSpartan(const SpriteDef& def, int frame, double ppu, Image& out) {
  // The menu pose has no entry in spartanPoseFromSuffix, so it is passed directly instead of being
  // found by name.
  paintFigure(def, classic(), SpartanPose::menu, frame, ppu, out);
}

}  // namespace hop::art
