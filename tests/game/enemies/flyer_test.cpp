// The flyer and its fireballs: its flight height, the hover rows, the first attack 80 frames
// in, the fireballs' timing and clamping, bursts, the slide, stun, drag and slam, and its
// coins by the blow that ended it (arrows included).
#include "game/enemies/flyer.hpp"

#include <gtest/gtest.h>

#include "game/core/spawn_director.hpp"
#include "game/enemies/arrow.hpp"
#include "game/enemies/enemy_run.hpp"
#include "game/enemies/fireball.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::Fireball;
using game::Flyer;
using FlyerTimer = Flyer::Timer;

// A flyer at its height `dx` from him, its first frames behind it.
Flyer& flyerAt(EnemyRun& e, double dx) {
  Flyer& f = e.world().create<Flyer>(e.p().x + dx, 0);
  e.step();
  f.x = e.p().x + dx;
  return f;
}

TEST(FlyerFlight, MadeAtTheTopItIsAtItsHeightOnItsFirstFrame) {
  EnemyRun e;
  Flyer& f = e.world().create<Flyer>(e.p().x + 300, 0);
  EXPECT_DOUBLE_EQ(f.height(), e.gs().screen_height - e.gs().groundY - 150);
  e.step();
  EXPECT_DOUBLE_EQ(f.y, f.height());
  EXPECT_EQ(e.gs().flyerCount, 1);
}

struct HoverCase {
  const char* name;
  double d;      // how far from him
  double moved;  // away from him
  double charge;
  bool facesHim;
};

class HoverRows : public testing::TestWithParam<HoverCase> {};

// Inside 150 it backs off, beyond 200 it closes in, between it holds; it charges unless it
// closes in. It is drawn facing its way of travel, or him while it holds.
TEST_P(HoverRows, MovesChargesAndFacesByDistance) {
  const HoverCase c = GetParam();
  for (const double side : {1.0, -1.0}) {
    EnemyRun e;
    Flyer& f = flyerAt(e, side * c.d);
    const double x0 = f.x, charge0 = f.counterAtt();
    e.step();
    EXPECT_NEAR((f.x - x0) * side, c.moved, 1e-9) << side;
    EXPECT_DOUBLE_EQ(f.counterAtt() - charge0, c.charge) << side;
    EXPECT_EQ(f.facingLeft, (side > 0) == c.facesHim) << side;
  }
}

INSTANTIATE_TEST_SUITE_P(Flyer, HoverRows,
                         testing::Values(HoverCase{"tooClose", 100, 1.6, 1, false},
                                         HoverCase{"at150Holds", 150, 0, 1, true},
                                         HoverCase{"inside", 175, 0, 1, true},
                                         HoverCase{"at200Holds", 200, 0, 1, true},
                                         HoverCase{"far", 260, -1.6, 0, true}),
                         nameFrom(&HoverCase::name));

// Held within 200 it attacks after 80 frames, fires at 73, 74 and 75 frames into the attack,
// sounds once, and hovers again once the attack reaches frame 41.
TEST(FlyerAttack, FirstAttackAfter80FramesAndThreeFireballs) {
  EnemyRun e;
  Flyer& f = flyerAt(e, 175);
  f.setCounterAtt(20);
  int waited = 0;
  while (e.plays("snd_flyerCharge") == 0 && waited < 200) {
    f.x = e.p().x + 175;
    e.step();
    ++waited;
  }
  EXPECT_EQ(waited, 80);
  EXPECT_TRUE(f.attacking());
  EXPECT_EQ(f.counterAtt(), 0);
  std::vector<int> shots;
  for (int i = 1; i <= 140; ++i) {
    const int before = e.count("fireball");
    e.step();
    if (e.count("fireball") > before) shots.push_back(i);
  }
  EXPECT_EQ(shots, (std::vector<int>{73, 74, 75}));
  EXPECT_EQ(e.plays("snd_flyerAtt"), 1);
  EXPECT_FALSE(f.attacking());
  EXPECT_TRUE(f.armed(FlyerTimer::hover));
}

