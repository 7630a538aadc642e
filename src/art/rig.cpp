/*
 * Animates a jointed figure: sample picks a Pose from keyframes, and solve turns that Pose and a
 * Body's measurements into joint positions and limb angles. Angles are in degrees and y grows
 * downwards. Neither function keeps state between calls, so equal input gives an equal Skeleton.
 */
#include "art/rig.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hop::art {

namespace {

// blend interpolates only what is listed here; a Pose field left out would keep the earlier key's
// value until the next segment.
constexpr std::array kFields{
    &Pose::hipX,         &Pose::hipY,      &Pose::lean,        &Pose::head,
    &Pose::nearShoulder, &Pose::nearElbow, &Pose::farShoulder, &Pose::farElbow,
    &Pose::nearHip,      &Pose::nearKnee,  &Pose::farHip,      &Pose::farKnee,
    &Pose::weapon,       &Pose::shield,    &Pose::cape,        &Pose::glow,
};

// Slope is zero at both ends, so motion settles at each key: 0.25 becomes about 0.16.
double ease(double t) {
  return t * t * (3 - 2 * t);
}

Pose blend(const Pose& a, const Pose& b, double t) {
  Pose out = a;
  for (auto field : kFields) out.*field = a.*field + (b.*field - a.*field) * t;
  return out;
}

}  // namespace

// 0 degrees points straight down and 90 along +x.
Vec limbDir(double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  return {std::sin(r), std::cos(r)};
}

// Keys must be in ascending frame order, as the ends are read from front and back and the search
// takes the first matching pair.
Pose sample(std::span<const Key> keys, double frame, double length, bool loop) {
  if (keys.empty()) return {};
  if (keys.size() == 1) return keys.front().pose;
  // The second fmod brings negative frames into range: with length 10, -1 becomes 9.
  if (loop && length > 0) frame = std::fmod(std::fmod(frame, length) + length, length);
  const Key& first = keys.front();
  const Key& last = keys.back();
  if (frame <= first.frame && !loop) return first.pose;
  if (frame >= last.frame) {
    if (!loop) return last.pose;
    const double span = length - last.frame + first.frame;
    return blend(last.pose, first.pose, ease(span > 0 ? (frame - last.frame) / span : 0));
  }
  if (frame < first.frame) {  // looping, before the first key: coming round from the last
    // The gap across the seam. Keys at 2 and 8 with length 10 leave a span of 4, so frame 0 is
    // halfway from last to first.
    const double span = length - last.frame + first.frame;
    const double t = span > 0 ? (frame + length - last.frame) / span : 0;
    return blend(last.pose, first.pose, ease(t));
  }
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (frame >= a.frame && frame <= b.frame) {
      const double span = b.frame - a.frame;
      return blend(a.pose, b.pose, ease(span > 0 ? (frame - a.frame) / span : 0));
    }
  }
  return last.pose;
}

Skeleton solve(const Body& body, const Pose& p, bool grounded) {
  const double s = body.scale;
  Skeleton k;
  k.hip = {p.hipX * s, p.hipY * s};
  k.torsoAngle = p.lean;
  const Vec up = limbDir(180 - p.lean) * s;  // the torso points up, tipped forward by lean
  k.neck = k.hip + up * body.torso;
  k.headAngle = p.lean + p.head;
  k.head = k.neck + limbDir(180 - k.headAngle) * (body.neck + body.headR) * s;
  k.nearShoulder = k.hip + up * (body.torso - 2.5) + Vec{0.6, 0} * s;
  k.farShoulder = k.hip + up * (body.torso - 2.5) + Vec{-1.4, 0} * s;
  // Arm angles add up from the torso, so leaning swings the arms along. The thighs further down
  // leave out `lean`, so the legs stay put.
  k.nearUpper = p.lean + p.nearShoulder;
  k.nearFore = k.nearUpper + p.nearElbow;
  k.nearElbow = k.nearShoulder + limbDir(k.nearUpper) * body.upperArm * s;
  k.nearHand = k.nearElbow + limbDir(k.nearFore) * body.foreArm * s;
  k.farUpper = p.lean + p.farShoulder;
  k.farFore = k.farUpper + p.farElbow;
  k.farElbow = k.farShoulder + limbDir(k.farUpper) * body.upperArm * s;
  k.farHand = k.farElbow + limbDir(k.farFore) * body.foreArm * s;
  k.nearThigh = p.nearHip;
  k.nearShin = p.nearHip + p.nearKnee;
  k.farThigh = p.farHip;
  k.farShin = p.farHip + p.farKnee;
  k.nearKnee = k.hip + limbDir(k.nearThigh) * body.thigh * s;
  k.nearAnkle = k.nearKnee + limbDir(k.nearShin) * body.shin * s;
  k.farKnee = k.hip + limbDir(k.farThigh) * body.thigh * s;
  k.farAnkle = k.farKnee + limbDir(k.farShin) * body.shin * s;
  if (grounded) {
    // The sole sits about a leg radius below the ankle.
    const double sole = std::max(k.nearAnkle.y, k.farAnkle.y) + body.legR * 0.8 * s;
    // Puts the lower sole at y = 0, which cancels hipY. Every joint must be in the list below or
    // it would come apart from the rest; angles need no shift.
    const Vec lift{0, -sole};
    for (Vec* v :
         {&k.hip, &k.neck, &k.head, &k.nearShoulder, &k.nearElbow, &k.nearHand, &k.farShoulder,
          &k.farElbow, &k.farHand, &k.nearKnee, &k.nearAnkle, &k.farKnee, &k.farAnkle}) {
      *v = *v + lift;
    }
  }
  return k;
}

}  // namespace hop::art
