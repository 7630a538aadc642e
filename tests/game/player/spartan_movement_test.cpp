#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/map_ends.hpp"
#include "game/core/map_layouts.hpp"
#include "game/player/player_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Timer = game::Spartan::Timer;

// Leaves only the pieces of `kind` among the six ground kinds.
void keepOnlyGround(PlayerRun& r, std::string_view kind) {
  for (const char* k : {"ground", "groundGrass", "ground2", "ground3", "highWall", "highWall2"}) {
    if (kind == k) continue;
    for (engine::Entity* e : r.run.ofKind(k)) e->remove();
  }
}

TEST(SpartanStart, StandsOnTheFloorWithTheRunStartValues) {
  PlayerRun r(0);
  r.settle();
  game::Spartan& p = r.p();
  EXPECT_EQ(p.x, game::mapLayout(0).spartanStartX);
  EXPECT_DOUBLE_EQ(p.y, r.piece("ground").y + 1);
  EXPECT_EQ(r.f("inAir"), 0);
  EXPECT_EQ(r.f("myHealth"), 50);
  EXPECT_EQ(r.f("goRight"), 1);
  EXPECT_EQ(r.f("upperAtt"), 1);
  EXPECT_EQ(r.gs().distanceToAttack, 100);
  EXPECT_TRUE(poseIs(r, "playerHold"));
  EXPECT_EQ(p.animSpeed, 0.5);
  EXPECT_EQ(r.run.ofKind("camera").size(), 1u);
}

// Walking off a block's edge: gravity waits 5 frames and one jump is left for the air.
TEST(SpartanJump, WalkingOffAnEdgeKeepsOneJump) {
  PlayerRun r(0);
  r.settle();
  engine::Entity& block = r.piece("highWall2");
  r.placeAt(block.x + 90, block.y + 1);
  r.until(r.frame() + 3);
  ASSERT_EQ(r.f("inAir"), 0);
  r.press(Key::right);
  int lastLanding = -1, firstInAir = -1;
  for (int i = 0; i < 40 && firstInAir < 0; ++i) {
    const int f = r.step();
    if (r.p().remaining(Timer::fallStep) == 5) lastLanding = f;
    if (r.f("inAir") == 1) firstInAir = f;
  }
  ASSERT_GT(lastLanding, 0);
  EXPECT_EQ(firstInAir - lastLanding, 5);
  EXPECT_EQ(r.f("jumpCount"), 1);
  r.release(Key::right);
  r.until(r.frame() + 3);
  r.press(Key::up);
  EXPECT_EQ(r.p().vspeed, 8);
  EXPECT_EQ(r.f("jumpCount"), 0);
  r.release(Key::up);
  r.until(r.frame() + 8);
  const double before = r.p().vspeed;
  r.press(Key::up);
  EXPECT_NEAR(r.p().vspeed, before - 0.4, 1e-9);  // no second air jump
  EXPECT_EQ(r.run.plays("snd_jump"), 1);
}

struct SecondJumpCase {
  int delay;  // frames between the two presses
  bool jumpsAgain;
};

class SecondJump : public testing::TestWithParam<SecondJumpCase> {};

