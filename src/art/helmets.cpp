/*
 * Paints headgear in the frame that drawHead sets up: origin at the centre of the head, +x toward
 * the face, y down, for a head of radius 7.2. The painters ignore the size they are passed and use
 * fixed coordinates, so other head sizes come from the canvas scale alone. Paint order does the
 * layering: crests, stands and far parts go first, the shell covers their lower ends, and trim or
 * face pieces follow. The skin and the plain eye are already there, so an opening in a shell shows
 * the face by leaving it uncovered.
 */
#include <cmath>

#include "art/gear.hpp"

namespace hop::art {

namespace {

// A horsehair crest running front to back over the head.
void crest(Canvas& c, const Look& look, double lift, double height, double from, double to) {
  // The band is an arc about (0, -1) with angles in degrees; with y down, -90 is straight up, -180
  // the back and 0 the face side. lift is the gap above radius 8.2, which sits just outside a
  // shell top at y -9.
  Path band;
  band.arcBand({0, -1}, 8.2 + lift, 8.2 + lift + height, from, to);
  c.part(band, material(look.crest), look.outline, 1.4);
  Path hairs;
  // Starting at 1 and stopping at 8 of 9 steps keeps hairs off the two ends. From -172 to -28 the
  // step is 16 degrees, so they run from -156 to -44. Each spans 30 to 90 percent of the band's
  // height.
  for (int i = 1; i < 9; ++i) {
    const double a = (from + (to - from) * i / 9.0) * 3.14159265 / 180.0;
    const double r0 = 8.2 + lift + height * 0.3, r1 = 8.2 + lift + height * 0.9;
    hairs.moveTo({r0 * std::cos(a), -1 + r0 * std::sin(a)});
    hairs.lineTo({r1 * std::cos(a), -1 + r1 * std::sin(a)});
  }
  c.stroke(hairs, 0.45, darker(look.crest, 0.35));
}

// Draws the post under a raised crest; its foot at y -7.6 lies inside the shell painted later. The
// height has to go with the crest's lift: 3.2 puts the top at -11.8, just under a band with lift
// 3.0, whose lower edge is at -1 - 11.2 = -12.2.
void crestStand(Canvas& c, const Look& look, double height) {
  Path stand;
  stand.roundRect(-1.2, -8.6 - height, 1.2, -7.6, 0.6);
  c.part(stand, material(look.armour), look.outline * 0.8, 0.5);
}

// The points from (8.5, -1.9) back to (3.0, -0.6) and out to (8.4, 2.4) cut a notch open at the
// front, and the plain eye at (3.4, -0.8) looks out through it. Moving those points can hide the
// eye.
Path corinthianShell() {
  Path p;
  p.polygon({{-8.9, 6.0},
             {-7.6, 2.0},
             {-8.2, -3.5},
             {-5.0, -7.8},
             {0.0, -9.0},
             {4.8, -7.6},
             {7.6, -4.2},
             {8.5, -1.9},
             {3.8, -1.9},
             {3.0, -0.6},
             {3.8, 0.9},
             {6.4, 1.2},
             {8.4, 2.4},
             {8.1, 6.6},
             {4.5, 7.7},
             {1.2, 5.2},
             {-2.0, 5.6},
             {-5.0, 7.2}});
  return p;
}

void shellWithRidge(Canvas& c, const Look& look, const Path& shell) {
  c.part(shell, material(look.armour), look.outline, 1.8);
  Path ridge;
  ridge.moveTo({-6.8, 1.2}).quadTo({-1, 2.6}, {3.6, 1.6});
  c.stroke(ridge, 0.5, darker(look.armour, 0.35));
}

}  // namespace

void helmCorinthian(Canvas& c, const Look& look, double) {
  crest(c, look, 0.6, 4.6, -172, -28);
  shellWithRidge(c, look, corinthianShell());
}

void helmCorinthianTall(Canvas& c, const Look& look, double) {
  crestStand(c, look, 3.2);
  crest(c, look, 3.0, 6.2, -178, -20);
  shellWithRidge(c, look, corinthianShell());
}

void helmTransverse(Canvas& c, const Look& look, double) {
  // The crest runs ear to ear, so from the side it is a tall fan on top.
  Path fan;
  // The fan's foot at y -8 lies below the shell's top at -9, so the shell painted next hides the
  // join.
  fan.moveTo({-3.5, -8}).quadTo({-5.5, -19}, {0, -20.5}).quadTo({5.5, -19}, {3.5, -8}).close();
  c.part(fan, material(look.crest), look.outline, 1.6);
  shellWithRidge(c, look, corinthianShell());
}

void helmAttic(Canvas& c, const Look& look, double) {
  crestStand(c, look, 4.0);
  crest(c, look, 3.8, 5.2, -176, -40);
  Path shell;
  // The face is open here: the edge runs from the peak at (9.4, -2.4) back to (1.0, 0.4) and down
  // the cheek, leaving the skin in front bare.
  shell.polygon({{-8.8, 5.4},
                 {-7.8, 1.5},
                 {-8.2, -3.8},
                 {-5.0, -7.9},
                 {0.0, -9.0},
                 {5.0, -7.6},
                 {8.0, -4.4},
                 {9.4, -2.4},
                 {6.2, -2.0},
                 {2.4, -2.4},
                 {1.0, 0.4},
                 {2.8, 5.4},
                 {-0.6, 6.8},
                 {-3.6, 4.6},
                 {-6.0, 6.8}});
  c.part(shell, material(look.armour), look.outline, 1.8);
}

void helmChalcidian(Canvas& c, const Look& look, double) {
  crestStand(c, look, 2.6);
  // -186 goes 6 degrees past the horizontal, so the back end of the crest dips a little below the
  // arc's centre.
  crest(c, look, 2.2, 4.4, -186, -40);
  Path shell;
  // The points from (5.8, -1.9) to (4.4, -1.7) drop to y 1.8 and return, forming a nose guard in
  // front of the eye.
  shell.polygon({{-8.8, 6.0},
                 {-7.6, 1.6},
                 {-8.2, -3.6},
                 {-5.0, -7.8},
                 {0.0, -9.0},
                 {5.0, -7.6},
                 {7.8, -4.2},
                 {8.6, -1.8},
                 {5.8, -1.9},
                 {6.6, 1.6},
                 {5.6, 1.8},
                 {4.4, -1.7},
                 {2.8, -1.4},
                 {2.2, 1.4},
                 {3.8, 5.8},
                 {0.8, 7.0},
                 {-2.6, 5.0},
                 {-5.4, 7.0}});
  c.part(shell, material(look.armour), look.outline, 1.8);
}

void helmHorned(Canvas& c, const Look& look, double) {
  const Material horn = material(Rgba{238, 226, 196, 255});
  Path back;  // the far horn sweeps up behind
  back.moveTo({-4.5, -6}).quadTo({-12, -8}, {-12.5, -17}).quadTo({-8.5, -11}, {-1.5, -8.6}).close();
  c.part(back, horn, look.outline, 1.0);
  Path shell;
  shell.moveTo({-8.6, 2.6});
  shell.cubicTo({-9.6, -6}, {-4, -9.6}, {1, -9.2});
  shell.cubicTo({6, -8.8}, {9, -5}, {8.8, -1.6});
  shell.lineTo({5.2, -1.6}).lineTo({5.0, 3.0}).lineTo({3.6, 3.0}).lineTo({3.4, -1.6});
  shell.lineTo({-5.6, -1.0}).lineTo({-6.4, 2.8}).close();
  c.part(shell, material(look.armour), look.outline, 1.8);
  // Painted after the shell so that its root lies on top, while the far horn's root is hidden
  // behind the shell; that order gives the depth.
  Path front;
  front.moveTo({3.5, -7.6}).quadTo({11.5, -8}, {13, -16.5}).quadTo({8.5, -11}, {4.2, -5.2}).close();
  c.part(front, horn, look.outline, 1.0);
  Path rivets;
  for (double x : {-5.0, -2.0, 1.0}) rivets.circle({x, -1.8}, 0.55);
  c.fill(rivets, darker(look.armour, 0.4));
}

void helmGalea(Canvas& c, const Look& look, double) {
  Path fan;  // a transverse crest in a holder
  fan.moveTo({-2.8, -8.6}).quadTo({-4, -16.5}, {0, -17.5}).quadTo({4, -16.5}, {2.8, -8.6}).close();
  c.part(fan, material(look.crest), look.outline, 1.4);
  Path shell;
  shell.moveTo({-10.2, 3.4});
  shell.lineTo({-7.8, 0.4});
  shell.cubicTo({-8.8, -6.5}, {-3.5, -9.4}, {1, -9.2});
  shell.cubicTo({6, -9}, {8.6, -5.5}, {8.4, -2.8});
  shell.lineTo({9.6, -2.6}).lineTo({9.4, -1.4}).lineTo({-4.6, -1.8});
  shell.lineTo({-6.6, 1.4}).lineTo({-6.6, 3.8}).close();
  c.part(shell, material(look.metal), look.outline, 1.8);
  Path cheek;
  cheek.moveTo({-1.2, -1.8}).lineTo({3.6, -1.8}).quadTo({4.4, 3}, {2.6, 6.6});
  cheek.lineTo({-0.6, 6.2}).quadTo({-1.8, 2}, {-1.2, -1.8}).close();
  c.part(cheek, material(look.metal), look.outline * 0.9, 1.0);
  Path trim;
  trim.moveTo({-7.8, -2.2}).lineTo({8.4, -2.2});
  c.stroke(trim, 0.8, look.armour);
}

void helmGreat(Canvas& c, const Look& look, double) {
  Path shell;
  shell.moveTo({-8.6, 7.6}).lineTo({-8.8, -6.2}).quadTo({-8.4, -9.6}, {-4, -9.8});
  shell.lineTo({4.6, -9.8}).quadTo({9, -9.6}, {9.2, -5.8}).lineTo({9.4, 5.0});
  shell.quadTo({6.5, 8.6}, {2, 8.4}).close();
  c.part(shell, material(look.metal), look.outline, 2.0);
  Path slit;
  // The slit runs to x 9.6, past the shell's front edge at about 9.3, so it breaks the outline
  // there. The shell hides the skin and the eye, so the opening is a dark shape painted on top.
  slit.roundRect(2.0, -2.6, 9.6, -0.9, 0.6);
  c.fill(slit, Rgba{20, 16, 24, 255});
  Path holes;
  for (double y : {2.4, 4.4}) {
    for (double x : {5.0, 7.2}) holes.circle({x, y}, 0.55);
  }
  c.fill(holes, Rgba{30, 24, 30, 255});
  Path band;
  // Painted last, the band crosses the slit and passes between the two columns of holes at x 5.0
  // and 7.2.
  band.moveTo({6.2, -9.6}).lineTo({6.2, 8.0});
  c.stroke(band, 1.1, look.crest);
}

void headTurban(Canvas& c, const Look& look, double) {
  Path wrap;
  wrap.moveTo({-8.0, 2.0});
  wrap.cubicTo({-9.4, -6.8}, {-3.4, -10.8}, {2.2, -9.8});
  wrap.cubicTo({7.0, -9.0}, {8.6, -5.4}, {8.0, -2.4});
  wrap.lineTo({2.2, -2.2});
  wrap.quadTo({-1.0, -0.8}, {-2.0, 4.6});
  wrap.lineTo({-1.0, 8.0}).lineTo({-6.0, 7.0}).close();
  c.part(wrap, material(look.crest), look.outline, 1.8);
  Path folds;
  folds.moveTo({-7, -4}).quadTo({0, -7.5}, {7.2, -4.6});
  folds.moveTo({-6.5, -0.8}).quadTo({-1, -3.8}, {4, -2.6});
  c.stroke(folds, 0.55, darker(look.crest, 0.35));
  Path beard;
  beard.moveTo({1.0, 3.0}).quadTo({6.5, 2.6}, {7.4, 4.2}).quadTo({6, 9.6}, {1.6, 8.2}).close();
  c.part(beard, material(Rgba{54, 38, 32, 255}), look.outline * 0.8, 0.8);
}

void headHood(Canvas& c, const Look& look, double) {
  Path hood;
  hood.moveTo({-7.0, 8.4});
  hood.cubicTo({-10.6, 0}, {-6.5, -11.5}, {2.0, -10.2});
  hood.cubicTo({7.0, -9.6}, {9.4, -5.8}, {8.8, -2.6});
  hood.lineTo({5.6, -3.0}).quadTo({1.4, -2.8}, {0.6, 2.4});
  hood.quadTo({0.4, 6.4}, {3.4, 8.6}).close();
  c.part(hood, material(look.crest), look.outline, 1.8);
  Path mask;
  // The mask covers the lower face from about y 1.4 down, so the plain eye at -0.8 stays visible
  // above it.
  mask.moveTo({1.6, 1.6}).lineTo({8.6, 1.4}).quadTo({8.4, 5.8}, {3.4, 6.2}).close();
  c.part(mask, material(darker(look.crest, 0.3)), look.outline * 0.7, 0.6);
}

void headWizardHat(Canvas& c, const Look& look, double) {
  Path brim;
  brim.ellipse({0.5, -5.4}, 11.5, 2.4, -6);
  c.part(brim, material(look.crest), look.outline, 1.0);
  Path cone;
  cone.moveTo({-7.2, -5.6}).quadTo({-3.4, -14}, {-8.6, -24.5});
  cone.quadTo({0.4, -18}, {7.6, -6.6}).close();
  c.part(cone, material(look.crest), look.outline, 2.0);
  Path stars;
  stars.circle({-1.6, -12.5}, 1.0).circle({1.6, -8.6}, 0.7);
  c.fill(stars, look.emblem);
  Path beard;
  // The beard hangs to y 15.5, well past the chin. drawHumanoid paints the head after the torso
  // and before the near arm, so the beard lies on the chest but under that arm.
  beard.moveTo({-1.0, 2.2}).quadTo({7, 1.0}, {8.2, 3.6});
  beard.quadTo({7.2, 12.5}, {3.0, 15.5}).quadTo({-0.6, 9}, {-1.0, 2.2}).close();
  c.part(beard, material(Rgba{226, 226, 232, 255}), look.outline * 0.9, 1.0);
}

void headBrute(Canvas& c, const Look& look, double) {
  Path cap;
  cap.moveTo({-8.6, 3.0});
  cap.cubicTo({-9.8, -6}, {-4, -10}, {1, -9.6});
  cap.cubicTo({6.4, -9.2}, {9.4, -5.4}, {9.0, -2.0});
  cap.lineTo({-6.0, -0.6}).lineTo({-6.8, 3.2}).close();
  c.part(cap, material(look.metal), look.outline, 1.8);
  Path spikes;
  spikes.polygon({{-4.5, -8.6}, {-3.2, -13.5}, {-1.4, -9.4}});
  spikes.polygon({{0.6, -9.4}, {2.4, -14.2}, {3.8, -8.8}});
  c.part(spikes, material(look.metal), look.outline * 0.8, 0.6);
  Path brow;
  brow.moveTo({2.4, -2.4}).lineTo({7.6, -1.4});
  c.stroke(brow, 1.0, Rgba{50, 30, 26, 255});
  Path jaw;
  jaw.moveTo({2.0, 3.6}).quadTo({8.6, 3.2}, {8.0, 6.4}).quadTo({4.4, 8.6}, {1.4, 7.0}).close();
  c.part(jaw, material(Rgba{80, 50, 34, 255}), look.outline * 0.8, 0.8);
}

void headHealer(Canvas& c, const Look& look, double) {
  Path cap;
  cap.moveTo({-8.0, 1.0}).cubicTo({-8.8, -7}, {-2, -9.6}, {2.4, -9.0});
  cap.cubicTo({6.6, -8.4}, {8.2, -5.6}, {7.6, -4.4}).lineTo({-4.0, -3.6});
  cap.lineTo({-5.8, 2.2}).close();
  c.part(cap, material(look.crest), look.outline, 1.6);
  Path cross;
  // Two bars of 2 by 4 share the centre (-1.6, -6.2); move both together to keep the cross even.
  cross.rect(-2.6, -8.2, -0.6, -4.2).rect(-3.6, -7.2, 0.4, -5.2);
  c.fill(cross, look.emblem);
}

}  // namespace hop::art
