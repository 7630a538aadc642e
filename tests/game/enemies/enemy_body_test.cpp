// The soldier's body: what its creation sets, how it decides which way to face and when to
// jump, the arena bounds, crowding and death.
#include <gtest/gtest.h>

#include <string>

#include "game/core/map_ends.hpp"
#include "game/enemies/enemy_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

TEST(SwordSoldierCreation, CountsItselfArmsItsTimersAndMakesItsBar) {
  EnemyRun e;
  SwordSoldier& s = e.sword(300, 200);
  EXPECT_EQ(e.gs().swordCount, 1);
  EXPECT_EQ(s.timerRemaining(EnemyTimer::gravityTick), 1);
  EXPECT_EQ(s.timerRemaining(EnemyTimer::recoverAndFace), 5);
  EXPECT_EQ(s.timerRemaining(EnemyTimer::moveTick), 1);
  EXPECT_EQ(s.myHealth(), 10);
  EXPECT_EQ(fieldOf(s, "near"), e.p().id());
  EXPECT_GE(fieldOf(s, "randomDistance"), 20);
  EXPECT_LT(fieldOf(s, "randomDistance"), 50);
  EXPECT_GE(fieldOf(s, "randomDistance2"), 15);
  EXPECT_LT(fieldOf(s, "randomDistance2"), 40);
  auto* bar = e.world().get<game::HealthBar>(s.healthBar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->owner(), s.id());
  EXPECT_EQ(fieldOf(*bar, "yDist"), 80);
  EXPECT_EQ(fieldOf(*bar, "multAmount"), 10);
  // It falls from where it was made under 0.4 a frame.
  e.step();
  EXPECT_TRUE(s.inAir());
  EXPECT_NEAR(s.vspeed, -0.4, 1e-9);
}

struct FacingCase {
  const char* name;
  double dx;
  bool facesLeft;
};

class FirstDecision : public testing::TestWithParam<FacingCase> {};

// Level with him counts as right of him.
TEST_P(FirstDecision, TurnsTowardHimAndWalksTwoFramesAfterTheCheckStarts) {
  const FacingCase c = GetParam();
  EnemyRun e;
  SwordSoldier& s = e.sword(c.dx);
  e.steps(5);
  EXPECT_EQ(s.decidedLeft(), c.facesLeft);
  EXPECT_EQ(s.facingLeft, c.facesLeft);
  const EnemyTimer check =
      c.facesLeft ? EnemyTimer::approachFromRight : EnemyTimer::approachFromLeft;
  const EnemyTimer other =
      c.facesLeft ? EnemyTimer::approachFromLeft : EnemyTimer::approachFromRight;
  const EnemyTimer walk = c.facesLeft ? EnemyTimer::walkLeft : EnemyTimer::walkRight;
  EXPECT_EQ(s.timerRemaining(check), 28);
  EXPECT_FALSE(s.timerArmed(other));
  EXPECT_EQ(s.timerRemaining(walk), 30);
  e.steps(30);
  EXPECT_EQ(s.xSpeed(), c.facesLeft ? -3 : 3);
}

INSTANTIATE_TEST_SUITE_P(Soldier, FirstDecision,
                         testing::Values(FacingCase{"level", 0, true},
                                         FacingCase{"justLeft", -0.01, false},
                                         FacingCase{"justRight", 0.01, true},
                                         FacingCase{"farLeft", -400, false}),
                         nameFrom(&FacingCase::name));

// Past him, the check turns it round at once.
TEST(Approach, TurnsBackOncePastHim) {
  EnemyRun e;
  SwordSoldier& s = e.sword(-300);
  e.steps(5);
  ASSERT_TRUE(s.timerArmed(EnemyTimer::approachFromLeft));
  s.x = e.p().x;  // level with him: no longer left of him
  s.armTimer(EnemyTimer::approachFromLeft, 1);
  e.step();
  EXPECT_EQ(s.timerRemaining(EnemyTimer::recoverAndFace), 1);
  EXPECT_FALSE(s.timerArmed(EnemyTimer::walkRight));
  EXPECT_EQ(s.timerRemaining(EnemyTimer::slowDown), 1);
  EXPECT_FALSE(s.swinging());
  e.step();
  EXPECT_TRUE(s.decidedLeft());
}

struct JumpCase {
  const char* name;
  double shortBy;   // how far left of him the soldier stands
  bool onPlatform;  // he stands on the high platform, far above it
  bool jumps;
};

class ApproachJump : public testing::TestWithParam<JumpCase> {};

