// Heads and marks of the bosses (head frame as for helmets: centre of the head, radius 7.2).
#include <cmath>

#include "art/bosses.hpp"

namespace hop::art {

// Draws the whole head, skull included, in fixed coordinates; the size argument is ignored. The
// rock takes its colour from look.skin and the eye from look.emblem.
void headGolem(Canvas& c, const Look& look, double) {
  Path rock;
  rock.polygon({{-8.4, 4}, {-9, -3}, {-5, -8.6}, {2, -9.4}, {8, -6}, {9.4, 1}, {6.5, 7}, {-3, 8}});
  c.part(rock, material(look.skin), look.outline, 2.4);
  Path brow;
  brow.polygon({{-1, -3.6}, {9.6, -4.6}, {9.2, -1.8}, {0, -1.2}});
  c.part(brow, material(darker(look.skin, 0.25)), look.outline * 0.8, 0.8);
  Path eye;
  eye.ellipse({5.2, 0.4}, 2.2, 1.5);
  c.fill(eye, look.emblem);
  Path glow;
  glow.circle({5.2, 0.4}, 4);
  // Painted over the eye at 0.3 opacity, the wider disc tints the rock around it so the eye seems
  // to give off light.
  c.fill(glow, withAlpha(look.emblem, 0.3));
  // A crest colour with zero alpha leaves the crown bare.
  if (look.crest.a > 0) {  // moss or flames on the crown
    Path top;
    top.moveTo({-6, -7.5}).quadTo({-2, -11.5}, {3, -9.6}).quadTo({6, -10}, {7.5, -6.8});
    c.stroke(top, 2.6, look.crest);
  }
}

// The volcano monster: a jagged crown of rock horns, a split brow and a mouth of lava.
void headMagma(Canvas& c, const Look& look, double) {
  const Material rock = material(look.skin);
  Path horns;
  horns.polygon({{-6, -6}, {-9.5, -15}, {-2.5, -8.6}});
  horns.polygon({{1, -9}, {2.4, -17.5}, {6.5, -7.6}});
  // The horns go down before the skull, whose top edge then covers their bases and leaves only the
  // points showing.
  c.part(horns, material(darker(look.skin, 0.2)), look.outline, 1.0);
  Path head;
  head.polygon(
      {{-8, 5}, {-9.4, -4}, {-4, -9.4}, {4, -9.6}, {9.6, -4}, {10, 3}, {6, 8.4}, {-2, 8.6}});
  c.part(head, rock, look.outline, 2.4);
  Path mouth;
  mouth.moveTo({2, 4.6}).lineTo({4.4, 3.4}).lineTo({6.4, 4.8}).lineTo({9, 3.6});
  // The wide, translucent stroke makes a halo and the thin, paler one a hot core. Swapping them
  // would dull the core.
  c.stroke(mouth, 2.2, withAlpha(look.emblem, 0.6));
  c.stroke(mouth, 0.9, mix(look.emblem, Rgba{255, 250, 200, 255}, 0.5));
  Path brow;
  brow.polygon({{0, -4.6}, {10.2, -2.4}, {9.8, -0.6}, {0.4, -2.2}});
  c.part(brow, material(darker(look.skin, 0.3)), look.outline * 0.8, 0.6);
  Path eye;
  eye.polygon({{3.6, -0.6}, {7.8, 0.2}, {4.2, 1.6}});
  c.fill(eye, look.emblem);
  Path glow;
  glow.circle({5.6, 0.4}, 3.6);
  c.fill(glow, withAlpha(look.emblem, 0.3));
}

// Paints hair and features but no skull, so a head must already lie beneath it. The size argument
// is ignored.
void headCyclops(Canvas& c, const Look& look, double) {
  Path hair;
  hair.moveTo({-8, 2}).quadTo({-10, -8}, {-2, -9.6}).quadTo({4, -10.4}, {7, -7});
  c.stroke(hair, 3.4, look.crest);
  Path eyeWhite;
  eyeWhite.circle({3.8, -1.6}, 3.6);
  c.part(eyeWhite, material({250, 250, 245, 255}), look.outline * 0.8, 0.8);
  Path iris;
  // Iris and pupil sit further right than the white, so the eye looks the way the head faces. The
  // iris ends at x = 6.7, inside the white's edge at 7.4, and the pupil ends at 6.2.
  iris.circle({5.0, -1.4}, 1.7);
  c.fill(iris, Rgba{60, 130, 60, 255});
  Path pupil;
  pupil.circle({5.4, -1.4}, 0.8);
  c.fill(pupil, Rgba{20, 20, 20, 255});
  Path brow;
  brow.moveTo({0, -5.6}).quadTo({4, -7.4}, {8, -5});
  c.stroke(brow, 1.2, look.crest);
  Path mouth;
  mouth.moveTo({3.4, 4.2}).quadTo({6, 5.6}, {8, 3.8});
  c.stroke(mouth, 0.9, look.eye);
  Path tusk;
  // Drawn after the mouth so that the tusk crosses the lip line.
  tusk.polygon({{6.2, 4.2}, {6.9, 2.2}, {7.4, 4.4}});
  c.fill(tusk, Rgba{250, 248, 236, 255});
}

// Adds horns, snout and face to a head already painted, as it draws no skull of its own. The order
// gives depth: far horn, then snout, then near horn.
void headBull(Canvas& c, const Look& look, double) {
  const Material horn = material({238, 228, 200, 255});
  Path farHorn;
  farHorn.moveTo({-3, -6}).quadTo({-10, -9}, {-8, -15.6}).quadTo({-5.5, -11}, {1, -8.6}).close();
  c.part(farHorn, horn, look.outline, 0.8);
  Path snout;
  snout.roundRect(2, -2, 12.5, 6.5, 3.4);
  c.part(snout, material(mix(look.skin, Rgba{240, 200, 180, 255}, 0.35)), look.outline, 1.2);
  Path nostril;
  nostril.circle({10.2, 1.6}, 0.9);
  c.fill(nostril, look.eye);
  Path ring;
  // The ring spans y = 2.4 to 6.8, so it hangs just below the snout's lower edge at 6.5.
  ring.circle({11, 4.6}, 2.2);
  c.stroke(ring, 0.9, Rgba{240, 200, 70, 255}, true);
  Path nearHorn;
  nearHorn.moveTo({1, -7}).quadTo({12, -8}, {13.4, -15.6}).quadTo({8, -11}, {3, -4.6}).close();
  c.part(nearHorn, horn, look.outline, 0.8);
  Path eye;
  eye.circle({3.6, -3.2}, 1.1);
  c.fill(eye, Rgba{230, 40, 30, 255});
  Path brow;
  brow.moveTo({1.6, -5.2}).lineTo({6, -4.2});
  c.stroke(brow, 1.0, look.eye);
}

// Works from back to front: dark mane, lighter mane, face, muzzle, then the open mouth and fangs.
// The ear comes last so that the mane does not hide it.
void headLion(Canvas& c, const Look& look, double) {
  // A great two-tone mane around the back, top and chin, open at the face.
  for (int layer = 0; layer < 2; ++layer) {
    // The second layer is smaller and is painted over the first, which leaves the dark tips
    // showing as a rim.
    const double outer = layer ? 12.5 : 16.5, inner = layer ? 10 : 13;
    Path mane;
    mane.moveTo({4, -9});
    for (int i = 0; i <= 14; ++i) {
      // Fifteen points, 17 degrees apart, run from -75 to -313 degrees. With y pointing down, that
      // goes over the top, round the back and under the chin, leaving 122 degrees open at the
      // face.
      const double a = (-75 - i * 17.0) * 3.14159265 / 180.0;
      // Even points lie on the outer radius and odd ones on the inner, giving eight tips with
      // seven notches between them. In the first layer, i = 0 lands near (2.8, -14.9).
      const double r = (i % 2) ? inner : outer;
      mane.lineTo({-1.5 + r * std::cos(a), 1 + r * std::sin(a)});
    }
    // Closing the path draws a straight edge at x = 4; the face painted next covers its middle
    // part.
    mane.lineTo({4, 11}).close();
    c.part(mane, material(layer ? mix(look.crest, look.skin, 0.35) : look.crest), look.outline,
           layer ? 1.6 : 3);
  }
  Path face;
  face.circle({1.6, 0}, 7.0);
  c.part(face, material(look.skin), look.outline, 1.8);
  Path muzzle;
  muzzle.ellipse({7, 2.6}, 4.2, 3.2);
  c.part(muzzle, material(mix(look.skin, Rgba{255, 240, 210, 255}, 0.45)), look.outline * 0.8, 0.8);
  Path nose;
  nose.polygon({{9.6, 0.4}, {11.4, 0.6}, {10.4, 2.0}});
  c.fill(nose, Rgba{70, 40, 36, 255});
  Path snarl;  // an open mouth under the muzzle
  snarl.polygon({{5.2, 4.4}, {10.6, 3.6}, {9.6, 7.4}, {6.4, 7.2}});
  c.part(snarl, material({110, 30, 34, 255}), look.outline * 0.8, 0.4);
  Path fang;
  // The fangs start at the upper lip and end at y = 6.8 and 6.4, short of the mouth's lower edge.
  fang.polygon({{6.2, 4.4}, {6.9, 6.8}, {7.6, 4.3}});
  fang.polygon({{8.8, 4.0}, {9.4, 6.4}, {10.0, 3.9}});
  c.fill(fang, Rgba{252, 250, 240, 255});
  Path eye;  // narrowed, yellow, under a heavy frown
  eye.polygon({{3.4, -2.2}, {6.8, -3.0}, {6.2, -1.2}, {3.8, -1.3}});
  c.fill(eye, Rgba{250, 210, 60, 255});
  Path pupil;
  pupil.circle({5.4, -2.0}, 0.55);
  c.fill(pupil, Rgba{30, 20, 16, 255});
  Path brow;
  // The brow slopes down towards the nose, which gives the frown.
  brow.moveTo({2.4, -4.8}).lineTo({7.6, -2.8});
  c.stroke(brow, 1.5, darker(look.crest, 0.45));
  Path ear;
  ear.circle({-2.4, -7.0}, 2.2);
  c.part(ear, material(look.skin), look.outline * 0.8, 0.6);
}

// Strokes the same path twice, first wide and half transparent, then thin and bright, so the
// cracks seem lit from within. The colour comes from look.emblem, which a stone boss's eye also
// uses.
void markCracks(Canvas& c, const Look& look, double) {
  Path cracks;
  cracks.moveTo({-3, -17}).lineTo({-1, -12}).lineTo({-3.6, -8}).lineTo({-1.4, -3});
  cracks.moveTo({3.6, -15}).lineTo({2, -10}).lineTo({4.4, -6});
  c.stroke(cracks, 2.2, withAlpha(look.emblem, 0.55));
  c.stroke(cracks, 0.8, mix(look.emblem, Rgba{255, 255, 230, 255}, 0.5));
}

// Glowing cracks of lava down the chest, and a boulder on the shoulder.
void markLava(Canvas& c, const Look& look, double size) {
  Path boulder;
  boulder.polygon({{-7, -15}, {-5, -21.5}, {2, -23.5}, {7.5, -20}, {8, -14.5}, {1, -12.5}});
  c.part(boulder, material(darker(look.skin, 0.12)), look.outline, 1.6);
  Path cracks;
  cracks.moveTo({-4, -12}).lineTo({-1.5, -8.5}).lineTo({-4, -5}).lineTo({-1, -1});
  cracks.moveTo({4, -11}).lineTo({1.6, -7}).lineTo({4.6, -3.6}).lineTo({3, 0});
  // This short crack joins the other two at corners they already have. Moving either corner means
  // changing it here as well.
  cracks.moveTo({-1.5, -8.5}).lineTo({1.6, -7});
  c.stroke(cracks, 2.6, withAlpha(look.emblem, 0.5));
  c.stroke(cracks, 1.0, mix(look.emblem, Rgba{255, 240, 160, 255}, 0.6));
  (void)size;
}

// Draws four short tufts, at y = -16, -12, -8 and -4, on one side of the chest. Their colour is a
// darker look.armour, so they follow the torso's colour.
void markFur(Canvas& c, const Look& look, double) {
  Path tufts;
  for (double y = -16; y < -2; y += 4) tufts.moveTo({2.6, y}).lineTo({5.2, y + 1.4});
  c.stroke(tufts, 0.8, darker(look.armour, 0.35));
}

}  // namespace hop::art
