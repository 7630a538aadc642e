#pragma once
// A character rig: a humanoid skeleton posed by joint angles, and keyframed poses sampled at
// any frame, so one set of keys gives an animation of any length.
#include <array>
#include <span>

#include "art/raster.hpp"

namespace hop::art {

// Joint angles in degrees. Limbs hang straight down at 0 and swing forward (towards the way
// the figure faces) with positive angles; arms are measured from the torso, forearms and
// shins from their parent limb. The weapon's angle is absolute: 0 points down, 90 forward,
// 180 up. Positions are world units from the feet.
struct Pose {
  double hipX = 0, hipY = -27;  // the pelvis; hipY is ignored for grounded animations
  double lean = 0;              // the torso, positive leaning forward
  double head = 0;
  double nearShoulder = 0, nearElbow = 0;  // the arm on the viewer's side: the weapon arm
  double farShoulder = 0, farElbow = 0;    // the far arm: the shield arm
  double nearHip = 0, nearKnee = 0, farHip = 0, farKnee = 0;
  double weapon = 90;
  double shield = 0;  // tilt of the shield
  double cape = 0;    // 0 hanging, 1 streaming back
  double glow = 0;    // effect strength, 0..1
};

struct Key {
  double frame;
  Pose pose;
};

// The pose at `frame` between the keys (sorted by frame), eased; a looping animation of
// `length` frames blends its last key back into its first.
Pose sample(std::span<const Key> keys, double frame, double length, bool loop);

// Proportions of a humanoid body, world units.
struct Body {
  double thigh = 12.5, shin = 12.5, upperArm = 9.5, foreArm = 9;
  double torso = 17, headR = 8.2, neck = 2.2;
  double legR = 3.9, armR = 3.2;  // limb thickness (radius at the root)
  double scale = 1;               // the whole figure
};

struct Skeleton {
  Vec hip, neck, head;
  Vec nearShoulder, nearElbow, nearHand, farShoulder, farElbow, farHand;
  Vec nearKnee, nearAnkle, farKnee, farAnkle;
  double torsoAngle = 0;                                          // lean, degrees
  double nearUpper = 0, nearFore = 0, farUpper = 0, farFore = 0;  // absolute limb angles
  double nearThigh = 0, nearShin = 0, farThigh = 0, farShin = 0;
  double headAngle = 0;
};

// Joint positions for `pose`; grounded figures are lifted or lowered so the lower foot rests
// on y = 0.
Skeleton solve(const Body& body, const Pose& pose, bool grounded);

// (sin a, cos a): a limb direction for angle a from straight down, positive forward.
Vec limbDir(double degrees);

}  // namespace hop::art