TEST_P(SecondJump, OnlyWithinTheFirstFiveFramesOfAJumpFromTheGround) {
  const SecondJumpCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  r.press(Key::up);
  r.release(Key::up);
  ASSERT_EQ(r.f("jumpCount"), 1);  // still refilled: he counts as standing until gravity
  const int first = r.frame() - 1;
  r.until(first + c.delay - 1);
  const double y = r.p().y;
  r.press(Key::up);
  EXPECT_EQ(r.run.plays("snd_jump"), c.jumpsAgain ? 2 : 1);
  if (c.jumpsAgain) {
    EXPECT_NEAR(r.p().y, y - 10 - 8, 1e-9);  // from the new height
    EXPECT_EQ(r.p().vspeed, 8);
  } else {
    EXPECT_LT(r.p().vspeed, 8);
  }
  // Either way nothing more is left once gravity has him.
  r.release(Key::up);
  r.until(r.frame() + 6);
  ASSERT_EQ(r.f("inAir"), 1);
  EXPECT_EQ(r.f("jumpCount"), 0);
  r.press(Key::up);
  EXPECT_EQ(r.run.plays("snd_jump"), c.jumpsAgain ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Spartan, SecondJump,
                         testing::Values(SecondJumpCase{2, true}, SecondJumpCase{3, true},
                                         SecondJumpCase{4, true}, SecondJumpCase{5, false},
                                         SecondJumpCase{12, false}),
                         [](const auto& named) {
                           return testName("after" + std::to_string(named.param.delay));
                         });

// Releasing up while rising keeps 30% of the speed; while falling it changes nothing. Each
// case is compared with the same jump held on.
TEST(SpartanJump, ReleasingUpCutsOnlyARisingJump) {
  for (int held : {3, 12, 30}) {
    PlayerRun cut(0), kept(0);
    cut.settle();
    kept.settle();
    cut.press(Key::up);
    kept.press(Key::up);
    cut.until(cut.frame() + held - 1);
    kept.until(kept.frame() + held);
    cut.release(Key::up);
    const double v = kept.p().vspeed;
    SCOPED_TRACE("held " + std::to_string(held));
    if (v > 0) {
      EXPECT_NEAR(cut.p().vspeed, 0.3 * v, 1e-9);
    } else {
      EXPECT_EQ(cut.p().vspeed, v);
    }
  }
}

struct LungeCase {
  const char* name;
  bool agility;
  double expected;  // xSpeed after the jump, one brake step into the lunge
};

class LungeJump : public testing::TestWithParam<LungeCase> {};

TEST_P(LungeJump, AJumpCapsTheLungeAtRunningSpeed) {
  const LungeCase c = GetParam();
  PlayerRun r(0);
  if (c.agility) r.run.save("powerUp.ini", "power", "purchase150", 1);
  r.settle();
  r.press(Key::space);
  ASSERT_EQ(r.f("xSpeed"), 5);
  r.press(Key::up);  // one slide step and one brake (5 -> 4.6) come first
  EXPECT_NEAR(r.f("xSpeed"), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Spartan, LungeJump,
                         testing::Values(LungeCase{"capped", false, 4},
                                         LungeCase{"belowAgilitySpeed", true, 4.6}),
                         nameFrom(&LungeCase::name));

struct MapEndCase {
  int map;
  bool right;
};

class MapEndStop : public testing::TestWithParam<MapEndCase> {};

// The slide stops once he is past the end; xSpeed keeps its value until the key is released.
TEST_P(MapEndStop, TheSlideStopsAtTheEndAndXSpeedStaysUntilRelease) {
  const MapEndCase c = GetParam();
  PlayerRun r(c.map);
  r.settle();
  const game::FieldBounds b = game::fieldBounds(r.world());
  ASSERT_TRUE(b.found);
  const double end = c.right ? b.right : b.left;
  const double sign = c.right ? 1 : -1;
  r.placeAt(end - sign * 6, r.p().y);
  const Key k = c.right ? Key::right : Key::left;
  r.press(k);
  r.until(r.frame() + 20);
  EXPECT_NEAR(r.p().x, end + sign * 2, 1e-9);  // -6, -2, then one step past: +2
  EXPECT_EQ(r.f("xSpeed"), 4);
  r.release(k);
  r.until(r.frame() + 15);
  EXPECT_NEAR(r.p().x, end + sign * 2, 1e-9);
  EXPECT_EQ(r.f("xSpeed"), 0);
}

INSTANTIATE_TEST_SUITE_P(Spartan, MapEndStop,
                         testing::Values(MapEndCase{0, true}, MapEndCase{0, false},
                                         MapEndCase{2, true}, MapEndCase{3, false}),
                         [](const auto& named) {
                           return testName("map" + std::to_string(named.param.map) +
                                           (named.param.right ? "Right" : "Left"));
                         });

struct BlockSideCase {
  const char* kind;
  bool fromLeft;
  double cloudNudge;  // what a push does to `clouds`
};

class BlockSide : public testing::TestWithParam<BlockSideCase> {};

// Held against a raised block's side he is pushed back 0.5 on every touching frame and steps
// in again once free: a small jitter that never gets him through.
TEST_P(BlockSide, RunningIntoARaisedBlockJittersAndNeverPasses) {
  const BlockSideCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  engine::Entity& block = r.piece(c.kind);
  engine::Rect box;
  ASSERT_TRUE(r.world().boxOf(block, box));
  const double sign = c.fromLeft ? 1 : -1;
  r.placeAt(c.fromLeft ? box.left - 40 : box.right + 40, r.p().y);
  r.step();
  r.press(c.fromLeft ? Key::right : Key::left);
  int pushes = 0, stepsIn = 0;
  for (int i = 0; i < 80; ++i) {
    const double x0 = r.p().x;
    const double hill = r.piece("hills1").x, cloud = r.piece("clouds").x;
    r.step();
    const double dx = r.p().x - x0;
    if (std::abs(dx + sign * 0.5) < 1e-9) {
      ++pushes;
      EXPECT_EQ(r.f("xSpeed"), 0);
      EXPECT_NEAR(r.piece("hills1").x - hill, -sign * 0.3, 1e-9);
      EXPECT_NEAR(r.piece("clouds").x - cloud, c.cloudNudge - 0.5, 1e-9);  // and its drift
    }
    // Stepping in again: one slide step, pushed back in the same frame.
    if (std::abs(dx - sign * 3.5) < 1e-9) ++stepsIn;
    // His body never gets more than one step into the block.
    const double into = c.fromLeft ? r.p().x + 18 - box.left : box.right - (r.p().x - 18);
    EXPECT_LE(into, 4 + 1e-9);
    EXPECT_EQ(r.f("inAir"), 0);
  }
  EXPECT_GT(pushes, 40);
  EXPECT_GT(stepsIn, 5);
}

INSTANTIATE_TEST_SUITE_P(Spartan, BlockSide,
                         testing::Values(BlockSideCase{"highWall2", true, -0.3},
                                         BlockSideCase{"highWall2", false, 0.25},
                                         BlockSideCase{"highWall", true, 0},
                                         BlockSideCase{"highWall", false, 0.25}),
                         [](const auto& named) {
                           return testName(std::string(named.param.kind) +
                                           (named.param.fromLeft ? "FromLeft" : "FromRight"));
                         });

// His weapon reaches 105 ahead, but only his body stands against a block: a swing next to one
// lunges in full.
TEST(BlockSide, ASwingsReachDoesNotPushHimOffABlock) {
  PlayerRun r(0);
  r.settle();
  engine::Entity& block = r.piece("highWall2");
  r.placeAt(block.x - 18 - 60, r.p().y);
  r.step();
  const double x = r.p().x;
  r.press(Key::space);
  engine::Rect reach, box;
  ASSERT_TRUE(r.world().boxOf(r.p(), reach));
  ASSERT_TRUE(r.world().boxOf(block, box));
  ASSERT_TRUE(engine::World::touching(reach, box));
  r.until(r.frame() + 20);
  EXPECT_NEAR(r.p().x, x + 5 + 4.6 + 4.2 + 3.8 + 3.4 + 3 + 2.6 + 2.2 + 1.8 + 1.4 + 1 + 0.6 + 0.2,
              1e-9);
}

// Jumping up under the high platform: he passes through it and lands on it falling.
TEST(SpartanPlatform, JumpedThroughFromBelowAndStoodOnFromAbove) {
  PlayerRun r(0);
  r.settle();
  engine::Entity& platform = r.piece("ground2");
  r.placeAt(platform.x + 100, r.p().y);
  r.step();
  r.press(Key::up);
  double highest = r.p().y;
  bool passedThrough = false;
  for (int i = 0; i < 80 && !(r.f("inAir") == 0 && r.p().vspeed == 0 && i > 10); ++i) {
    r.step();
    highest = std::min(highest, r.p().y);
    if (r.p().vspeed > 0 && r.p().y < platform.y) passedThrough = true;
  }
  EXPECT_TRUE(passedThrough);
  EXPECT_LT(highest, platform.y);
  EXPECT_DOUBLE_EQ(r.p().y, platform.y + 1);
  EXPECT_EQ(r.f("inAir"), 0);
  EXPECT_EQ(r.gs().touchingHighPlatform, 1);
  // Standing there keeps the platform's release 100 frames away.
  r.step();
  EXPECT_EQ(platform.remainingIndex(0), 100);
}

TEST(SpartanPlatform, ABlastLockKeepsTouchingHighPlatformClear) {
  PlayerRun r(0);
  r.settle();
  engine::Entity& platform = r.piece("ground2");
  r.gs().lockedBlast = 1;
  r.placeAt(platform.x + 100, platform.y + 1);
  r.until(r.frame() + 3);
  EXPECT_DOUBLE_EQ(r.p().y, platform.y + 1);  // he still stands on it
  EXPECT_EQ(r.gs().touchingHighPlatform, 0);
}

struct GroundCase {
  const char* kind;
  int map;
};

class LandingOnGround : public testing::TestWithParam<GroundCase> {};

TEST_P(LandingOnGround, FallingOntoAPieceStandsOnItsTop) {
  const GroundCase c = GetParam();
  PlayerRun r(c.map);
  r.settle();
  keepOnlyGround(r, c.kind);
  engine::Entity* piece = nullptr;
  const game::FieldBounds b = game::fieldBounds(r.world());
  for (engine::Entity* e : r.run.ofKind(c.kind)) {
    if (e->x + 60 > b.left && e->x + 60 < b.right) piece = e;
  }
  ASSERT_NE(piece, nullptr);
  r.placeAt(piece->x + 60, piece->y - 40);
  const int walks = r.run.plays("snd_walking");
  for (int i = 0; i < 60 && !(r.f("inAir") == 0 && i > 6); ++i) r.step();
  EXPECT_DOUBLE_EQ(r.p().y, piece->y + 1);
  EXPECT_EQ(r.p().vspeed, 0);
  EXPECT_EQ(r.run.plays("snd_walking"), walks + 1);
  r.until(r.frame() + 30);
  EXPECT_DOUBLE_EQ(r.p().y, piece->y + 1);  // and stays
  EXPECT_EQ(r.p().remaining(Timer::fallStep), 5);
}

INSTANTIATE_TEST_SUITE_P(Spartan, LandingOnGround,
                         testing::Values(GroundCase{"ground", 0}, GroundCase{"groundGrass", 1},
                                         GroundCase{"ground2", 0}, GroundCase{"ground3", 0},
                                         GroundCase{"highWall", 0}, GroundCase{"highWall2", 0}),
                         nameFrom(&GroundCase::kind));

// Running: full speed at once, braking 0.4 a frame on release (0.08 in the air).
TEST(SpartanRun, RunsAtOnceAndBrakesOnRelease) {
  PlayerRun r(0);
  r.settle();
  const double x0 = r.p().x;
  r.press(Key::right);
  EXPECT_TRUE(poseIs(r, "playerRun"));
  EXPECT_EQ(r.p().animSpeed, 1.5);
  EXPECT_EQ(r.p().x, x0);  // the first step comes next frame
  r.until(r.frame() + 10);
  EXPECT_NEAR(r.p().x, x0 + 40, 1e-9);
  r.release(Key::right);
  EXPECT_NEAR(r.p().x, x0 + 44, 1e-9);
  r.until(r.frame() + 12);
  EXPECT_EQ(r.f("xSpeed"), 0);
  // One more step at 4, then 3.6 + 3.2 + ... + 0.4 while braking.
  EXPECT_NEAR(r.p().x, x0 + 44 + 4 + 18, 1e-9);
  EXPECT_TRUE(poseIs(r, "playerHold"));

  r.press(Key::up);
  r.until(r.frame() + 6);
  ASSERT_EQ(r.f("inAir"), 1);
  r.press(Key::left);
  r.release(Key::left);
  EXPECT_TRUE(r.p().facingLeft);
  const double before = r.f("xSpeed");
  r.step();
  EXPECT_NEAR(before - r.f("xSpeed"), 0.08, 1e-9);
}

TEST(SpartanRun, FootstepsOnTheRunFrames) {
  PlayerRun r(0);
  r.settle();
  r.press(Key::right);
  int steps = 0;
  for (int i = 0; i < 120; ++i) {
    r.step();
    const double fr = r.p().frame - 1.5;  // the frame the update saw
    const bool footfall = std::abs(fr - 17) < 1e-6 || std::abs(fr - 18) < 1e-6 ||
                          std::abs(fr - 19) < 1e-6 || std::abs(fr - 57) < 1e-6 ||
                          std::abs(fr - 58) < 1e-6 || std::abs(fr - 59) < 1e-6;
    steps += footfall;
  }
  EXPECT_GE(steps, 3);
  EXPECT_EQ(r.run.plays("snd_walking"), 1 + steps);  // the first landing and every footfall
}

}  // namespace
}  // namespace hop::test
