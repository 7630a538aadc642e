/*
 * Checks how the camera trails the Spartan: sideways it closes in on a point 60 ahead of him, and
 * vertically its velocity depends on how far he is above or below it. The tests let a run settle,
 * then change his facing, height or fall speed and compare the camera and the view after a step or
 * a direct update.
 */
#include "game/player/camera.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/player/player_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

game::Camera& cameraOf(PlayerRun& r) {
  return static_cast<game::Camera&>(*r.world().get(r.p().cameraId()));
}

TEST(Camera, LeadsTheWayHeFacesClosingInBy25AFrame) {
  PlayerRun r(0);
  r.settle();
  game::Camera& cam = cameraOf(r);
  const double px = r.p().x;
  ASSERT_EQ(cam.x, px + 60);
  r.p().facingLeft = true;
  // The lead swings from +60 to -60 by 25 a frame. The last move is cut to 20, from -40 to -60, so
  // it does not overshoot.
  for (double expected : {35.0, 10.0, -15.0, -40.0, -60.0, -60.0}) {
    r.step();
    EXPECT_DOUBLE_EQ(cam.x, px + expected);
    EXPECT_DOUBLE_EQ(r.world().view().x, cam.x - 300);
  }
}

struct FollowCase {
  const char* name;
  double below;     // his y minus the camera's
  double vspeed;    // his, positive upward
  double velocity;  // the camera's afterwards, downward
};

class CameraFollow : public testing::TestWithParam<FollowCase> {};

TEST_P(CameraFollow, DropsFastRisesSlowlyAndKeepsUpWithAFastFall) {
  const FollowCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  game::Camera& cam = cameraOf(r);
  r.p().y = cam.y + c.below;
  r.p().vspeed = c.vspeed;
  const double y0 = cam.y;
  // Updated directly rather than by a world step, so his own movement cannot change the height and
  // speed just set.
  cam.update();
  EXPECT_DOUBLE_EQ(cam.velocity(), c.velocity);
  // The view is placed from the camera's height before this update's move, so it trails the camera
  // by one update.
  EXPECT_DOUBLE_EQ(r.world().view().y, y0 - (r.gs().screen_height - 100));
  EXPECT_DOUBLE_EQ(cam.y, y0 + c.velocity);  // then it moves
}

// Below him the velocity is a quarter of the gap: 40 gives 10. At 100 the quarter is 25, so a fall
// of 30 wins and one of 10 does not. At 50 the fall is ignored and 12.5 stands.
INSTANTIATE_TEST_SUITE_P(Spartan, CameraFollow,
                         testing::Values(FollowCase{"dropsAQuarter", 40, 0, 10},
                                         FollowCase{"risesSlowly", -40, 0, -2},
                                         FollowCase{"takesAFasterFall", 100, -30, 30},
                                         FollowCase{"keepsItsOwnWhenFaster", 100, -10, 25},
                                         FollowCase{"notWithin60", 50, -30, 12.5}),
                         nameFrom(&FollowCase::name));

TEST(Camera, LevelWithHimItKeepsItsVelocity) {
  PlayerRun r(0);
  r.settle();
  game::Camera& cam = cameraOf(r);
  r.p().y = cam.y + 40;
  cam.update();
  ASSERT_DOUBLE_EQ(cam.velocity(), 10);
  r.p().y = cam.y;
  cam.update();
  EXPECT_DOUBLE_EQ(cam.velocity(), 10);
}

}  // namespace
}  // namespace hop::test
