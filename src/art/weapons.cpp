/*
 * Paints the weapons as vector shapes laid along the x axis, with the hold around the origin and
 * the head or tip near x = L. Colours and outline width come from the Look, while L stretches the
 * length and leaves most thicknesses fixed. Parts are painted back to front, so later ones hide
 * the joints of earlier ones.
 */
#include <cmath>

#include "art/gear.hpp"

namespace hop::art {

namespace {

// The corner radius equals half the thickness, which makes both ends fully round.
void grip(Canvas& c, const Look& look, double from, double to, double r) {
  Path p;
  p.roundRect(from, -r, to, r, r);
  c.part(p, material(look.wood), look.outline * 0.85, r * 0.6);
}

// A bar 1.8 wide centred on x, reaching half to either side of the axis. Callers draw it after
// grip and blade, at x = 1, so it covers the gap between the grip's end and the blade's start at
// 1.2.
void guard(Canvas& c, const Look& look, double x, double half) {
  Path p;
  p.roundRect(x - 0.9, -half, x + 0.9, half, 0.8);
  c.part(p, material(look.armour), look.outline * 0.85, 0.5);
}

// Lies 0.3 off the axis, so the glint falls on one side of the blade.
void bladeShine(Canvas& c, double from, double to) {
  Path p;
  p.moveTo({from, -0.3}).lineTo({to, -0.3});
  c.stroke(p, 0.45, Rgba{255, 255, 255, 200});
}

}  // namespace

void weaponSword(Canvas& c, const Look& look, double L) {
  grip(c, look, -3.6, 0.6, 1.1);
  Path blade;  // a leaf-shaped xiphos
  // The curve is pulled towards its control point without reaching it: the blade is widest at
  // about 1.47 from the axis, not 2.2.
  blade.moveTo({1.2, -1.1}).quadTo({L * 0.62, -2.2}, {L, 0});
  blade.quadTo({L * 0.62, 2.2}, {1.2, 1.1}).close();
  c.part(blade, material(look.metal), look.outline, 0.9);
  bladeShine(c, 3, L * 0.8);
  guard(c, look, 1.0, 2.8);
  Path pommel;
  pommel.circle({-3.9, 0}, 1.3);
  c.part(pommel, material(look.armour), look.outline * 0.8, 0.5);
}

void weaponSpear(Canvas& c, const Look& look, double L) {
  Path shaft;
  // With L = 40 the shaft runs from -18 to 34 and the head starts at 32.5, so the head, drawn
  // later, hides the shaft's end.
  shaft.roundRect(-L * 0.45, -0.85, L - 6, 0.85, 0.8);
  c.part(shaft, material(look.wood), look.outline * 0.9, 0.5);
  Path head;
  head.moveTo({L - 7.5, -1.0}).quadTo({L - 3.5, -2.6}, {L + 1.5, 0});
  head.quadTo({L - 3.5, 2.6}, {L - 7.5, 1.0}).close();
  c.part(head, material(look.metal), look.outline, 0.8);
  Path butt;
  butt.polygon({{-L * 0.45, -1.0}, {-L * 0.45 - 3.5, 0}, {-L * 0.45, 1.0}});
  c.part(butt, material(look.armour), look.outline * 0.8, 0.4);
}

void weaponLabrys(Canvas& c, const Look& look, double L) {
  grip(c, look, -4, L + 1, 1.0);
  Path blades;
  // Two mirrored blades in one path, one on either side of the handle. Their roots stop at 1 from
  // the axis, the handle's own half thickness, so the handle shows between them.
  blades.moveTo({L - 3.2, -1}).quadTo({L - 7, -5}, {L - 5.4, -8.5});
  blades.quadTo({L, -6.5}, {L + 5.4, -8.5}).quadTo({L + 7, -5}, {L + 3.2, -1}).close();
  blades.moveTo({L - 3.2, 1}).quadTo({L - 7, 5}, {L - 5.4, 8.5});
  blades.quadTo({L, 6.5}, {L + 5.4, 8.5}).quadTo({L + 7, 5}, {L + 3.2, 1}).close();
  c.part(blades, material(look.metal), look.outline, 1.2);
}

void weaponMace(Canvas& c, const Look& look, double L) {
  grip(c, look, -3.5, L - 2, 1.0);
  Path spikes;
  for (int i = 0; i < 8; ++i) {
    // Eight spikes, 45 degrees apart. (ca, sa) points outwards and (-sa, ca) across, so for i = 0
    // the base corners are (L + 3.2, 1.1) and (L + 3.2, -1.1) and the tip is (L + 6.2, 0).
    const double a = i * 3.14159265 / 4, ca = std::cos(a), sa = std::sin(a);
    spikes.polygon({{L + 3.2 * ca - 1.1 * sa, 3.2 * sa + 1.1 * ca},
                    {L + 6.2 * ca, 6.2 * sa},
                    {L + 3.2 * ca + 1.1 * sa, 3.2 * sa - 1.1 * ca}});
  }
  c.part(spikes, material(look.metal), look.outline * 0.8, 0.5);
  Path ball;
  // Painted over the spikes: the base corners lie about 3.4 from the centre, inside the radius of
  // 3.9, so 2.3 of each tip stays visible.
  ball.circle({L, 0}, 3.9);
  c.part(ball, material(look.metal), look.outline, 1.3);
}

void weaponKopis(Canvas& c, const Look& look, double L) {
  grip(c, look, -3.6, 0.8, 1.1);
  Path blade;  // a forward-curving chopping blade
  // The two sides differ on purpose of shape: the back rises to a tip 3.4 off the axis while the
  // belly swells to 2.8 on the other side at 0.55 L.
  blade.moveTo({1.2, -1.0}).quadTo({L * 0.55, -1.2}, {L, -3.4});
  blade.quadTo({L * 0.92, 1.0}, {L * 0.55, 2.8}).quadTo({L * 0.3, 2.0}, {1.2, 1.1}).close();
  c.part(blade, material(look.metal), look.outline, 0.9);
  guard(c, look, 1.0, 2.4);
}

void weaponGladius(Canvas& c, const Look& look, double L) {
  grip(c, look, -3.4, 0.6, 1.1);
  Path blade;
  blade.polygon({{1.2, -1.6}, {L - 3, -1.6}, {L, 0}, {L - 3, 1.6}, {1.2, 1.6}});
  c.part(blade, material(look.metal), look.outline, 0.9);
  // Ends where the edges begin to close on the point. L must exceed 5.5 for the line to run
  // forwards.
  bladeShine(c, 2.5, L - 3);
  guard(c, look, 1.0, 2.4);
  Path pommel;
  pommel.circle({-4.0, 0}, 1.6);
  c.part(pommel, material(look.armour), look.outline * 0.8, 0.5);
}

void weaponLongsword(Canvas& c, const Look& look, double L) {
  grip(c, look, -5.2, 0.6, 1.0);
  Path blade;
  blade.polygon({{1.2, -1.3}, {L - 3.5, -1.1}, {L, 0}, {L - 3.5, 1.1}, {1.2, 1.3}});
  c.part(blade, material(look.metal), look.outline, 0.8);
  bladeShine(c, 2.5, L - 4);
  Path cross;
  // Wider than the shared guard, 4.6 to either side, so it is drawn here; it too covers the gap
  // between grip and blade.
  cross.roundRect(0.2, -4.6, 1.8, 4.6, 0.8);
  c.part(cross, material(look.armour), look.outline * 0.85, 0.5);
  Path pommel;
  pommel.circle({-5.6, 0}, 1.4);
  c.part(pommel, material(look.armour), look.outline * 0.8, 0.5);
}

void weaponScimitar(Canvas& c, const Look& look, double L) {
  grip(c, look, -3.4, 0.8, 1.0);
  Path blade;
  // Both edges bend to a tip 4.6 off the axis, which gives the curve.
  blade.moveTo({1.2, -1.2}).quadTo({L * 0.7, -1.8}, {L, -4.6});
  blade.quadTo({L * 0.75, 2.4}, {1.2, 1.2}).close();
  c.part(blade, material(look.metal), look.outline, 0.9);
  guard(c, look, 1.0, 2.2);
}

void weaponHammer(Canvas& c, const Look& look, double L) {
  grip(c, look, -6, L - 2, 1.3);
  Path head;
  head.roundRect(L - 5.5, -6.5, L + 4.5, 6.5, 1.6);
  c.part(head, material(look.metal), look.outline, 2.0);
  Path bands;
  // The bands lie 2 to either side of the head's middle at L - 0.5 and stop 0.3 short of its
  // edges.
  bands.moveTo({L - 2.5, -6.2}).lineTo({L - 2.5, 6.2});
  bands.moveTo({L + 1.5, -6.2}).lineTo({L + 1.5, 6.2});
  c.stroke(bands, 0.7, darker(look.metal, 0.4));
}

void weaponStaff(Canvas& c, const Look& look, double L) {
  Path shaft;
  shaft.moveTo({-L * 0.35, 0}).quadTo({L * 0.3, 1.2}, {L - 2, 0});
  // The shaft is an open curve, so its outline is made by stroking twice: the wide dark stroke
  // first, then the wood, which leaves 0.65 of outline on both sides.
  c.stroke(shaft, 2.9, c.outlineColor);
  c.stroke(shaft, 1.6, look.wood);
  Path prongs;
  prongs.moveTo({L - 4, -1}).quadTo({L, -4.5}, {L + 3.6, -2.2});
  prongs.moveTo({L - 4, 1}).quadTo({L, 4.5}, {L + 3.6, 2.2});
  c.stroke(prongs, 1.1, look.wood);
  Path glow;
  glow.circle({L + 1.2, 0}, 5.2);
  // Translucent, so the prongs beneath show through; the solid orb then covers the middle.
  c.fill(glow, withAlpha(look.emblem, 0.35));
  Path orb;
  orb.circle({L + 1.2, 0}, 2.9);
  c.part(orb, material(look.emblem), look.outline * 0.8, 1.0);
}

void weaponClub(Canvas& c, const Look& look, double L) {
  Path club;
  // Handle and head are one outline, thickening from 1.6 at the butt to 5.8 near the end, so no
  // separate grip is drawn.
  club.moveTo({-4, -1.6}).quadTo({L * 0.5, -2.6}, {L - 2, -5.8});
  club.quadTo({L + 4.5, -5}, {L + 3.6, 0}).quadTo({L + 4.5, 5}, {L - 2, 5.8});
  club.quadTo({L * 0.5, 2.6}, {-4, 1.6}).close();
  c.part(club, material(look.wood), look.outline, 2.4);
  Path knots;
  knots.circle({L * 0.55, -1.5}, 1.0).circle({L * 0.8, 2.2}, 1.2).circle({L - 1, -2.4}, 0.9);
  c.fill(knots, darker(look.wood, 0.4));
}

void weaponGreatAxe(Canvas& c, const Look& look, double L) {
  grip(c, look, -8, L + 2, 1.3);
  Path blade;
  // A single blade on the negative y side; its root at -1.2 meets the handle, whose half thickness
  // is 1.3.
  blade.moveTo({L - 4.5, -1.2}).quadTo({L - 9, -9}, {L - 6, -14});
  blade.quadTo({L + 2, -11}, {L + 7.5, -14.5}).quadTo({L + 9, -7}, {L + 3.5, -1.2}).close();
  c.part(blade, material(look.metal), look.outline, 1.8);
  Path edge;
  // Follows the cutting edge from just inside the blade's outline; move the two together.
  edge.moveTo({L - 5.5, -13}).quadTo({L + 1.5, -10.4}, {L + 7, -13.4});
  c.stroke(edge, 0.6, Rgba{255, 255, 255, 210});
}

}  // namespace hop::art