// In the band 120 to 130 short of a Spartan standing more than 20 higher, it jumps once.
TEST_P(ApproachJump, JumpsOnceInTheBandTowardAHigherSpartan) {
  const JumpCase c = GetParam();
  EnemyRun e;
  if (c.onPlatform) {
    const engine::Entity& platform = e.r.piece("ground2");
    e.r.placeAt(platform.x + 110, platform.y + 1);
    e.steps(3);
    ASSERT_EQ(e.p().y, platform.y + 1);
  }
  SwordSoldier& s = e.sword(-c.shortBy);
  e.step();
  s.armTimer(EnemyTimer::approachFromLeft, 1);
  const double y0 = s.y;
  e.step();
  EXPECT_EQ(fieldOf(s, "goOnceJump"), c.jumps ? 0 : 1);
  EXPECT_FALSE(s.swinging());
  EXPECT_EQ(s.timerRemaining(EnemyTimer::approachFromLeft), 1);  // checks again next frame
  if (c.jumps) {
    EXPECT_EQ(s.vspeed, 8);
    EXPECT_EQ(s.y, y0 - 5 - 8);  // lifted in the timers, then this frame's rise
  } else {
    EXPECT_EQ(s.vspeed, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Soldier, ApproachJump,
                         testing::Values(JumpCase{"inBandHigher", 125, true, true},
                                         JumpCase{"bandEdge", 120, true, false},
                                         JumpCase{"pastBand", 131, true, false},
                                         JumpCase{"inBandLevel", 125, false, false}),
                         nameFrom(&JumpCase::name));

// Its health counts down by attackDamage1 a blow; exactly 0 is dead, with tolerance for the
// sum of many small blows.
struct DeathCase {
  const char* name;
  double damage;
  int blows;
};

class SoldierDeath : public testing::TestWithParam<DeathCase> {};

TEST_P(SoldierDeath, DiesOnTheBlowThatReachesZeroIntoThreeCoins) {
  const DeathCase c = GetParam();
  EnemyRun e;
  SwordSoldier& s = e.sword(300);
  e.step();
  e.gs().attackDamage1 = c.damage;
  const engine::EntityId id = s.id();
  for (int i = 1; i < c.blows; ++i) {
    s.armTimer(EnemyTimer::lightDamage, 1);
    e.step();
    ASSERT_NE(e.world().get(id), nullptr) << "blow " << i;
  }
  const double x = s.x, y = s.y;
  EXPECT_TRUE(engine::above(s.myHealth(), 0));
  EXPECT_TRUE(engine::atMost(s.myHealth(), c.damage));
  s.armTimer(EnemyTimer::lightDamage, 1);
  e.step();
  EXPECT_EQ(e.world().get(id), nullptr);
  EXPECT_EQ(e.gs().swordCount, 0);
  EXPECT_EQ(e.gs().killCount, 1);
  EXPECT_EQ(e.gs().swordKills, 1);
  EXPECT_EQ(e.plays("snd_enemyDeath"), 1);
  const auto coins = e.r.run.ofKind("coin");
  ASSERT_EQ(coins.size(), 3u);
  for (const engine::Entity* coin : coins) {
    // Made 50 above its feet, scattered, then one frame of flight at up to 5.5.
    EXPECT_NEAR(coin->x, x, 10 + 5.5);
    EXPECT_GE(coin->y, y - 50 - 20 - 5.5);
    EXPECT_LE(coin->y, y - 50 + 50);
  }
  EXPECT_EQ(e.count("heart"), 0);
}

INSTANTIATE_TEST_SUITE_P(Soldier, SoldierDeath,
                         testing::Values(DeathCase{"ten", 1, 10}, DeathCase{"tenths", 0.2, 50},
                                         DeathCase{"withPowerUp", 2.2, 5},
                                         DeathCase{"heavyHitter", 2.5, 4}),
                         nameFrom(&DeathCase::name));

struct BoundsCase {
  const char* name;
  bool rightEnd;
  double past;      // how far past the end it is put, once inside
  double expected;  // where it is afterwards, past the end
};

class ArenaBounds : public testing::TestWithParam<BoundsCase> {};

// Outside the map ends it walks in freely; once inside the band it is held within 40 of them.
TEST_P(ArenaBounds, HoldsItOnlyOnceItHasBeenInside) {
  const BoundsCase c = GetParam();
  EnemyRun e;
  const game::FieldBounds b = game::fieldBounds(e.world());
  ASSERT_TRUE(b.found);
  const double end = c.rightEnd ? b.right : b.left;
  const double out = c.rightEnd ? 1 : -1;
  SwordSoldier& s = e.place<SwordSoldier>(end + out * 150 - e.p().x);
  e.step();
  EXPECT_FALSE(s.inMap());
  EXPECT_EQ(s.x, end + out * 150);  // not pushed back from outside
  s.x = end + out * 39.9;
  e.step();
  EXPECT_TRUE(s.inMap());
  s.x = end + out * c.past;
  e.step();
  EXPECT_NEAR(s.x, end + out * c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Soldier, ArenaBounds,
                         testing::Values(BoundsCase{"leftHeld", false, 41, 38},
                                         BoundsCase{"leftWithin", false, 39.5, 39.5},
                                         BoundsCase{"rightHeld", true, 41, 38},
                                         BoundsCase{"rightWithin", true, 40, 40}),
                         nameFrom(&BoundsCase::name));

// The earlier soldier finds the later one nearest to its right and the two step apart; the
// later one finds itself and its moves cancel.
TEST(Crowding, TwoTouchingSoldiersStepApartHalfAUnitAFrame) {
  EnemyRun e;
  SwordSoldier& first = e.sword(300);
  SwordSoldier& second = e.sword(310);
  e.step();
  EXPECT_EQ(first.x, e.p().x + 299.5);
  EXPECT_EQ(second.x, e.p().x + 310.5);
  e.step();
  EXPECT_EQ(first.x, e.p().x + 299);
  EXPECT_EQ(second.x, e.p().x + 311);
}

// A sword soldier and a healer are different kinds: they do not crowd each other.
TEST(Crowding, OnlyTheSameKindCrowds) {
  EnemyRun e;
  SwordSoldier& s = e.sword(300);
  HealerSoldier& h = e.place<HealerSoldier>(310);
  e.steps(2);
  EXPECT_EQ(s.x, e.p().x + 300);
  EXPECT_EQ(h.x, e.p().x + 310);
}

}  // namespace
}  // namespace hop::test
