// Which reaction a soldier has to each pose of the Spartan, at the edges of each window and
// reach, with the real collision boxes: the Spartan is held in a pose by a puppet for one frame
// while a fresh soldier touches him.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/enemy_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Pose = art::SpriteId game::GameState::*;
using game::GameState;

enum class Expect { none, stagger, launch, juggle, carry, landingThrow };

struct ReactionCase {
  const char* name;
  Pose pose;
  double frame;
  double animSpeed;
  bool facingLeft;
  double dx;         // soldier x - Spartan x
  double soldierUp;  // soldier's feet above the floor when placed
  double spartanUp;  // his feet above the floor
  Expect expect;
};

class ReactionWindow : public testing::TestWithParam<ReactionCase> {};

// The soldier's recoverAndFace tells which reaction came (30 a blow or carry, 60 a launch or
// juggle, 4 left of its first decision when none did); each reaction's own marks are checked.
TEST_P(ReactionWindow, ReactsExactlyInsideTheWindowAndReach) {
  const ReactionCase c = GetParam();
  EnemyRun e;
  const double px = e.p().x;
  e.hold(e.gs().*c.pose, c.frame, c.animSpeed, c.facingLeft, c.spartanUp);
  SwordSoldier& s = e.sword(c.dx, c.soldierUp);
  e.step();
  const double along = c.facingLeft ? -1 : 1;
  const int recover = s.timerRemaining(EnemyTimer::recoverAndFace);
  switch (c.expect) {
    case Expect::none:
      EXPECT_EQ(recover, 4);
      EXPECT_FALSE(s.timerArmed(EnemyTimer::lightDamage));
      EXPECT_EQ(s.xSpeed(), 0);
      EXPECT_FALSE(s.superHit());
      break;
    case Expect::stagger:
      EXPECT_EQ(recover, 30);
      EXPECT_EQ(s.xSpeed(), 5.5 * along);
      EXPECT_EQ(s.vspeed, -0.2);
      EXPECT_EQ(s.timerRemaining(EnemyTimer::lightDamage), 2);
      EXPECT_EQ(s.timerRemaining(EnemyTimer::slowDown), 1);
      break;
    case Expect::launch:
      EXPECT_EQ(recover, 60);
      EXPECT_TRUE(s.superHit());
      EXPECT_EQ(s.vspeed, 8);
      EXPECT_EQ(s.timerRemaining(EnemyTimer::lightDamage), 2);
      EXPECT_EQ(e.count(c.facingLeft ? "beamHitUpL" : "beamHitUp"), 1);
      break;
    case Expect::juggle:
      EXPECT_EQ(recover, 60);
      EXPECT_TRUE(s.superHit());
      EXPECT_EQ(s.x, px + 50 * along);
      EXPECT_NEAR(s.y, e.p().y - fieldOf(s, "randomDistance"), 1e-9);
      EXPECT_EQ(s.timerRemaining(EnemyTimer::lightDamage), 2);  // caught without a launch
      EXPECT_EQ(e.count("beamHitUpL"), 1);
      break;
    case Expect::carry:
      EXPECT_EQ(recover, 30);
      EXPECT_TRUE(s.superHit());
      EXPECT_EQ(s.x, px + 50 * along);
      EXPECT_NEAR(s.y, e.p().y + fieldOf(s, "randomDistance2"), 1e-9);
      EXPECT_EQ(s.timerRemaining(EnemyTimer::lightDamage), 2);
      break;
    case Expect::landingThrow:
      EXPECT_EQ(recover, 30);
      EXPECT_EQ(s.xSpeed(), -6 * along);
      EXPECT_EQ(s.timerRemaining(EnemyTimer::lightDamage), 1);
      EXPECT_EQ(e.count(c.facingLeft ? "beamHitDownL" : "beamHitDown"), 1);
      break;
  }
}

constexpr Pose kTop = &GameState::playerAttTop;
constexpr Pose kBottom = &GameState::playerAttBottom;
constexpr Pose kSwipe = &GameState::playerSuperSwipe;
constexpr Pose kDive = &GameState::playerSuperAirHold;
constexpr Pose kLanding = &GameState::playerSuperAir;
constexpr Pose kCharge = &GameState::playerSuperCharge;