// Once he is behind it, the aim holds where it was.
TEST(FlyerAttack, TheAimFreezesOnceHeIsBehindIt) {
  EnemyRun e;
  Flyer& f = flyerAt(e, 175);
  f.setCounterAtt(99);
  e.step();
  ASSERT_TRUE(f.attacking());
  e.steps(3);
  const double aim = f.angleOfBlast();
  EXPECT_GT(aim, 180);  // down and to the left, at him
  EXPECT_LT(aim, 270);
  e.hold(e.gs().playerHold, 0, 0, false);
  e.puppet->hold->x = f.x + 200;
  e.steps(5);
  EXPECT_DOUBLE_EQ(f.angleOfBlast(), aim);
  EXPECT_FALSE(f.armed(FlyerTimer::aimTrack));
}

struct ClampCase {
  const char* name;
  double aim, flies;
};

class FireballClamp : public testing::TestWithParam<ClampCase> {};

TEST_P(FireballClamp, NeverWithin40DegreesOfStraightUp) {
  const ClampCase c = GetParam();
  EXPECT_DOUBLE_EQ(Fireball::clampedAngle(c.aim), c.flies);
}

INSTANTIATE_TEST_SUITE_P(Fireball, FireballClamp,
                         testing::Values(ClampCase{"at50", 50, 50}, ClampCase{"above50", 51, 50},
                                         ClampCase{"below90", 89.9, 50},
                                         ClampCase{"straightUp", 90, 130},
                                         ClampCase{"below130", 129.9, 130},
                                         ClampCase{"at130", 130, 130}, ClampCase{"down", 250, 250},
                                         ClampCase{"level", 0, 0}),
                         nameFrom(&ClampCase::name));

// On the floor it flies on 2 frames and bursts with its sound; the burst goes at its frame 12.
TEST(Fireball, BurstsTwoFramesAfterTheFloorAndTheBurstGoes) {
  EnemyRun e;
  e.world().create<Fireball>(e.p().x + 300, e.floorTop() - 14, engine::kNoEntity, 270.0);
  int frames = 0;
  while (e.count("fireballBlast") == 0 && frames < 20) {
    e.step();
    ++frames;
  }
  EXPECT_EQ(e.count("fireball"), 0);
  EXPECT_EQ(e.plays("snd_flyerBlast"), 1);
  EXPECT_EQ(frames, 3);  // it touches the floor in the first, bursts 2 frames later
  int shown = 0;
  while (e.count("fireballBlast") > 0 && shown < 40) {
    e.step();
    ++shown;
  }
  EXPECT_EQ(shown, 24);
}

// It strikes him at once: one health, its burst and its sound, pushed its way.
TEST(Fireball, StrikesTheSpartanAtOnce) {
  for (const double angle : {0.0, 180.0}) {
    EnemyRun e;
    e.hold(e.gs().playerHold, 0, 0);
    const double from = angle == 0 ? -60 : 60;
    e.world().create<Fireball>(e.p().x + from, e.p().y - 30, engine::kNoEntity, angle);
    const double before = e.p().myHealth();
    e.steps(5);
    EXPECT_DOUBLE_EQ(before - e.p().myHealth(), 1) << angle;
    EXPECT_EQ(e.count("fireball"), 0) << angle;
    EXPECT_EQ(e.count("fireballBlast"), 1) << angle;
    using SpartanTimer = game::Spartan::Timer;
    EXPECT_EQ(e.p().armed(SpartanTimer::slideRight), angle == 0) << angle;
  }
}

