// The bosses' hit counter: a point per hit frame of his normal swing, the Counter-swing at 0 on
// the fifth hit frame of his third attack, a Landing throw taking it below 0, the refill 120
// frames after the last Stagger (never for the volcano monster), and the lion stopped far
// later into its swing than the others.
#include <gtest/gtest.h>

#include "game/bosses/boss_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::BossTemplate;
using game::EnemyTimer;

// One hit frame of his normal swing, facing right.
void hitFrame(EnemyRun& e, double spartanFrame = 4) {
  e.hold(e.gs().playerAttTop, spartanFrame, 0);
  e.step();
}

// A whole window: his frames 2 to 6 in six game frames.
void wholeAttack(EnemyRun& e, BossTemplate& b) {
  b.frame = 0;  // its own animation stays below the frame from which it stands a blow
  for (int i = 0; i < 6; ++i) hitFrame(e, 2 + 0.8 * i);
  e.hold(e.gs().playerHold, 0, 0);
  e.step();
}

class BossHitCounter : public testing::TestWithParam<std::string_view> {};

TEST_P(BossHitCounter, SixteenTenFourThenTheCounterSwingOnTheFifthHitFrameOfTheThirdAttack) {
  EnemyRun e;
  BossTemplate& b = settledBoss(e, GetParam(), 30);
  wholeAttack(e, b);
  EXPECT_EQ(b.hitCount(), 10);
  EXPECT_FALSE(b.swinging());
  wholeAttack(e, b);
  EXPECT_EQ(b.hitCount(), 4);
  b.frame = 0;
  for (int i = 0; i < 4; ++i) hitFrame(e);
  EXPECT_EQ(b.hitCount(), 0);
  EXPECT_FALSE(b.swinging());
  hitFrame(e);
  EXPECT_EQ(b.hitCount(), -1);
  EXPECT_TRUE(b.swinging());
  EXPECT_EQ(b.sprite, spriteNamed(b.bossKind().look[4]));
  EXPECT_EQ(b.frame, 1.5);
  EXPECT_TRUE(b.facingLeft);  // toward him, who faces right
  EXPECT_EQ(b.timerRemaining(EnemyTimer::recoverAndFace), b.bossKind().swingRecover);
  // The sixth hurts and pushes it but does not stop it.
  const double health = b.myHealth();
  hitFrame(e);
  EXPECT_EQ(b.hitCount(), -1);
  EXPECT_TRUE(b.swinging());
  EXPECT_GT(b.xSpeed(), 0);
  e.hold(e.gs().playerHold, 0, 0);
  e.steps(3);
  EXPECT_LT(b.myHealth(), health);
}

// A Landing throw at a count of 2 leaves -2: blows no longer stop it, launches do nothing.
TEST_P(BossHitCounter, ALandingThrowTakesItBelowZero) {
  EnemyRun e;
  BossTemplate& b = settledBoss(e, GetParam(), 40);
  b.setHitCount(2);
  b.frame = 0;
  e.hold(e.gs().playerSuperAir, 1, 0);
  e.step();
  EXPECT_EQ(b.hitCount(), -2);
  EXPECT_EQ(b.xSpeed(), b.bossKind().knockbackFactor * b.bossKind().xSpeedStart);
  EXPECT_EQ(e.count("beamHitDownL"), 1);
  // A swing now goes on through his blows.
  e.hold(e.gs().playerHold, 0, 0);
  e.steps(3);
  b.armTimer(EnemyTimer::approachFromRight, 1);
  e.step();
  ASSERT_TRUE(b.swinging());
  hitFrame(e);
  EXPECT_TRUE(b.swinging());
  EXPECT_EQ(b.hitCount(), -2);
  e.hold(e.gs().playerSuperSwipe, 12, 0);
  const double y = b.y;
  e.step();
  EXPECT_EQ(b.hitCount(), -2);
  EXPECT_EQ(b.y, y);  // not launched
}

// The refill comes 120 frames after the last Stagger frame, except on the volcano monster.
TEST_P(BossHitCounter, RefilledOneHundredTwentyFramesAfterTheLastStagger) {
  EnemyRun e;
  BossTemplate& b = settledBoss(e, GetParam(), 40);
  b.frame = 0;
  hitFrame(e);
  hitFrame(e);
  EXPECT_EQ(b.hitCount(), 14);
  b.disarmTimer(EnemyTimer::recoverAndFace);  // no swing of its own refills it meanwhile
  e.hold(e.gs().playerHold, 0, 0);
  e.steps(119);
  EXPECT_EQ(b.hitCount(), 14);
  e.step();
  const bool refilled = GetParam() != "volMonster";
  EXPECT_EQ(b.hitCount(), refilled ? 16 : 14);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossHitCounter, testing::ValuesIn(kBossKinds),
                         [](const auto& named) { return testName(named.param); });

struct OwnFrameCase {
  std::string_view kind;
  bool stopped;
};

class BossOwnFrame : public testing::TestWithParam<OwnFrameCase> {};

// A blow at frame 20 of its swing stops the lion, knocked back by 3; the others swing on.
TEST_P(BossOwnFrame, ABlowAtItsSwingFrameTwentyStopsOnlyTheLion) {
  const OwnFrameCase& c = GetParam();
  EnemyRun e;
  BossTemplate& b = settledBoss(e, c.kind, 40);
  b.armTimer(EnemyTimer::approachFromRight, 1);
  e.step();
  ASSERT_TRUE(b.swinging());
  b.frame = 20;
  hitFrame(e);
  EXPECT_EQ(b.hitCount(), c.stopped ? 15 : 16);
  EXPECT_EQ(b.swinging(), !c.stopped);
  EXPECT_EQ(b.xSpeed(), b.bossKind().knockbackFactor * b.bossKind().xSpeedStart);
}

// A Landing throw at the same frame throws only the lion.
TEST_P(BossOwnFrame, ALandingThrowAtItsSwingFrameTwentyThrowsOnlyTheLion) {
  const OwnFrameCase& c = GetParam();
  EnemyRun e;
  BossTemplate& b = settledBoss(e, c.kind, 40);
  b.armTimer(EnemyTimer::approachFromRight, 1);
  e.step();
  b.frame = 20;
  e.hold(e.gs().playerSuperAir, 1, 0);
  e.step();
  EXPECT_EQ(b.hitCount(), c.stopped ? 12 : 16);
  EXPECT_EQ(e.count("beamHitDownL"), c.stopped ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossOwnFrame,
                         testing::Values(OwnFrameCase{"rockMonster", false},
                                         OwnFrameCase{"bossMinator", false},
                                         OwnFrameCase{"bossLion", true},
                                         OwnFrameCase{"bossCyclops", false},
                                         OwnFrameCase{"volMonster", false}),
                         nameFrom(&OwnFrameCase::kind));

}  // namespace
}  // namespace hop::test
