#pragma once
// Fades in fixed steps, driven by a timer that re-arms itself for 1 frame: each firing either
// takes one step toward the target or, when the value is already there, says so, so the
// follow-up of "while below: step and re-arm; once reached: ..." runs in the firing after the
// last step (a fade armed for frame F shows its steps in F..F+n-1 and its follow-up in F+n).
#include "engine/tolerance.hpp"

namespace hop::game::ui {

// One step of `value` toward `target` by `step`; false when it was already there.
inline bool fadeStep(double& value, double target, double step) {
  if (engine::near(value, target)) {
    value = target;
    return false;
  }
  if (value < target) {
    value += step;
    if (engine::atLeast(value, target)) value = target;
  } else {
    value -= step;
    if (engine::atMost(value, target)) value = target;
  }
  return true;
}

// Button fades (five steps of 0.2), panel fades (ten of 0.1).
inline constexpr double kButtonFadeStep = 0.2;
inline constexpr double kPanelFadeStep = 0.1;

}  // namespace hop::game::ui
