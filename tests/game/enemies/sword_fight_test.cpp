// Fights played with the real Spartan's keys: what one swing, one super swipe and one dive do
// to the soldiers they catch, and when the soldier's own sword reaches him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/enemy_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::GameState;

// One normal swing: both soldiers in its reach take attackDamage1, only the first shows a spark.
TEST(SwordFight, OneSwingDamagesEverySoldierItReachesWithOneSpark) {
  EnemyRun e;
  SwordSoldier& near = e.sword(25);
  SwordSoldier& far = e.sword(70);
  e.step();
  e.press(Key::space);  // a top swing facing right: beamHit 3
  ASSERT_TRUE(poseIs(e.r, "playerAttTop"));
  e.release(Key::space);
  e.steps(12);
  const double hit = 10 - e.gs().attackDamage1;
  EXPECT_EQ(near.myHealth(), hit);
  EXPECT_EQ(far.myHealth(), hit);
  EXPECT_EQ(e.enemySparks(), 1);
  EXPECT_EQ(e.count("beamHitDownL"), 1);
  EXPECT_EQ(e.gs().beamHit, 10);
}

// Held in contact through the whole window (six frames at 0.75 a frame), it is hit once,
// two frames after the last frame of the window.
TEST(SwordFight, DamageLandsOnceTwoFramesAfterTheLastWindowFrame) {
  EnemyRun e;
  SwordSoldier& s = e.sword(40);
  e.step();
  const int start = e.step({keyDown(Key::space)});
  e.step({keyUp(Key::space)});
  std::vector<int> hitFrames;
  std::vector<int> damageFrames;
  double health = s.myHealth();
  while (e.frame() < start + 30) {
    const int f = e.step();
    if (s.timerRemaining(EnemyTimer::lightDamage) == 2) hitFrames.push_back(f - start);
    if (s.myHealth() != health) damageFrames.push_back(f - start);
    health = s.myHealth();
  }
  EXPECT_EQ(hitFrames, (std::vector<int>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(damageFrames, (std::vector<int>{10}));
  EXPECT_EQ(s.myHealth(), 10 - e.gs().attackDamage1);
}

// Hold the key for the charge, release into the swipe: frame 12 launches both soldiers, only
// the first launched takes damage and shows the spark; the frozen swipe then carries both.
TEST(SwordFight, TheSwipeLaunchesEverySoldierButDamagesOnlyTheFirst) {
  EnemyRun e;
  e.press(Key::space);
  e.steps(21);
  ASSERT_TRUE(poseIs(e.r, "playerSuperCharge"));
  SwordSoldier& first = e.sword(20);
  SwordSoldier& second = e.sword(70);
  e.steps(2);
  const int release = e.step({keyUp(Key::space)});
  while (e.frame() < release + 10) e.step();
  EXPECT_TRUE(first.superHit());
  EXPECT_TRUE(second.superHit());
  EXPECT_EQ(first.timerRemaining(EnemyTimer::lightDamage), 2);
  EXPECT_FALSE(second.timerArmed(EnemyTimer::lightDamage));
  EXPECT_EQ(e.count("beamHitUp"), 1);
  EXPECT_EQ(e.gs().beamHit, 11);
  e.steps(5);  // the swipe has frozen and rises with them
  EXPECT_EQ(first.x, e.p().x + 50);
  EXPECT_EQ(second.x, e.p().x + 50);
  e.steps(60);
  EXPECT_EQ(first.myHealth(), 10 - e.gs().attackDamage1);
  EXPECT_EQ(second.myHealth(), 10);
  EXPECT_EQ(e.count("beamHitUpL"), 0);  // launched first, neither was caught fresh
}

// Jump, press and hold the key: 20 frames after the press he dives. A soldier in the air
// beside him is carried down and slammed (attackDamage2 only); one standing where he lands is
// thrown back (attackDamage1).
TEST(SwordFight, TheDiveCarriesAndSlamsOneAndThrowsTheOtherAside) {
  EnemyRun e;
  e.press(Key::up);
  e.steps(14);  // near the top of the jump, high enough to dive
  const int press = e.step({keyDown(Key::space)});
  while (e.frame() < press + 20) e.step();
  ASSERT_TRUE(poseIs(e.r, "playerSuperAirHold"));
  e.release(Key::space);
  SwordSoldier& carried = e.place<SwordSoldier>(50, e.standY() - e.p().y - 20);
  SwordSoldier& standing = e.sword(70);
  std::vector<double> carriedHealth;
  int landing = -1;
  int landingSparks = 0;
  for (int i = 0; i < 40; ++i) {
    const int f = e.step();
    carriedHealth.push_back(carried.myHealth());
    if (landing < 0 && poseIs(e.r, "playerSuperAir")) {
      landing = f;
      landingSparks = e.count("beamHitDown");  // the slam and the throw
    }
  }
  ASSERT_GT(landing, 0);
  const double d1 = e.gs().attackDamage1, d2 = e.gs().attackDamage2;
  for (double h : carriedHealth) EXPECT_TRUE(h == 10 || h == 10 - d2) << h;
  EXPECT_EQ(carried.myHealth(), 10 - d2);
  EXPECT_EQ(landingSparks, 2);
  EXPECT_EQ(standing.myHealth(), 10 - d1);
  EXPECT_LT(standing.x, e.p().x + 70);  // thrown back toward him, against his facing
}

struct StrikeCase {
  const char* name;
  art::SpriteId GameState::*pose;
  double frame;
  double animSpeed;
  double spartanUp;
  bool struck;
};

class SoldierStrike : public testing::TestWithParam<StrikeCase> {};

// A soldier left of him swings; at its frame 6 it strikes him only if he is standing, running,
// jumping or falling, pushing him right and turning him toward it.
TEST_P(SoldierStrike, ReachesHimOnlyOutOfHisAttackAndSuperPoses) {
  const StrikeCase c = GetParam();
  EnemyRun e;
  e.hold(e.gs().*c.pose, c.frame, c.animSpeed, false, c.spartanUp);
  SwordSoldier& s = e.sword(-60);
  s.armTimer(EnemyTimer::approachFromLeft, 1);
  const int start = e.step();
  ASSERT_TRUE(s.swinging());
  EXPECT_EQ(e.plays("snd_enemySwipe"), 1);
  // The swing shows frame 1 on its first frame, so frame 6 comes 5 frames later.
  while (e.frame() < start + 4) {
    e.step();
    ASSERT_EQ(e.p().myHealth(), 50) << "before frame 6";
  }
  const double spartanX = e.p().x;
  e.step();  // swing frame 6
  EXPECT_EQ(e.p().myHealth(), c.struck ? 49 : 50);
  EXPECT_EQ(fieldOf(s, "canAttack"), c.struck ? 0 : 1);
  if (c.struck) {
    EXPECT_TRUE(e.p().facingLeft);  // turned toward the soldier
    EXPECT_EQ(e.p().xSpeed(), 6);
    EXPECT_TRUE(e.p().armed(game::Spartan::Timer::slideRight));
    const auto sparks = e.r.run.ofKind("beamHitUpPlayer");
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->x, spartanX - 20);
  }
  e.steps(30);
  EXPECT_EQ(e.p().myHealth(), c.struck ? 49 : 50);  // once per swing
}

INSTANTIATE_TEST_SUITE_P(
    Soldier, SoldierStrike,
    testing::Values(StrikeCase{"hold", &GameState::playerHold, 0, 0.5, 0, true},
                    StrikeCase{"run", &GameState::playerRun, 3, 1.5, 0, true},
                    StrikeCase{"jump", &GameState::playerJump, 0, 1, 10, true},
                    StrikeCase{"fall", &GameState::playerFall, 0, 1, 10, true},
                    StrikeCase{"attTop", &GameState::playerAttTop, 10, 0.75, 0, false},
                    StrikeCase{"attBottom", &GameState::playerAttBottom, 10, 0.75, 0, false},
                    StrikeCase{"superCharge", &GameState::playerSuperCharge, 3, 0.75, 0, false},
                    StrikeCase{"superSwipe", &GameState::playerSuperSwipe, 5, 1.2, 0, false},
                    StrikeCase{"superAirHold", &GameState::playerSuperAirHold, 3, 1, 40, false},
                    StrikeCase{"superAir", &GameState::playerSuperAir, 10, 1, 0, false}),
    nameFrom(&StrikeCase::name));

// The swing lasts to its frame 28; the soldier turns again 30 frames after it started.
TEST(SoldierSwing, EndsAtFrame28AndRecoversThreeFramesLater) {
  EnemyRun e;
  SwordSoldier& s = e.sword(-99);
  s.armTimer(EnemyTimer::approachFromLeft, 1);
  const int start = e.step();
  ASSERT_TRUE(s.swinging());
  int ended = -1;
  while (e.frame() < start + 40 && ended < 0) {
    const int f = e.step();
    if (!s.swinging()) ended = f;
  }
  EXPECT_EQ(ended - start, 27);
  EXPECT_EQ(s.timerRemaining(EnemyTimer::recoverAndFace), 3);
  EXPECT_EQ(s.timerRemaining(EnemyTimer::slowDown), 3);
}

}  // namespace
}  // namespace hop::test
