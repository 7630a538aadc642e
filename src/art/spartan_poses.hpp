#pragma once
// The Spartan's ten animations as keyframed rig poses, shared by all eight Spartans (and by
// any soldier that moves like him).
#include <string_view>

#include "art/rig.hpp"

namespace hop::art {

enum class SpartanPose {
  hold,
  run,
  jump,
  fall,
  attTop,
  attBottom,
  superCharge,
  superSwipe,
  superAirHold,
  superAir,
  menu
};

struct PoseSample {
  Pose pose;
  bool grounded = true;
  double trail = 0;  // 0: no slash trail; otherwise how many frames back the trail reaches
};

// The pose of `kind` at `frame` of an animation `frames` long.
PoseSample spartanPose(SpartanPose kind, double frame, int frames);

// The pose names as they end the sprite names ("Hold", "Run", ... "SuperAir").
SpartanPose spartanPoseFromSuffix(std::string_view suffix, bool* ok);

}  // namespace hop::art
