// The healer soldier: its walk toward the Spartan and its flight, its confinement after each
// blow, its heart, and the Spartan's low-health calls that bring it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/map_ends.hpp"
#include "game/enemies/enemy_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Pose = art::SpriteId game::GameState::*;
using game::GameState;
using HealerTimer = HealerSoldier::Timer;

// Never struck, it walks toward him, through him and on out past the map end, and stays.
TEST(Healer, NeverStruckItWalksThroughHimAndOutOfTheArena) {
  EnemyRun e;
  HealerSoldier& h = e.place<HealerSoldier>(-300);
  const engine::EntityId id = h.id();
  const game::FieldBounds b = game::fieldBounds(e.world());
  e.steps(5);
  EXPECT_FALSE(h.decidedLeft());
  EXPECT_FALSE(h.timerArmed(EnemyTimer::recoverAndFace));
  e.steps(30);
  EXPECT_EQ(h.xSpeed(), 2.5);
  EXPECT_EQ(e.gs().swordCount, 0);  // nothing caps it
  const int walk = static_cast<int>((b.right + 200 - h.x) / 2.5);
  e.steps(walk);
  ASSERT_NE(e.world().get(id), nullptr);
  EXPECT_GT(h.x, b.right + 150);
  EXPECT_FALSE(h.decidedLeft());
  EXPECT_FALSE(h.cantLeaveMap());
}

struct BlowCase {
  const char* name;
  Pose pose;
  double frame;
  double animSpeed;
  double healerUp;
  int recover;  // recoverAndFace after the blow
  bool confined;
};

class HealerBlow : public testing::TestWithParam<BlowCase> {};

// Every blow but the carry confines it for 120 frames; each turns it to flee 30 frames (60
// after a launch or juggle) later. It has made its first decision (toward him) before.
TEST_P(HealerBlow, ConfinesItAndTurnsItToFlee) {
  const BlowCase c = GetParam();
  EnemyRun e;
  HealerSoldier& h = e.place<HealerSoldier>(40, c.healerUp);
  e.steps(5);
  ASSERT_TRUE(h.decidedLeft());
  const bool dive = c.pose == &GameState::playerSuperAirHold;
  e.hold(e.gs().*c.pose, c.frame, c.animSpeed, false, dive ? 40 : 0);
  e.step();
  EXPECT_EQ(h.timerRemaining(EnemyTimer::recoverAndFace), c.recover);
  EXPECT_EQ(h.cantLeaveMap(), c.confined);
  EXPECT_EQ(h.remaining(HealerTimer::releaseMap), c.confined ? 120 : 0);
  e.letGo();
  e.steps(c.recover - 1);
  ASSERT_EQ(h.timerRemaining(EnemyTimer::recoverAndFace), 1);
  const bool leftOfHim = h.x < e.p().x;
  e.step();
  EXPECT_EQ(h.decidedLeft(), leftOfHim);  // its back to him
  e.steps(30);
  EXPECT_EQ(h.xSpeed(), leftOfHim ? -2.5 : 2.5);
}

INSTANTIATE_TEST_SUITE_P(
    Healer, HealerBlow,
    testing::Values(BlowCase{"stagger", &GameState::playerAttTop, 3, 0.75, 0, 30, true},
                    BlowCase{"launch", &GameState::playerSuperSwipe, 12, 1.2, 0, 60, true},
                    BlowCase{"juggleUnlaunched", &GameState::playerSuperSwipe, 15.6, 0, 0, 60,
                             true},
                    BlowCase{"landingThrow", &GameState::playerSuperAir, 0, 1, 0, 30, true},
                    BlowCase{"diveCarry", &GameState::playerSuperAirHold, 3, 1, 80, 30, false}),
    nameFrom(&BlowCase::name));

// A landing throw sends it off at twice its walking speed, 5.
TEST(Healer, ALandingThrowSendsItOffAtFive) {
  EnemyRun e;
  e.hold(e.gs().playerSuperAir, 0, 1, false);
  HealerSoldier& h = e.place<HealerSoldier>(40);
  e.step();
  EXPECT_EQ(h.xSpeed(), -5);
}

// Carried down then slammed: the slam confines it.
TEST(Healer, TheSlamAfterACarryConfinesIt) {
  EnemyRun e;
  e.hold(e.gs().playerSuperAirHold, 3, 1, false, 40);
  HealerSoldier& h = e.place<HealerSoldier>(10, 30);
  e.step();
  ASSERT_TRUE(h.superHit());
  ASSERT_FALSE(h.cantLeaveMap());
  e.hold(e.gs().playerSuperAir, 0, 1, false);
  e.step();
  EXPECT_FALSE(h.superHit());
  EXPECT_EQ(h.timerRemaining(EnemyTimer::heavyDamage), 2);
  EXPECT_TRUE(h.cantLeaveMap());
  EXPECT_EQ(h.remaining(HealerTimer::releaseMap), 120);
}

// For 120 frames after the last blow it cannot pass the map ends; then it may.
TEST(Healer, ConfinedForExactly120FramesAfterTheLastBlow) {
  EnemyRun e;
  e.hold(e.gs().playerAttTop, 3, 0.75, false);
  HealerSoldier& h = e.place<HealerSoldier>(40);
  const int blow = e.step();
  e.letGo();
  ASSERT_TRUE(h.cantLeaveMap());
  const double left = game::fieldBounds(e.world()).left;
  while (e.frame() < blow + 118) e.step();
  h.x = left - 50;
  e.step();
  EXPECT_EQ(h.x, left - 38) << "frame 119 after the blow: still held";
  h.x = left - 50;
  e.step();
  EXPECT_FALSE(h.cantLeaveMap());
  EXPECT_TRUE(engine::below(h.x, left - 45)) << "frame 120: free to leave";
}