// Every "none" case with a dx inside the boxes' reach still touches him: the rule, not the
// box, turns it away.
INSTANTIATE_TEST_SUITE_P(
    Soldier, ReactionWindow,
    testing::Values(
        // Stagger: frames 2 to 6 of a normal swing, from 50 behind to 100 ahead, both open.
        ReactionCase{"topFrame2", kTop, 2, 0.75, false, 50, 0, 0, Expect::stagger},
        ReactionCase{"topFrame6", kTop, 6, 0.75, false, 50, 0, 0, Expect::stagger},
        ReactionCase{"topFrameBefore", kTop, 1.5, 0.75, false, 50, 0, 0, Expect::none},
        ReactionCase{"topFrameAfter", kTop, 6.75, 0.75, false, 50, 0, 0, Expect::none},
        ReactionCase{"bottom49Behind", kBottom, 4, 0.75, false, -49, 0, 0, Expect::stagger},
        ReactionCase{"bottom51Behind", kBottom, 4, 0.75, false, -51, 0, 0, Expect::none},
        ReactionCase{"bottom99Ahead", kBottom, 4, 0.75, false, 99, 0, 0, Expect::stagger},
        ReactionCase{"bottom100Ahead", kBottom, 4, 0.75, false, 100, 0, 0, Expect::none},
        ReactionCase{"leftFacing99Ahead", kTop, 3, 0.75, true, -99, 0, 0, Expect::stagger},
        ReactionCase{"leftFacing49Behind", kTop, 3, 0.75, true, 49, 0, 0, Expect::stagger},
        ReactionCase{"leftFacing51Behind", kTop, 3, 0.75, true, 51, 0, 0, Expect::none},
        // Launch: frame 12 of the swipe, 40 behind to 100 ahead, both closed.
        ReactionCase{"launch40Behind", kSwipe, 12, 1.2, false, -40, 0, 0, Expect::launch},
        ReactionCase{"launch41Behind", kSwipe, 12, 1.2, false, -41, 0, 0, Expect::none},
        ReactionCase{"launch100Ahead", kSwipe, 12, 1.2, false, 100, 0, 0, Expect::launch},
        ReactionCase{"launch101Ahead", kSwipe, 12, 1.2, false, 101, 0, 0, Expect::none},
        ReactionCase{"launchTenSteps", kSwipe, 10 * 1.2, 1.2, false, 30, 0, 0, Expect::launch},
        ReactionCase{"launchNextFrame", kSwipe, 13.2, 1.2, false, 30, 0, 0, Expect::none},
        ReactionCase{"launchFacingLeft", kSwipe, 12, 1.2, true, -100, 0, 0, Expect::launch},
        // Juggle: the frozen swipe catches what is at most 10 above his feet.
        ReactionCase{"juggleLevel", kSwipe, 15.6, 0, false, 30, 0, 0, Expect::juggle},
        ReactionCase{"juggle8Above", kSwipe, 15.6, 0, false, 30, 8, 0, Expect::juggle},
        ReactionCase{"juggle14Above", kSwipe, 15.6, 0, false, 30, 14, 0, Expect::none},
        ReactionCase{"juggleFacingLeft", kSwipe, 15.6, 0, true, 40, 0, 0, Expect::juggle},
        ReactionCase{"swipeStillMoving", kSwipe, 14.4, 1.2, false, 30, 0, 0, Expect::none},
        // Dive carry: anything in the air, no reach test; a soldier on its feet stays.
        ReactionCase{"diveAirborne", kDive, 3, 1, false, 10, 30, 40, Expect::carry},
        ReactionCase{"diveFacingLeft", kDive, 3, 1, true, -10, 30, 40, Expect::carry},
        ReactionCase{"diveStanding", kDive, 3, 1, false, 30, 0, 40, Expect::none},
        // Landing throw: only the landing frame, on the ground.
        ReactionCase{"landingFrame", kLanding, 0, 1, false, 60, 0, 0, Expect::landingThrow},
        ReactionCase{"landingFacingLeft", kLanding, 0, 1, true, -60, 0, 0, Expect::landingThrow},
        ReactionCase{"landingLater", kLanding, 1, 1, false, 60, 0, 0, Expect::none},
        // A charge pushes only a swing; standing, he does nothing to it.
        ReactionCase{"chargeNoSwing", kCharge, 3, 0.75, false, 30, 0, 0, Expect::none},
        ReactionCase{"standing", &GameState::playerHold, 3, 0.5, false, 30, 0, 0, Expect::none},
        ReactionCase{"running", &GameState::playerRun, 4, 1.5, false, 30, 0, 0, Expect::none}),
    nameFrom(&ReactionCase::name));

