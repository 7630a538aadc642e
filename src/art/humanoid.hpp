#pragma once
// Painting a posed humanoid: limbs, torso, skirt or robe, cape, and the gear that tells one
// character from another (head, weapon, shield), each a small function of its own.
#include "art/canvas.hpp"
#include "art/rig.hpp"

namespace hop::art {

struct Look;
// Gear is drawn in a local frame the caller sets up (see each kind below).
using GearFn = void (*)(Canvas& c, const Look& look, double size);

struct Look {
  Rgba skin{236, 184, 140, 255};
  Rgba tunic{176, 40, 36, 255};    // skirt, sleeves
  Rgba armour{214, 150, 62, 255};  // cuirass, greaves
  Rgba trim{120, 70, 30, 255};     // belts, leather
  Rgba cape{190, 32, 36, 255};
  Rgba crest{210, 36, 36, 255};
  Rgba metal{206, 212, 222, 255};  // blades
  Rgba wood{132, 86, 48, 255};     // shafts, grips
  Rgba shieldFace{214, 150, 62, 255};
  Rgba shieldRim{150, 92, 38, 255};
  Rgba emblem{170, 30, 30, 255};
  Rgba boots{110, 66, 36, 255};
  Rgba eye{30, 24, 30, 255};
  Rgba legs{236, 184, 140, 255};  // thighs, and shins without greaves
  bool capeOn = true;
  bool greaves = true;
  bool bareArms = true;
  bool armsOn = true;  // off when another entity draws the arms (the archer's aim)
  bool skirtOn = true;
  bool plainEye = true;        // off for heads that draw their own eyes
  double robe = 0;             // length of a robe below the hips (0: a short skirt)
  double torsoWidth = 1.22;    // chest depth multiplier
  GearFn head = nullptr;       // head frame: centre of the head, +x the face's way
  GearFn weapon = nullptr;     // hand frame: +x along the weapon, size is its length
  GearFn shield = nullptr;     // hand frame: +x forward, upright
  GearFn torsoMark = nullptr;  // torso frame: origin at the hip, y up negative
  double weaponLength = 18;
  double restRaise = 0;  // degrees a long weapon is held more upright at rest, to stay in frame
  double lowestWeapon = -360, highestWeapon = 360;  // a long weapon's swing kept in frame
  double shieldSize = 1;
  double outline = 1.05;
};

// Paints the whole figure; `far` parts are drawn a little darker for depth.
void drawHumanoid(Canvas& c, const Body& body, const Skeleton& k, const Look& look,
                  const Pose& pose);

// Pieces for gear functions and other painters.
Rgba darker(Rgba c, double t);
void drawLimb(Canvas& c, Vec a, Vec b, double ra, double rb, Rgba color, double outline);
void drawWeaponAt(Canvas& c, const Look& look, Vec hand, double angle, double scale);
// The tip of the weapon for a hand and an angle (for slash trails).
Vec weaponTip(const Look& look, Vec hand, double angle, double scale);

}  // namespace hop::art
