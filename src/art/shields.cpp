/*
 * Draws the hand-held shields and the markings on a soldier's chest, each as a few simple shapes
 * coloured from the given Look. The functions share one signature, so a Look can hold any of them
 * in its shield or torsoMark field; the unnamed double is there only to fit that signature. Shapes
 * are painted back to front, the body first and the emblem, seams or boss over it, so the order of
 * the calls decides what stays visible. Coordinates are local to the shield or torso, with smaller
 * y higher up.
 */
#include <cmath>

#include "art/gear.hpp"

namespace hop::art {

void shieldAspis(Canvas& c, const Look& look, double) {
  // A round hoplon seen from the side, turned a little towards the viewer.
  Path rim;
  rim.ellipse({2.6, -1.5}, 7.4, 15.6);
  c.part(rim, material(look.shieldRim), look.outline, 1.4);
  Path face;
  // The face sits 1.0 further right than the rim, which gives the turn: the rim shows 2.8 wide on
  // the left (-4.8 to -2.0) but only 0.8 on the right (9.2 to 10.0).
  face.ellipse({3.6, -1.5}, 5.6, 13.4);
  c.part(face, material(look.shieldFace), 0, 2.2);
  Path lambda;  // the emblem, squeezed by the angle
  lambda.moveTo({1.6, 5.0}).lineTo({3.8, -8.0}).lineTo({6.0, 5.0});
  c.stroke(lambda, 1.6, look.emblem);
}

void shieldScutum(Canvas& c, const Look& look, double) {
  Path board;
  board.roundRect(-1.2, -17, 7.2, 15, 2.6);
  c.part(board, material(look.shieldFace), look.outline, 1.6);
  Path edge;
  edge.roundRect(-0.2, -16, 6.2, 14, 2.0);
  c.stroke(edge, 0.7, look.shieldRim, true);
  Path wings;
  wings.moveTo({3, -12}).quadTo({6, -7}, {3, -4});
  wings.moveTo({3, 2}).quadTo({6, 7}, {3, 10});
  c.stroke(wings, 1.0, look.emblem);
  Path boss;
  boss.ellipse({3.4, -1}, 2.2, 3.0);
  c.part(boss, material(look.emblem), look.outline * 0.8, 0.8);
}

void shieldKite(Canvas& c, const Look& look, double) {
  Path kite;
  kite.moveTo({-0.8, -13}).quadTo({3.4, -15.5}, {7.8, -13});
  kite.quadTo({8.2, 2}, {3.4, 17}).quadTo({-1.4, 2}, {-0.8, -13}).close();
  c.part(kite, material(look.shieldFace), look.outline, 1.6);
  Path cross;
  // rect takes two opposite corners, not a width and height: the crossbar runs from y -6.4 to
  // -4.6.
  cross.rect(2.6, -12.5, 4.4, 13).rect(-0.2, -6.4, 7.4, -4.6);
  c.fill(cross, look.emblem);
}

void shieldWood(Canvas& c, const Look& look, double) {
  Path board;
  board.ellipse({2.6, -1.5}, 7.0, 14.5);
  c.part(board, material(look.shieldFace), look.outline, 1.6);
  Path planks;
  // The top plank is the tightest fit: at y -8 the oval's left edge is near x -3.66, and the line
  // starts at -3.6.
  for (double y : {-8.0, -2.0, 4.0}) planks.moveTo({-3.6, y}).lineTo({8.6, y + 0.6});
  c.stroke(planks, 0.55, darker(look.shieldFace, 0.4));
  Path boss;
  boss.circle({3.4, -1.5}, 2.8);
  c.part(boss, material(look.metal), look.outline * 0.8, 0.9);
}

void shieldWicker(Canvas& c, const Look& look, double) {
  Path board;
  board.roundRect(-1.0, -19, 6.4, 14, 1.2);
  c.part(board, material(look.shieldFace), look.outline, 1.4);
  Path weave;
  // Ten strands, at y -16 to 12.8; the last one ends at 12.8 + 1.2 = 14, right on the board's
  // lower edge.
  for (double y = -16; y < 13; y += 3.2) weave.moveTo({-0.4, y}).lineTo({5.8, y + 1.2});
  c.stroke(weave, 0.5, darker(look.shieldFace, 0.35));
  Path band;
  band.rect(1.6, -19, 3.4, 14);
  c.fill(band, look.emblem);
}

void markMuscles(Canvas& c, const Look& look, double) {
  Path abs;
  abs.moveTo({4.6, -14.6}).quadTo({1.4, -12.4}, {0.8, -10.8});
  abs.moveTo({2.2, -8.0}).lineTo({5.2, -8.4});
  abs.moveTo({2.0, -4.8}).lineTo({4.8, -5.0});
  c.stroke(abs, 0.55, darker(look.armour, 0.38));
}

void markMail(Canvas& c, const Look& look, double) {
  Path rings;
  for (double y = -16; y < -1; y += 2.6) {
    // Rows whose truncated y is odd shift left by 1, because the remainder of a negative odd
    // number is -1: y -13.4 gives -13, so that row starts at x -5.8 instead of -4.8.
    for (double x = -4.8; x < 5.4; x += 2.4) rings.circle({x + (static_cast<int>(y) % 2), y}, 0.5);
  }
  c.fill(rings, darker(look.armour, 0.32));
}

void markSash(Canvas& c, const Look& look, double) {
  Path sash;
  sash.moveTo({-5.6, -17}).lineTo({-2.8, -18.4}).lineTo({6.0, -3.6}).lineTo({4.2, -1.6}).close();
  c.part(sash, material(look.emblem), look.outline * 0.7, 0.8);
}

}  // namespace hop::art