// A normal swing in front of him slides it 30 frames and 46.5 units; behind him it misses.
TEST(FlyerReactions, ASwingInFrontSlidesItBehindMisses) {
  for (const double dx : {60.0, -30.0}) {
    EnemyRun e;
    Flyer& f = flyerAt(e, dx);
    e.hold(e.gs().playerAttTop, 3, 0, false, e.standY() - f.y - 30);
    e.puppet->hold->y = f.y + 30;
    e.step();
    const bool hit = dx > 0;
    EXPECT_EQ(f.armed(FlyerTimer::knockRight), hit) << dx;
    EXPECT_EQ(f.armed(FlyerTimer::lightDamage), hit) << dx;
    if (!hit) continue;
    e.letGo();
    e.puppet->hold.reset();
    e.p().x -= 400;  // out of its way
    const double x0 = f.x;
    int slid = 0;
    while (f.armed(FlyerTimer::knockRight) && slid < 60) {
      e.step();
      ++slid;
    }
    EXPECT_EQ(slid, 31);
    EXPECT_NEAR(f.x - x0, 46.5, 1e-6);
    EXPECT_EQ(f.remaining(FlyerTimer::hover), 15);
  }
}

// The swipe only stuns it; the dive drags it to his feet; the slam adds the heavy blow.
TEST(FlyerReactions, SwipeStunsDiveDragsSlamHurts) {
  EnemyRun e;
  Flyer& f = flyerAt(e, 50);
  const double health = f.myHealth();
  e.hold(e.gs().playerSuperSwipe, 12, 0, false);
  e.puppet->hold->y = f.y + 30;
  e.step();
  EXPECT_EQ(f.remaining(FlyerTimer::hover), 15);
  EXPECT_FALSE(f.armed(FlyerTimer::lightDamage));
  e.hold(e.gs().playerSuperAirHold, 0, 0, false);
  e.puppet->hold->y = f.y + 30;
  e.step();
  EXPECT_TRUE(f.superHit());
  EXPECT_DOUBLE_EQ(f.y, e.p().y);
  EXPECT_DOUBLE_EQ(f.x, e.p().x + 40);
  EXPECT_EQ(f.remaining(FlyerTimer::climbToHeight), 15);
  e.hold(e.gs().playerSuperAir, 3, 0, false);
  e.puppet->hold->y = f.y;
  e.step();
  EXPECT_FALSE(f.superHit());
  EXPECT_TRUE(f.armed(FlyerTimer::heavyDamage));
  e.letGo();
  e.steps(3);
  EXPECT_LT(f.myHealth(), health);
}

struct DeathCase {
  const char* name;
  int how;  // 0 light blow, 1 slam, 2 turned-back arrows
  int coins;
};

class FlyerDeath : public testing::TestWithParam<DeathCase> {};

// Eight coins after a light blow, seven after the slam; one emptied by arrows dies at once
// as after a light blow. Each death counts and lets heavies come again.
TEST_P(FlyerDeath, CoinsByTheBlowAndTheHeavyBarLifts) {
  const DeathCase c = GetParam();
  EnemyRun e;
  game::SpawnDirector& d = *game::spawnDirector(e.world());
  d.bar(game::SpawnKind::heavy);
  Flyer& f = flyerAt(e, 400);
  e.gs().attackDamage1 = e.gs().attackDamage2 = 30;
  if (c.how == 0) f.arm(FlyerTimer::lightDamage, 1);
  if (c.how == 1) f.arm(FlyerTimer::heavyDamage, 1);
  if (c.how == 2) {
    for (int i = 0; i < 13; ++i) {
      auto& a = e.world().create<game::ArrowL>(f.x + 15, f.y - 20, engine::kNoEntity, 180.0);
      a.turnAround();
      e.step();
    }
  }
  e.step();
  EXPECT_EQ(e.count("enemyFlyer"), 0);
  EXPECT_EQ(e.count("coin"), c.coins);
  EXPECT_EQ(e.gs().flyerCount, 0);
  EXPECT_EQ(e.gs().flyerKills, 1);
  EXPECT_EQ(e.gs().killCount, 1);
  EXPECT_FALSE(d.heaviesBarred());
}

INSTANTIATE_TEST_SUITE_P(Flyer, FlyerDeath,
                         testing::Values(DeathCase{"lightBlow", 0, 8}, DeathCase{"slam", 1, 7},
                                         DeathCase{"arrows", 2, 8}),
                         nameFrom(&DeathCase::name));

}  // namespace
}  // namespace hop::test
