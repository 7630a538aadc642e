/*
 * Drives the attack key frame by frame and checks when swings, charges, super swipes and dives
 * begin, end or are cancelled. Timing is counted from the frame number step() returns for the
 * press, so an extra or missing step() shifts the checks that follow it. One press can lead to a
 * plain swing, to a charge if held for 20 frames, or to a dive if he is in the air by then. Poses,
 * the go flags, timers and sound counts together show which path was taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Timer = game::Spartan::Timer;

struct QuickCase {
  const char* name;
  int spartan;
  bool attackSpeed;
  int fastAttTime;
};

class TwoQuickPresses : public testing::TestWithParam<QuickCase> {};

// A press during a swing is kept while held and swings the other way the frame it may.
TEST_P(TwoQuickPresses, TheSecondSwingStartsFastAttTimeAfterTheFirst) {
  const QuickCase c = GetParam();
  PlayerRun r(0);
  r.run.save("selectCharacter.ini", "select", "character", c.spartan);
  if (c.attackSpeed) r.run.save("powerUp.ini", "power", "purchase200", 1);
  r.settle();
  const int start = r.step({keyDown(Key::space)});
  ASSERT_TRUE(poseIs(r, "playerAttTop"));
  r.step({keyUp(Key::space)});
  r.step({keyDown(Key::space)});  // a second press at once, held
  // The release and second press already used start + 1 and start + 2. With fastAttTime 10 this
  // loop covers start + 3 to start + 9; with 3 it does not run at all, and the step after it is
  // the swing frame in both cases.
  while (r.frame() < start + c.fastAttTime - 1) {
    r.step();
    ASSERT_TRUE(poseIs(r, "playerAttTop")) << "frame " << r.frame() - start;
  }
  r.step();
  EXPECT_TRUE(poseIs(r, "playerAttBottom"));
  EXPECT_NEAR(r.p().frame, 0.75, 1e-9);  // started this frame
  EXPECT_EQ(r.run.plays("snd_swipe"), 2);
  EXPECT_EQ(r.gs().beamHit, 2);
  // And the third is a top swing again.
  r.step({keyUp(Key::space)});
  // The second swing began at start + fastAttTime, so by now it has run long enough for a new
  // press to cut in at once.
  r.until(start + 2 * c.fastAttTime);
  r.step({keyDown(Key::space)});
  EXPECT_TRUE(poseIs(r, "playerAttTop"));
}

INSTANTIATE_TEST_SUITE_P(Spartan, TwoQuickPresses,
                         testing::Values(QuickCase{"spartan0", 0, false, 10},
                                         QuickCase{"spartan6", 6, false, 6},
                                         QuickCase{"attackSpeed", 4, true, 3}),
                         nameFrom(&QuickCase::name));

TEST(Swing, APressLetGoBeforeTheSwingMayCutInIsForgotten) {
  PlayerRun r(0);
  r.settle();
  const int start = r.step({keyDown(Key::space)});
  r.step({keyUp(Key::space)});
  r.step({keyDown(Key::space)});
  r.step({keyUp(Key::space)});
  // Long past the moment a kept press would have swung, so a single swipe sound proves it was
  // dropped.
  r.until(start + 25);
  EXPECT_EQ(r.run.plays("snd_swipe"), 1);
  EXPECT_FALSE(r.p().armed(Timer::swingRetry));
}

struct BeamCase {
  bool faceLeft;
  double top, bottom;  // beamHit of the first and the second swing
};

TEST(Swing, BeamHitNamesTheSwingAndItsFacing) {
  // Facing right counts 2 and the top swing counts 1: right top is 3, right bottom 2, left top 1,
  // left bottom 0.
  for (const BeamCase c : {BeamCase{false, 3, 2}, BeamCase{true, 1, 0}}) {
    PlayerRun r(0);
    r.settle();
    r.p().facingLeft = c.faceLeft;
    const int start = r.step({keyDown(Key::space)});
    EXPECT_EQ(r.gs().beamHit, c.top);
    r.step({keyUp(Key::space)});
    // The next press lands on start + 13, late enough to swing in its own frame instead of being
    // kept.
    r.until(start + 12);
    r.step({keyDown(Key::space)});
    EXPECT_EQ(r.gs().beamHit, c.bottom);
    EXPECT_EQ(r.p().facingLeft, c.faceLeft);
  }
}

// The lunge: lungeSpeed braked by 0.4 a frame, the fall slowed to 0.16 a frame.
TEST(Swing, LungesForwardAndSlowsTheFall) {
  PlayerRun r(0);
  r.settle();
  r.press(Key::up);
  r.release(Key::up);
  // Gravity only takes hold some frames after leaving the ground, so wait until he counts as
  // airborne.
  r.until(r.frame() + 6);
  ASSERT_EQ(r.f("inAir"), 1);
  const double x = r.p().x;
  r.press(Key::space);
  EXPECT_EQ(r.p().vspeed, 0);
  r.step();
  EXPECT_NEAR(r.p().vspeed, -0.16, 1e-9);
  // The slide uses xSpeed before braking it: 5 in this frame, then 5 - 0.4 = 4.6 in the next.
  EXPECT_NEAR(r.p().x, x + 5, 1e-9);
  r.step();
  EXPECT_NEAR(r.p().x, x + 5 + 4.6, 1e-9);
}

struct HoldCase {
  int held;  // frames between press and release
  bool charges;
};

class SuperHold : public testing::TestWithParam<HoldCase> {};

TEST_P(SuperHold, TwentyFramesOfHoldChargeAndTheReleaseSwipes) {
  const HoldCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  const int start = r.step({keyDown(Key::space)});
  bool charged = false;
  while (r.frame() < start + c.held - 1) {
    r.step();
    charged = charged || poseIs(r, "playerSuperCharge");
  }
  // The charge pose first appears at start + 20. The loop ends one frame before the release, so a
  // hold of exactly 20 never shows the pose here, yet its release still swipes.
  EXPECT_EQ(charged, c.held > 20);
  r.step({keyUp(Key::space)});
  EXPECT_EQ(poseIs(r, "playerSuperSwipe"), c.charges);
  EXPECT_EQ(r.run.plays("snd_swipeSuperDown"), c.charges ? 1 : 0);
  EXPECT_EQ(r.f("goSuper"), c.charges ? 1 : 0);
  EXPECT_FALSE(r.p().armed(Timer::superStart));
  r.until(start + 60);
  // Checked again 60 frames after the press, so that neither a late swipe nor a repeated one goes
  // unnoticed.
  EXPECT_EQ(r.run.plays("snd_swipeSuperDown"), c.charges ? 1 : 0);
  if (!c.charges) {
    EXPECT_TRUE(poseIs(r, "playerHold"));
    EXPECT_EQ(r.p().y, r.piece("ground").y + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Spartan, SuperHold,
                         testing::Values(HoldCase{5, false}, HoldCase{19, false},
                                         HoldCase{20, true}, HoldCase{45, true}),
                         [](const auto& named) {
                           return testName("held" + std::to_string(named.param.held));
                         });

// Released at R: frame 12 (the launch) is reached for frame R + 10, the rise comes at R + 13,
// and 24 frames after the rise the super is over.
TEST(SuperSwipe, LaunchFrameRiseAndEnd) {
  PlayerRun r(0);
  r.settle();
  const int start = r.step({keyDown(Key::space)});
  r.until(start + 29);
  const int release = r.step({keyUp(Key::space)});
  r.until(release + 9);
  EXPECT_NEAR(r.p().frame, 12, 1e-9);  // what frame release + 10 sees
  // Taken before the rise, as the height the launch is measured from.
  const double ground = r.p().y;
  r.until(release + 12);
  EXPECT_EQ(r.p().vspeed, 0);
  r.step();
  EXPECT_NEAR(r.p().vspeed, 11.2, 1e-9);
  // y grows downwards. The launch lifts him by 10 and the first move at 11.2 follows in the same
  // frame, 21.2 in all.
  EXPECT_NEAR(r.p().y, ground - 10 - 11.2, 1e-9);
  // The animation stands still during the rise; superEnd ends the super, not the last picture.
  EXPECT_EQ(r.p().animSpeed, 0);
  EXPECT_EQ(r.p().remaining(Timer::superEnd), 24);
  // superEnd has 24 frames left at release + 13, so it fires at release + 37. This stops one frame
  // short of it.
  r.until(release + 13 + 23);
  EXPECT_EQ(r.f("goSuper"), 1);
  EXPECT_TRUE(poseIs(r, "playerSuperSwipe"));
  r.step();
  EXPECT_EQ(r.f("goSuper"), 0);
  EXPECT_EQ(r.f("goAtt"), 0);
  // The flags clear first; the air pose is looked for one frame later, and rising or falling are
  // both accepted.
  r.step();
  EXPECT_TRUE(poseIs(r, "playerJump") || poseIs(r, "playerFall"));
}

struct CancelCase {
  const char* name;
  int hitAt;      // frames after the press
  int releaseAt;  // frames after the press
};

class HitCancelsSuper : public testing::TestWithParam<CancelCase> {};

// In "duringTheCharge" the hit at 25 comes before the release at 30, so that release must not
// swipe. In "duringTheSwipe" the swipe has already sounded at 30, but the hit at 35 comes before
// the rise due at 30 + 13 = 43.
TEST_P(HitCancelsSuper, NoRiseComesAndGoSuperIsClear) {
  const CancelCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  auto& striker = r.world().create<Striker>(0, 0);
  const int start = r.step({keyDown(Key::space)});
  bool rose = false;
  // 80 frames reach well past both the rise at 43 and the end of an undisturbed super at 67.
  for (int i = 1; i <= 80; ++i) {
    // Queued before the step, so the strike falls in frame i itself, after the Spartan's own
    // update.
    if (i == c.hitAt) striker.pending.push_back({1, 3, game::Side::left, game::Turn::keep});
    r.step(i == c.releaseAt ? std::vector<InputEvent>{keyUp(Key::space)}
                            : std::vector<InputEvent>{});
    if (i == c.hitAt) {
      EXPECT_EQ(r.f("goSuper"), 0);
      EXPECT_TRUE(poseIs(r, "playerHold"));
    }
    // The super's rise starts at 11.2, so a threshold of 5 catches it while leaving room for
    // smaller upward speeds.
    rose = rose || r.p().vspeed > 5;
  }
  (void)start;
  EXPECT_FALSE(rose);
  EXPECT_EQ(r.run.plays("snd_swipeSuperDown"), c.releaseAt < c.hitAt ? 1 : 0);
  EXPECT_EQ(r.f("goSuper"), 0);
  EXPECT_EQ(r.f("goAtt"), 0);  // recovered
}

INSTANTIATE_TEST_SUITE_P(Spartan, HitCancelsSuper,
                         testing::Values(CancelCase{"duringTheCharge", 25, 30},
                                         CancelCase{"duringTheSwipe", 35, 30}),
                         nameFrom(&CancelCase::name));

struct DiveCase {
  const char* name;
  bool keepHolding;
};

class DiveLanding : public testing::TestWithParam<DiveCase> {};

// Attack on the ground, jump and hold: the dive starts 20 frames after the press.
TEST_P(DiveLanding, LandsIntoTheSlamAndEndsOrCharges) {
  const DiveCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  const int start = r.step({keyDown(Key::space)});
  // Jumping right after the press puts him in the air when the 20 frames are up, which turns the
  // charge into a dive.
  r.step({keyDown(Key::up)});
  r.until(start + 19);
  EXPECT_TRUE(poseIs(r, "playerJump"));
  r.step();
  ASSERT_TRUE(poseIs(r, "playerSuperAirHold"));
  EXPECT_NEAR(r.p().vspeed, -10, 1e-9);
  EXPECT_EQ(r.f("goSuperAir"), 1);
  if (!c.keepHolding) r.step({keyUp(Key::space)});
  int landed = -1;
  // The limit of 60 frames makes a dive that never lands fail the assertion below instead of
  // looping forever.
  for (int i = 0; i < 60 && landed < 0; ++i) {
    r.step();
    if (poseIs(r, "playerSuperAir")) landed = r.frame();
  }
  ASSERT_GT(landed, 0);
  EXPECT_EQ(r.f("inAir"), 0);
  EXPECT_NEAR(r.p().frame, 1, 1e-9);  // frame 0 on landing, then one advance
  EXPECT_EQ(r.run.plays("snd_swipeSuperUp"), 1);
  r.until(landed + 19);
  EXPECT_EQ(r.f("goSuperAir"), 1);
  r.step();  // landed + 20
  // With the key still down the slam passes into a charge 20 frames after landing; otherwise it
  // plays on for three more frames.
  EXPECT_EQ(poseIs(r, "playerSuperCharge"), c.keepHolding);
  r.until(landed + 22);
  EXPECT_EQ(r.f("goSuperAir"), 1);
  r.step();  // landed + 23
  // Only the released dive clears its flags here. The held one keeps goSuperAir and goAtt set
  // while it charges.
  EXPECT_EQ(r.f("goSuperAir"), c.keepHolding ? 1 : 0);
  EXPECT_EQ(r.f("goAtt"), c.keepHolding ? 1 : 0);
  r.until(landed + 60);
  EXPECT_EQ(poseIs(r, "playerSuperCharge"), c.keepHolding);
  EXPECT_EQ(r.f("goSuper"), c.keepHolding ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Spartan, DiveLanding,
                         testing::Values(DiveCase{"keyReleased", false}, DiveCase{"keyHeld", true}),
                         nameFrom(&DiveCase::name));

struct SteerCase {
  const char* name;
  bool holdAttack;  // the attack key still down 20 frames after the press
  bool runs;
};

class SteerAfterSwing : public testing::TestWithParam<SteerCase> {};

// restoreFastMove and superStart fall on the same frame: the charge wins.
TEST_P(SteerAfterSwing, RunningReturnsTwentyFramesAfterASwingUnlessItCharges) {
  const SteerCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  const int start = r.step({keyDown(Key::space)});
  r.step(c.holdAttack ? std::vector<InputEvent>{keyDown(Key::right)}
                      : std::vector<InputEvent>{keyUp(Key::space), keyDown(Key::right)});
  r.until(start + 19);
  EXPECT_FALSE(poseIs(r, "playerRun"));
  // By now the swing's lunge is spent, since 5 braked by 0.4 a frame lasts 13 frames. Movement
  // measured from here comes from running.
  const double x = r.p().x;
  r.until(start + 26);
  EXPECT_EQ(poseIs(r, "playerRun"), c.runs);
  EXPECT_EQ(r.f("goFastMove"), c.runs ? 1 : 0);
  // Six running steps of 4 give 24, just above the limit of 20.
  EXPECT_EQ(r.p().x > x + 20, c.runs);
}

INSTANTIATE_TEST_SUITE_P(Spartan, SteerAfterSwing,
                         testing::Values(SteerCase{"released", false, true},
                                         SteerCase{"charging", true, false}),
                         nameFrom(&SteerCase::name));

}  // namespace
}  // namespace hop::test
