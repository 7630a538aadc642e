#include "platform/step_clock.hpp"

#include <algorithm>
#include <cmath>

namespace hop::platform {

namespace {

// A frame time within half a millisecond of a whole number of steps counts as exactly that,
// so timer jitter on a 60 Hz display does not make one frame run no step and the next two.
double snapToSteps(double dt) {
  const double steps = std::round(dt / StepClock::kStep);
  return steps >= 1 && std::fabs(dt - steps * StepClock::kStep) < 0.0005 ? steps * StepClock::kStep
                                                                         : dt;
}

}  // namespace

int StepClock::advance(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  owed_ = std::min(owed_ + snapToSteps(seconds), kMaxCatchUp * kStep);
  const int steps = static_cast<int>(std::floor(owed_ / kStep + 1e-9));
  owed_ = std::max(0.0, owed_ - steps * kStep);
  return steps;
}

}  // namespace hop::platform
