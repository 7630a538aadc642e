// The bosses' strikes: the swing through his attacks and charge, only on its whole strike
// frames; the super strike on a Spartan behind it, pushed away but turned as if in front; the
// cyclops's one or two blows. The falling rocks and the shock waves and their edge cases.
#include <gtest/gtest.h>

#include "game/bosses/boss_run.hpp"
#include "game/bosses/minotaur.hpp"
#include "game/bosses/rock_monster_blast.hpp"
#include "game/player/spartan.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::BossTemplate;
using game::EnemyTimer;
using game::GameState;
using game::Spartan;

bool pushedRight(const Spartan& p) {
  return p.armed(Spartan::Timer::slideRight);
}

class BossSwingStrike : public testing::TestWithParam<std::string_view> {};

// Left of him and facing him: the blow lands on his whole frames only, whatever he is doing,
// pushes him on by 12 and turns him toward it.
TEST_P(BossSwingStrike, LandsOnItsWholeStrikeFramesThroughHisAttackAndCharge) {
  struct Try {
    art::SpriteId GameState::*pose;
    double spartanFrame;
    double offset;  // from the first strike frame
    bool struck;
  };
  for (const Try t :
       {Try{&GameState::playerAttTop, 10, 0, true}, Try{&GameState::playerSuperCharge, 3, 0, true},
        Try{&GameState::playerHold, 0, -0.5, false}, Try{&GameState::playerHold, 0, -1, false},
        Try{&GameState::playerHold, 0, 0.5, false}}) {
    EnemyRun e;
    e.hold(e.gs().*t.pose, t.spartanFrame, 0);
    BossTemplate& b = settledBoss(e, GetParam(), -60);
    b.armTimer(EnemyTimer::approachFromLeft, 1);
    e.step();
    ASSERT_TRUE(b.swinging());
    b.frame = b.bossKind().swingStrike.first + t.offset;
    e.step();
    EXPECT_EQ(e.p().myHealth(), t.struck ? 45 : 50) << t.spartanFrame << " " << t.offset;
    if (!t.struck) continue;
    EXPECT_EQ(e.p().xSpeed(), 12);
    EXPECT_TRUE(pushedRight(e.p()));
    EXPECT_TRUE(e.p().facingLeft);
    EXPECT_FALSE(b.canAttack());
    // Once per swing: its last strike frame finds the blow spent.
    b.frame = b.bossKind().swingStrike.last;
    e.step();
    EXPECT_EQ(e.p().myHealth(), 45);
  }
}

// Behind it (right of a boss facing left): pushed right, away from it, and turned right, as
// if he stood in front of a boss that faces left.
TEST_P(BossSwingStrike, TheSuperStrikeReachesHimBehindItAndTurnsHimAsIfInFront) {
  EnemyRun e;
  e.hold(e.gs().playerHold, 0, 0);
  BossTemplate& b = settledBoss(e, GetParam(), 60);
  ASSERT_TRUE(b.facingLeft);
  e.puppet->hold->x = b.x + 50;
  e.puppet->hold->facingLeft = true;
  b.loseHealth(15);
  e.step();
  ASSERT_TRUE(b.inSuperAttack());
  b.frame = b.bossKind().firstBlow[0].first;
  e.step();
  EXPECT_EQ(e.p().myHealth(), 45);
  EXPECT_TRUE(pushedRight(e.p()));
  EXPECT_FALSE(e.p().facingLeft);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossSwingStrike, testing::ValuesIn(kBossKinds),
                         [](const auto& named) { return testName(named.param); });

// A phase started right after its swing struck him: that super attack has only the second blow.
TEST(CyclopsBlows, ASwingThatStruckLeavesOnlyTheSecondBlow) {
  EnemyRun e;
  e.hold(e.gs().playerHold, 0, 0);
  BossTemplate& b = settledBoss(e, "bossCyclops", -60);
  b.armTimer(EnemyTimer::approachFromLeft, 1);
  const int start = e.step();
  while (e.frame() < start + 50) e.step();
  ASSERT_EQ(e.p().myHealth(), 45);
  b.loseHealth(15);
  e.steps(110);
  EXPECT_EQ(e.p().myHealth(), 40);
}

// First touched at frame 32: the first blow then, the second two game frames later at 33.
TEST(CyclopsBlows, FirstTouchedAtFrame32HeTakesBothBlowsTwoFramesApart) {
  EnemyRun e;
  e.hold(e.gs().playerHold, 0, 0);
  BossTemplate& b = settledBoss(e, "bossCyclops", 60);
  b.loseHealth(15);
  e.step();
  b.frame = 32;
  e.step();
  EXPECT_EQ(e.p().myHealth(), 45);
  e.step();
  EXPECT_EQ(e.p().myHealth(), 45);
  e.step();
  EXPECT_EQ(e.p().myHealth(), 40);
  EXPECT_FALSE(b.canAttack2());
}