// The spark of a stagger follows beamHit, which the first struck soldier then spends.
struct SparkCase {
  double beamHit;
  const char* spark;  // nullptr: none
};

class StaggerSpark : public testing::TestWithParam<SparkCase> {};

TEST_P(StaggerSpark, FollowsBeamHitThenSpendsIt) {
  const SparkCase c = GetParam();
  EnemyRun e;
  e.hold(e.gs().playerAttTop, 3, 0.75);
  SwordSoldier& s = e.sword(40);
  e.gs().beamHit = c.beamHit;
  e.step();
  ASSERT_EQ(s.timerRemaining(EnemyTimer::lightDamage), 2);
  EXPECT_EQ(e.enemySparks(), c.spark ? 1 : 0);
  if (c.spark == nullptr) {
    EXPECT_EQ(e.gs().beamHit, c.beamHit);
    return;
  }
  const auto sparks = e.r.run.ofKind(c.spark);
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(sparks[0]->x, s.x);  // it has not moved since the blow
  EXPECT_NEAR(sparks[0]->y, s.y - 40, 1e-9);
  EXPECT_EQ(e.gs().beamHit, 10);
}

INSTANTIATE_TEST_SUITE_P(Soldier, StaggerSpark,
                         testing::Values(SparkCase{0, "beamHitUpL"}, SparkCase{1, "beamHitDownL"},
                                         SparkCase{2, "beamHitUp"}, SparkCase{3, "beamHitDownL"},
                                         SparkCase{10, nullptr}, SparkCase{11, nullptr}),
                         [](const auto& named) {
                           return testName("beamHit" +
                                           std::to_string(static_cast<int>(named.param.beamHit)));
                         });

// A charging Spartan pushes off a swing facing him at its frames 7 to 12, and nothing else.
TEST(ParryPush, PushesASwingFacingHimAtFrames7To12) {
  EnemyRun e;
  e.hold(e.gs().playerSuperCharge, 3, 0.75, false);
  SwordSoldier& facingHim = e.sword(60);   // right of him, so it swings facing left
  SwordSoldier& behindHim = e.sword(-30);  // left of him, swinging the way he faces
  facingHim.armTimer(EnemyTimer::approachFromRight, 1);
  behindHim.armTimer(EnemyTimer::approachFromLeft, 1);
  e.step();  // both swings start at frame 1
  ASSERT_TRUE(facingHim.swinging());
  ASSERT_TRUE(behindHim.swinging());
  for (int swingFrame = 2; swingFrame <= 6; ++swingFrame) {
    e.step();
    EXPECT_EQ(facingHim.xSpeed(), 0) << "swing frame " << swingFrame;
  }
  e.step();                       // swing frame 7
  EXPECT_EQ(facingHim.frame, 8);  // advanced after the contacts saw 7
  EXPECT_EQ(facingHim.xSpeed(), 3);
  EXPECT_EQ(facingHim.timerRemaining(EnemyTimer::recoverAndFace), 15);
  EXPECT_EQ(facingHim.timerRemaining(EnemyTimer::slowDown), 10);
  EXPECT_FALSE(facingHim.timerArmed(EnemyTimer::lightDamage));
  EXPECT_TRUE(facingHim.swinging());  // the swing plays on
  EXPECT_EQ(behindHim.xSpeed(), 0);
  EXPECT_EQ(e.p().myHealth(), 50);  // a charging Spartan is not struck
}

}  // namespace
}  // namespace hop::test
