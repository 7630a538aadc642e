#pragma once
// The gear that tells characters apart: helmets and hats (head frame: centre of the head,
// +x the way the face looks, radius 7.2), weapons (hand frame: +x along the weapon, `size` its
// length) and shields (hand frame: +x forward, upright).
#include "art/humanoid.hpp"

namespace hop::art {

// Heads.
void helmCorinthian(Canvas& c, const Look& look, double size);
void helmCorinthianTall(Canvas& c, const Look& look, double size);
void helmAttic(Canvas& c, const Look& look, double size);
void helmChalcidian(Canvas& c, const Look& look, double size);
void helmHorned(Canvas& c, const Look& look, double size);
void helmTransverse(Canvas& c, const Look& look, double size);
void helmGalea(Canvas& c, const Look& look, double size);
void helmGreat(Canvas& c, const Look& look, double size);
void headTurban(Canvas& c, const Look& look, double size);
void headHood(Canvas& c, const Look& look, double size);
void headWizardHat(Canvas& c, const Look& look, double size);
void headBrute(Canvas& c, const Look& look, double size);
void headHealer(Canvas& c, const Look& look, double size);

// Weapons.
void weaponSword(Canvas& c, const Look& look, double size);
void weaponSpear(Canvas& c, const Look& look, double size);
void weaponLabrys(Canvas& c, const Look& look, double size);
void weaponMace(Canvas& c, const Look& look, double size);
void weaponKopis(Canvas& c, const Look& look, double size);
void weaponGladius(Canvas& c, const Look& look, double size);
void weaponLongsword(Canvas& c, const Look& look, double size);
void weaponScimitar(Canvas& c, const Look& look, double size);
void weaponHammer(Canvas& c, const Look& look, double size);
void weaponStaff(Canvas& c, const Look& look, double size);
void weaponClub(Canvas& c, const Look& look, double size);
void weaponGreatAxe(Canvas& c, const Look& look, double size);

// Shields.
void shieldAspis(Canvas& c, const Look& look, double size);
void shieldScutum(Canvas& c, const Look& look, double size);
void shieldKite(Canvas& c, const Look& look, double size);
void shieldWood(Canvas& c, const Look& look, double size);
void shieldWicker(Canvas& c, const Look& look, double size);

// Torso marks.
void markMuscles(Canvas& c, const Look& look, double size);
void markMail(Canvas& c, const Look& look, double size);
void markSash(Canvas& c, const Look& look, double size);

}  // namespace hop::art
