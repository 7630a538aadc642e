/*
 * Checks the scenery that changes by itself: clouds that drift left and return to the right once
 * past x = -1500, and high platforms that clear a flag in the shared game state. The tests take
 * entities from a running scene and set a position, speed or timer by hand. They then step to the
 * frame where the change is due.
 */
#include "game/core/scenery.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/grounds.hpp"
#include "game/core/map_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

TEST(Clouds, TheTwoDriftingCloudsMoveLeftAtCloudSpeed) {
  MapRun run(0);
  run.step();
  const double start1 = run.first("clouds").x, start2 = run.first("clouds2").x;
  const double still = run.first("clouds3").x;
  run.runThrough(100);
  // Frames 1 to 100 move it 100 * 0.5 = 50.
  EXPECT_NEAR(run.first("clouds").x, start1 - 50, 1e-9);
  EXPECT_NEAR(run.first("clouds2").x, start2 - 50, 1e-9);
  EXPECT_EQ(run.first("clouds3").x, still);
}

struct WrapCase {
  const char* kind;
  int firstCheck;  // the frame of the first wrap check
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.kind;
}

class CloudWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(CloudWrap, ACloudPastTheLeftMarkComesBackAtTheRight) {
  const WrapCase& c = GetParam();
  MapRun run(2);
  run.step();
  engine::Entity& cloud = run.first(c.kind);
  cloud.x = -1600;
  // For clouds2 this runs nothing more, since frame 0 is already done; for clouds it goes on to
  // frame 59.
  run.runThrough(c.firstCheck - 1);
  EXPECT_LT(cloud.x, -1500);
  run.runThrough(c.firstCheck);
  EXPECT_NEAR(cloud.x, 1500 - 0.5, 1e-9);  // put back, then one frame of drift

  // Drifting past the mark later: back within 60 frames, never before crossing it.
  cloud.x = -1499;
  int crossed = -1, back = -1;
  for (int f = c.firstCheck + 1; f <= c.firstCheck + 130 && back < 0; ++f) {
    const double before = cloud.x;
    run.runThrough(f);
    // Judges the position after this frame's move: from -1499 the cloud stands at -1500 after two
    // frames, which is not yet past the mark, and crosses in the third.
    if (crossed < 0 && before - 0.5 < -1500) crossed = f;
    if (cloud.x > 0) back = f;
    if (crossed < 0) {
      EXPECT_LT(cloud.x, 0) << "frame " << f;
    }
  }
  ASSERT_GT(crossed, 0);
  ASSERT_GT(back, 0);
  EXPECT_LE(back - crossed, 60);
}

INSTANTIATE_TEST_SUITE_P(Scenery, CloudWrap,
                         testing::Values(WrapCase{"clouds", 60}, WrapCase{"clouds2", 1}),
                         nameFrom(&WrapCase::kind));

TEST(Clouds, ACloudExactlyAtTheMarkStays) {
  MapRun run(0);
  run.step();
  engine::Entity& cloud = run.first("clouds2");
  // Drift would take the cloud past the mark in the next frame; held at exactly -1500, it shows
  // that the comparison is strict.
  cloud.speed = 0;
  cloud.x = -1500;
  run.runThrough(130);
  EXPECT_EQ(cloud.x, -1500);
}

TEST(HighPlatform, ReleaseClearsTouchingHighPlatform100FramesAfterTheLastTouch) {
  MapRun run(3);
  run.step();
  run.runThrough(10);
  // What the Spartan does each frame he stands on it.
  run.gs().touchingHighPlatform = 1;
  // Armed after frame 10, so the release is due at 10 + 100 = 110.
  for (engine::Entity* p : run.ofKind("ground2")) {
    p->armIndex(static_cast<int>(game::HighPlatform::Timer::platformRelease), 100);
  }
  run.runThrough(109);
  EXPECT_EQ(run.gs().touchingHighPlatform, 1);
  run.runThrough(110);
  EXPECT_EQ(run.gs().touchingHighPlatform, 0);
  // And every frame after that.
  run.gs().touchingHighPlatform = 1;
  run.runThrough(111);
  EXPECT_EQ(run.gs().touchingHighPlatform, 0);
}

}  // namespace
}  // namespace hop::test
