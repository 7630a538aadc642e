/*
 * Checks the run clock against scene frames by stepping a headless map scene and reading minutes
 * and seconds from the shared game state.
 */
#include "game/core/run_clock.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/core/map_run.hpp"

namespace hop::test {
namespace {

struct ClockCase {
  int frame;
  double minutes, seconds;
};

TEST(RunClock, StandsThroughTheCardThenCountsASecondPer60Frames) {
  // The first second lands at frame 240 and another every 60 frames, so frame 3780 brings the
  // 60th, which wraps to 1:00.
  const ClockCase cases[] = {
      {0, 0, 0},     {239, 0, 0},   {240, 0, 1},  {299, 0, 1},  {300, 0, 2},  {3719, 0, 58},
      {3720, 0, 59}, {3779, 0, 59}, {3780, 1, 0}, {3840, 1, 1}, {7380, 2, 0},
  };
  MapRun run(1);
  run.withoutEnemies();  // soldiers would end the run before the clock reaches two minutes
  for (const ClockCase& c : cases) {
    run.runThrough(c.frame);
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    EXPECT_EQ(run.gs().minutes, c.minutes);
    EXPECT_EQ(run.gs().seconds, c.seconds);
  }
}

TEST(RunClock, RunStartClearsTheLastRunsTime) {
  MapRun run(0);
  run.gs().minutes = 12;
  run.gs().seconds = 59;
  // Frame 239 is the last one before the first tick.
  run.runThrough(239);
  EXPECT_EQ(run.gs().minutes, 0);
  EXPECT_EQ(run.gs().seconds, 0);
}

}  // namespace
}  // namespace hop::test