// A parry on a confined healer stops the release: it stays confined until the next blow.
TEST(Healer, AParryKeepsAConfinedHealerConfined) {
  EnemyRun e;
  HealerSoldier& h = e.place<HealerSoldier>(40);
  e.steps(5);
  ASSERT_TRUE(h.decidedLeft());  // facing him
  e.hold(e.gs().playerAttTop, 3, 0.75, false);
  e.step();
  ASSERT_TRUE(h.cantLeaveMap());
  h.frame = 8;
  e.hold(e.gs().playerSuperCharge, 3, 0.75, false);
  e.step();
  EXPECT_EQ(h.xSpeed(), 2.5);
  EXPECT_EQ(h.timerRemaining(EnemyTimer::recoverAndFace), 15);
  EXPECT_FALSE(h.armed(HealerTimer::releaseMap));
  e.letGo();
  e.steps(200);
  EXPECT_TRUE(h.cantLeaveMap());
}

class HealerDeath : public testing::TestWithParam<bool> {};

// One heart, 30 to the side it faces and 60 up; no coins; a sword kill but no live count.
TEST_P(HealerDeath, DropsOneHeartOnTheSideItFaces) {
  const bool facesLeft = GetParam();
  EnemyRun e;
  HealerSoldier& h = e.place<HealerSoldier>(facesLeft ? 300 : -300);
  e.steps(6);
  ASSERT_EQ(h.facingLeft, facesLeft);
  const double x = h.x, y = h.y;
  const engine::EntityId id = h.id();
  h.loseHealth(16);
  e.step();
  EXPECT_EQ(e.world().get(id), nullptr);
  const auto hearts = e.r.run.ofKind("heart");
  ASSERT_EQ(hearts.size(), 1u);
  EXPECT_NEAR(hearts[0]->x, x + (facesLeft ? -30 : 30), 10 + 5.5 + 2.5);
  EXPECT_GE(hearts[0]->y, y - 60 - 20 - 5.5);
  EXPECT_LE(hearts[0]->y, y - 60 + 10);
  EXPECT_EQ(e.count("coin"), 0);
  EXPECT_EQ(e.gs().killCount, 1);
  EXPECT_EQ(e.gs().swordKills, 1);
  EXPECT_EQ(e.gs().swordCount, 0);
  EXPECT_EQ(e.plays("snd_enemyDeath"), 1);
}

INSTANTIATE_TEST_SUITE_P(Healer, HealerDeath, testing::Values(false, true), [](const auto& named) {
  return testName(named.param ? "facingLeft" : "facingRight");
});

// --- the Spartan's low-health calls ---------------------------------------------------------

class LowHealth : public testing::Test {
 protected:
  void hit(double damage) {
    auto& striker = e.world().create<Striker>(0, 0);
    striker.pending.push_back({damage, 0, game::Side::right, game::Turn::keep});
    e.step();
    striker.remove();
  }
  int healers() { return e.count("healthEnemy"); }
  int healerTimer() {
    return game::spawnDirector(e.world())->remaining(game::SpawnDirector::Timer::healerTimer);
  }
  EnemyRun e;
};

// At 30 the first healer drops in at the top, one to one and a half screens to one side.
TEST_F(LowHealth, AtThirtyTheFirstHealerDropsInBesideTheArena) {
  hit(19);
  e.step();
  EXPECT_EQ(healers(), 0);  // 31 is not low
  hit(1);
  e.step();
  ASSERT_EQ(healers(), 1);
  const engine::Entity& h = *e.r.run.ofKind("healthEnemy")[0];
  EXPECT_EQ(h.y, 0);
  const double away = std::abs(h.x - e.p().x);
  EXPECT_GE(away, 600);
  EXPECT_LT(away, 900);
  EXPECT_EQ(e.r.f("goOnceHealth1"), 0);
  EXPECT_EQ(e.r.f("goOnceHealth2"), 1);
  EXPECT_EQ(healerTimer(), 0);
  e.steps(10);
  EXPECT_EQ(healers(), 1);  // once a run
}

// At 15 with the first healer still about (even outside the arena), none comes and the call
// reopens in 3600 frames.
TEST_F(LowHealth, AtFifteenWithAHealerAboutNoneComes) {
  hit(20);
  e.step();
  ASSERT_EQ(healers(), 1);
  e.r.run.ofKind("healthEnemy")[0]->x = game::fieldBounds(e.world()).right + 500;
  hit(15);
  e.step();
  EXPECT_EQ(healers(), 1);
  EXPECT_EQ(e.r.f("goOnceHealth2"), 0);
  EXPECT_EQ(healerTimer(), 3600);
}

// At 15 with none on the map, one comes and the call reopens in 2400 frames.
TEST_F(LowHealth, AtFifteenWithNoneAboutOneComes) {
  hit(20);
  e.step();
  ASSERT_EQ(healers(), 1);
  e.r.run.ofKind("healthEnemy")[0]->remove();
  e.step();
  ASSERT_EQ(healers(), 0);
  hit(15);
  EXPECT_EQ(healers(), 0);  // his update ran before this frame's blow
  e.step();
  EXPECT_EQ(healers(), 1);
  EXPECT_EQ(healerTimer(), 2400);
}

// Straight from full health to 14: the first call comes at once, the second finds it there.
TEST_F(LowHealth, OneBlowToFourteenBringsOneHealer) {
  hit(36);
  e.step();
  EXPECT_EQ(healers(), 1);
  e.step();
  EXPECT_EQ(healers(), 1);
  EXPECT_EQ(e.r.f("goOnceHealth2"), 0);
  EXPECT_EQ(healerTimer(), 3600);
}

}  // namespace
}  // namespace hop::test
