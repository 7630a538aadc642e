/*
 * Paints a posed figure back to front, from joint positions and angles already worked out in a
 * Skeleton. drawHumanoid fixes the order; later calls cover earlier ones, so the sequence is what
 * puts far limbs behind the body and near ones in front. Limbs are drawn straight in world
 * coordinates with sizes multiplied by the body scale, while torso, skirt, head and gear are drawn
 * in a local frame between push and pop. Gear functions come from the Look and are skipped when
 * null.
 */
#include "art/humanoid.hpp"

#include <algorithm>
#include <cmath>

namespace hop::art {

namespace {

constexpr double kFar = 0.22;  // how much darker the far limbs are

void drawCape(Canvas& c, const Skeleton& k, const Look& look, const Pose& pose, double s) {
  const Vec top = k.neck + limbDir(180 - k.torsoAngle) * (-1.5 * s) + Vec{-2.5, 0} * s;
  // 0 is the hanging cape and 1 the streaming one; the clamp lets a pose swing a little past
  // either, and no further.
  const double flow = std::clamp(pose.cape, -0.3, 1.2);
  // Hanging, the hem lies at the knees behind the back; streaming, it flies out behind.
  const Vec hang = Vec{k.hip.x - 5 * s, k.hip.y + 13 * s};
  const Vec fly = top + Vec{-26, 4} * s;
  const Vec hem = hang + (fly - hang) * flow;
  const Vec side{-(hem.y - top.y), hem.x - top.x};
  // The floor avoids a division by zero when the hem lands on the top. For a hem straight below
  // the top, n is (-1, 0), so plus n is the rear edge and minus n the edge nearer the body.
  const double len = std::max(1e-6, std::hypot(side.x, side.y));
  const Vec n = side * (1.0 / len);
  Path p;
  p.moveTo(top + n * (2.5 * s));
  p.quadTo((top + hem) * 0.5 + n * (6 * s), hem + n * (6 * s));
  p.quadTo(hem + n * (1.5 * s) + (hem - top) * 0.06, hem - n * (4 * s));
  p.quadTo((top + hem) * 0.5 - n * (1.0 * s), top - n * (2.0 * s));
  p.close();
  c.part(p, material(darker(look.cape, 0.08)), look.outline, 2.2 * s);
}

void drawLeg(Canvas& c, const Skeleton& k, const Look& look, bool near, const Body& b) {
  const double s = b.scale;
  const double t = near ? 0 : kFar;
  const Vec hip = k.hip, knee = near ? k.nearKnee : k.farKnee;
  const Vec ankle = near ? k.nearAnkle : k.farAnkle;
  const double shinAngle = near ? k.nearShin : k.farShin;
  const double r = b.legR * s;
  drawLimb(c, hip, knee, r, r * 0.88, darker(look.legs, t), look.outline);
  drawLimb(c, knee, ankle, r * 0.86, r * 0.62, darker(look.greaves ? look.armour : look.legs, t),
           look.outline);
  // The foot points forward, tipping a little with the shin.
  const Vec toe = ankle + limbDir(90 + shinAngle * 0.35) * (5.2 * s) + Vec{0, 0.9 * s};
  drawLimb(c, ankle + Vec{-0.6 * s, 0.4 * s}, toe, r * 0.62, r * 0.5, darker(look.boots, t),
           look.outline);
}

void drawArm(Canvas& c, const Skeleton& k, const Look& look, bool near, const Body& b) {
  const double s = b.scale;
  const double t = near ? 0 : kFar;
  const Vec sh = near ? k.nearShoulder : k.farShoulder;
  const Vec el = near ? k.nearElbow : k.farElbow;
  const Vec hand = near ? k.nearHand : k.farHand;
  const double r = b.armR * s;
  drawLimb(c, sh, el, r, r * 0.9, darker(look.bareArms ? look.skin : look.armour, t), look.outline);
  drawLimb(c, el, hand, r * 0.88, r * 0.72, darker(look.bareArms ? look.skin : look.armour, t),
           look.outline);
}

void drawHand(Canvas& c, Vec hand, const Look& look, bool near, const Body& b) {
  const double s = b.scale;
  Path p;
  p.circle(hand, b.armR * 0.9 * s);
  c.part(p, material(darker(look.skin, near ? 0 : kFar)), look.outline, 0.9 * s);
}

void drawTorso(Canvas& c, const Skeleton& k, const Look& look, double s) {
  c.push();
  c.translate(k.hip.x, k.hip.y);
  c.rotate(k.torsoAngle);
  // torsoWidth stretches x only, so it also widens the torso mark and the belt, while the height
  // stays as it is.
  c.scale(s * look.torsoWidth, s);
  Path body;
  body.moveTo({-4.8, 1});
  body.cubicTo({-7.2, -5}, {-7.4, -13}, {-5.4, -18.5});
  body.quadTo({0, -21}, {5.8, -17});
  body.cubicTo({8.2, -13}, {6.6, -6}, {5.0, 1});
  body.close();
  c.part(body, material(look.armour), look.outline, 2.6);
  if (look.torsoMark) look.torsoMark(c, look, 1);
  // The belt.
  Path belt;
  belt.roundRect(-5.6, -2.2, 5.6, 0.8, 1);
  c.part(belt, material(look.trim), look.outline * 0.8, 0.8);
  c.pop();
}

void drawSkirt(Canvas& c, const Skeleton& k, const Look& look, double s) {
  c.push();
  c.translate(k.hip.x, k.hip.y);
  c.rotate(k.torsoAngle * 0.4);
  c.scale(s, s);
  if (look.robe > 0) {
    // The hem follows the knees so the robe strides with the legs.
    const double front = std::max(k.nearKnee.x, k.farKnee.x) - k.hip.x;
    // Knee offsets are world distances and the frame is already scaled, so they are divided by s
    // below. With s 2 and knees 6 ahead of and 4 behind the hip, the hem runs from -4 / 2 - 5 = -7
    // to 6 / 2 + 5 = 8.
    const double back = std::min(k.nearKnee.x, k.farKnee.x) - k.hip.x;
    const double L = look.robe;
    Path robe;
    robe.moveTo({-5.5, -1});
    robe.quadTo({back / s - 4, L * 0.55}, {back / s - 5, L});
    robe.quadTo({(front + back) / (2 * s), L + 1.5}, {front / s + 5, L});
    robe.quadTo({front / s + 4, L * 0.55}, {5.5, -1});
    robe.close();
    c.part(robe, material(look.tunic), look.outline, 2.4);
  } else {
    Path skirt;
    skirt.moveTo({-6, -1.5});
    skirt.lineTo({6, -1.5});
    skirt.lineTo({7.2, 7});
    skirt.lineTo({-7.2, 7});
    skirt.close();
    c.part(skirt, material(look.tunic), look.outline, 1.6);
    Path strips;
    for (double x : {-3.6, 0.0, 3.6}) strips.moveTo({x, 1}).lineTo({x * 1.12, 6.6});
    c.stroke(strips, 0.55, darker(look.tunic, 0.4));
  }
  c.pop();
}

void drawHead(Canvas& c, const Skeleton& k, const Look& look, const Body& b) {
  // Makes 7.2 the head's radius in the local frame whatever the body: headR 9 at scale 1 gives
  // 1.25, and 7.2 * 1.25 = 9. Head gear relies on this.
  const double s = b.scale * b.headR / 7.2;
  c.push();
  c.translate(k.head.x, k.head.y);
  c.rotate(k.headAngle);
  c.scale(s, s);
  Path head;
  head.circle({0, 0}, 7.2);
  c.part(head, material(look.skin), look.outline, 2);
  if (look.plainEye) {
    Path eye;
    eye.ellipse({3.4, -0.8}, 0.9, 1.3);
    c.fill(eye, look.eye);
  }
  if (look.head) look.head(c, look, 7.2);
  c.pop();
}

void drawShield(Canvas& c, const Skeleton& k, const Look& look, const Pose& pose, double s) {
  if (!look.shield) return;
  c.push();
  c.translate(k.farHand.x, k.farHand.y);
  c.rotate(k.torsoAngle * 0.5 + pose.shield);
  c.scale(s * look.shieldSize, s * look.shieldSize);
  look.shield(c, look, 1);
  c.pop();
}

}  // namespace

Rgba darker(Rgba c, double t) {
  // The dark tone takes c's own alpha, so darkening leaves the transparency as it was.
  return mix(c, Rgba{20, 14, 24, c.a}, t);
}

void drawLimb(Canvas& c, Vec a, Vec b, double ra, double rb, Rgba color, double outline) {
  Path p;
  p.capsule(a, b, ra, rb);
  c.part(p, material(color), outline, std::min(ra, rb) * 0.55);
}

// Must agree with drawWeaponAt on the angle and the reach: a weaponLength of 18 at scale 1.5 ends
// 27 units from the hand.
Vec weaponTip(const Look& look, Vec hand, double angle, double scale) {
  return hand + limbDir(angle) * (look.weaponLength * scale);
}

void drawWeaponAt(Canvas& c, const Look& look, Vec hand, double angle, double scale) {
  if (!look.weapon) return;
  c.push();
  c.translate(hand.x, hand.y);
  // Weapon angles count 90 as straight ahead, so at 90 the weapon keeps its own +x direction and
  // needs no turn.
  c.rotate(90 - angle);
  c.scale(scale, scale);
  look.weapon(c, look, look.weaponLength);
  c.pop();
}

void drawHumanoid(Canvas& c, const Body& body, const Skeleton& k, const Look& look,
                  const Pose& pose) {
  const double s = body.scale;
  if (look.capeOn) drawCape(c, k, look, pose, s);
  drawLeg(c, k, look, false, body);
  if (look.armsOn) {
    drawArm(c, k, look, false, body);
    drawHand(c, k.farHand, look, false, body);
  }
  // A robe hangs over both legs, so the near leg goes in before the torso; without one it comes
  // after the torso, and a skirt then covers its top.
  if (look.robe > 0) drawLeg(c, k, look, true, body);
  drawTorso(c, k, look, s);
  if (look.robe <= 0) drawLeg(c, k, look, true, body);
  if (look.skirtOn || look.robe > 0) drawSkirt(c, k, look, s);
  if (look.armsOn) drawShield(c, k, look, pose, s);
  drawHead(c, k, look, body);
  if (!look.armsOn) return;
  drawArm(c, k, look, true, body);
  // The weapon goes between the arm and the hand so that the hand covers the grip.
  drawWeaponAt(c, look, k.nearHand, pose.weapon, s);
  drawHand(c, k.nearHand, look, true, body);
}

}  // namespace hop::art
