#pragma once
// Turns elapsed wall time into whole logic steps at 60 per second, so the game runs at the
// same speed on a 30, 60, 90, 120 or 144 Hz display. A long stall is dropped, not caught up.

namespace hop::platform {

class StepClock {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr int kMaxCatchUp = 5;  // steps at most per call

  // Adds `seconds` of wall time; returns how many steps are due now.
  int advance(double seconds);
  // Forgets any time owed (after a pause, so the game does not rush).
  void reset() { owed_ = 0; }

 private:
  double owed_ = 0;
};

}  // namespace hop::platform
