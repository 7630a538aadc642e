/*
 * Feeds StepClock made-up frame times and checks how many game steps each advance() hands back.
 * simulate() plays ten seconds of a display and gathers the counts into a Tally for the refresh
 * rate tests; the other tests drive the clock directly. No real time is read, so a run repeats
 * exactly.
 */
#include "platform/step_clock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hop::platform {
namespace {

struct Tally {
  int steps = 0;
  int most = 0;  // steps in one call at most
  int least = 99;
};

// Ten seconds of a display refreshing at `hz`, each frame off by a little jitter.
Tally simulate(double hz, double jitter) {
  StepClock clock;
  Tally r;
  const int frames = static_cast<int>(std::lround(10 * hz));
  for (int i = 0; i < frames; ++i) {
    // The remainder lies in 0 to 12, so the factor stays within -1 and 1. For i = 1 it is 2, which
    // shortens the frame by 4/6 of the jitter.
    const double wobble = jitter * ((i * 7919) % 13 - 6) / 6.0;  // deterministic, averages 0
    const int n = clock.advance(1.0 / hz + wobble);
    r.steps += n;
    r.most = std::max(r.most, n);
    r.least = std::min(r.least, n);
  }
  return r;
}

TEST(StepClock, EveryRefreshRateRunsAtGameSpeed) {
  struct Case {
    double hz;
    int most;  // steps a single frame may need
  };
  for (const Case c : {Case{30, 2}, Case{60, 1}, Case{75, 1}, Case{90, 1}, Case{120, 1},
                       Case{144, 1}, Case{59.94, 1}}) {
    SCOPED_TRACE(c.hz);
    const Tally r = simulate(c.hz, 0.0002);
    EXPECT_NEAR(r.steps, 600, 2);
    EXPECT_LE(r.most, c.most);
  }
}

TEST(StepClock, JitterAtSixtyHertzStillRunsOneStepPerFrame) {
  const Tally r = simulate(60, 0.0004);
  EXPECT_EQ(r.least, 1);
  EXPECT_EQ(r.most, 1);
  EXPECT_EQ(r.steps, 600);
}

TEST(StepClock, ThirtyHertzRunsTwoStepsEveryFrame) {
  const Tally r = simulate(30, 0.0004);
  EXPECT_EQ(r.least, 2);
  EXPECT_EQ(r.most, 2);
}

TEST(StepClock, ALongStallIsDroppedNotRushed) {
  StepClock clock;
  EXPECT_EQ(clock.advance(2.0), StepClock::kMaxCatchUp);
  EXPECT_EQ(clock.advance(1.0 / 60), 1) << "the dropped time is not owed afterwards";
}

TEST(StepClock, ResetForgetsOwedTime) {
  StepClock clock;
  EXPECT_EQ(clock.advance(0.012), 0);
  // Without this, the next call would reach 0.024 s, past one step of 1/60 s, and return 1.
  clock.reset();
  EXPECT_EQ(clock.advance(0.012), 0);
  EXPECT_EQ(clock.advance(0.012), 1);
}

TEST(StepClock, NonsenseTimeRunsNothing) {
  StepClock clock;
  for (double t : {-1.0, 0.0, std::nan(""), HUGE_VAL}) EXPECT_EQ(clock.advance(t), 0) << t;
  EXPECT_EQ(clock.advance(1.0 / 60), 1);
}

}  // namespace
}  // namespace hop::platform