// --- falling rocks ------------------------------------------------------------------------------

// Falling, a rock passes him unseen and harmless; landed, it strikes once and crumbles 14
// frames after landing.
TEST(FallingRock, HurtsOnlyOnceAndOnlyAfterItLands) {
  EnemyRun e;
  e.hold(e.gs().playerHold, 0, 0);
  const engine::EntityId rock = e.world().create<game::RockMonsterBlast>(e.p().x - 5, 0).id();
  int landedAt = 0;
  for (int i = 0; i < 40; ++i) {
    const int f = e.step();
    const auto* r = e.world().get<game::RockMonsterBlast>(rock);
    if (r == nullptr) break;  // crumbled
    if (!r->landed()) {
      EXPECT_EQ(e.p().myHealth(), 50);
    } else if (landedAt == 0) {
      landedAt = f;
    }
  }
  ASSERT_GT(landedAt, 0);
  EXPECT_EQ(e.p().myHealth(), 47);
  EXPECT_FALSE(pushedRight(e.p()));  // left of him: pushed left
  EXPECT_EQ(e.plays("snd_wizardBlast"), 1);
  EXPECT_EQ(e.count("rockMonsterBlast"), 0);
}

// Through the high platform unless he stands on it; a rock with nothing below goes once it is
// below the scene.
TEST(FallingRock, LandsOnThePlatformOnlyWhileHeIsOnItAndNeverFallsForEver) {
  for (const bool onIt : {false, true}) {
    EnemyRun e;
    const engine::Entity& platform = e.r.piece("ground2");
    if (onIt) {
      e.hold(e.gs().playerHold, 0, 0, false, e.standY() - (platform.y + 1));
      e.puppet->hold->x = platform.x + 20;
    }
    e.steps(3);
    ASSERT_EQ(e.gs().touchingHighPlatform, onIt ? 1 : 0);
    auto& rock = e.world().create<game::RockMonsterBlast>(platform.x + 60, 0);
    for (int i = 0; i < 30 && !rock.landed(); ++i) e.step();
    ASSERT_TRUE(rock.landed());
    EXPECT_NEAR(rock.y, onIt ? platform.y : e.floorTop(), 15) << onIt;
  }
  EnemyRun e;
  const engine::EntityId lost = e.world().create<game::RockMonsterBlast>(e.p().x + 5000, 0).id();
  e.steps(60);
  EXPECT_EQ(e.world().get<game::RockMonsterBlast>(lost), nullptr);
}

// --- shock waves ---------------------------------------------------------------------------------

struct WaveCase {
  const char* name;
  double dx;  // where the wave starts, from him
  bool travelsRight;
  double up;      // how high he is held
  double health;  // his, after the wave has passed
};

class ShockWaveStrike : public testing::TestWithParam<WaveCase> {};

TEST_P(ShockWaveStrike, StrikesOnceFromItsFirstFrameAndPushesHimItsWay) {
  const WaveCase& c = GetParam();
  EnemyRun e;
  e.hold(e.gs().playerHold, 0, 0, false, c.up);
  const double bossX = e.p().x + c.dx + (c.travelsRight ? -200 : 200);
  auto& boss = e.world().create<game::BossMinator>(bossX, e.standY() - 200);
  boss.disarmTimer(EnemyTimer::gravityTick);
  auto& wave = e.world().create<game::BossMinatorBlast>(e.p().x + c.dx, e.standY());
  EXPECT_EQ(wave.travelsRight(), c.travelsRight);
  e.step();
  if (c.dx == 0 && c.up == 0) {
    EXPECT_EQ(e.p().myHealth(), 47);  // on its first frame
    EXPECT_EQ(e.p().xSpeed(), 8);
    EXPECT_EQ(pushedRight(e.p()), c.travelsRight);
  }
  // It moves 2 a frame and goes in the update that sees its frame 15: 30 frames on.
  int lived = 1;
  double lastX = wave.x;
  const engine::EntityId id = wave.id();
  while (const auto* w = e.world().get<game::BossMinatorBlast>(id)) {
    lastX = w->x;
    e.step();
    ++lived;
  }
  EXPECT_EQ(e.p().myHealth(), c.health);
  EXPECT_EQ(lived, 31);
  EXPECT_DOUBLE_EQ(lastX, e.p().x + c.dx + (c.travelsRight ? 60 : -60));
}

INSTANTIATE_TEST_SUITE_P(Bosses, ShockWaveStrike,
                         testing::Values(WaveCase{"underHimGoingRight", 0, true, 0, 47},
                                         WaveCase{"underHimGoingLeft", 0, false, 0, 47},
                                         WaveCase{"reachesHimGoingRight", -40, true, 0, 47},
                                         WaveCase{"jumpedOver", 0, true, 40, 50}),
                         nameFrom(&WaveCase::name));

}  // namespace
}  // namespace hop::test
