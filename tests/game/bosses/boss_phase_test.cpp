// The bosses' five phases: started by a damage timer or by a direct loss of health (a turned-back
// arrow), one per frame, each with its spawn director change, phase 4 on either side of its
// draw, and only the approach from the right stopped. And the death: the director's whole
// programme, 25 coins, the counts, no phase after it, and the next boss 9000 frames later one
// screen width from the Spartan, near a map end too.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bosses/boss_run.hpp"
#include "game/core/map_table.hpp"
#include "game/enemies/arrow.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::BossTemplate;
using game::EnemyTimer;
using game::KindSettings;
using game::SpawnDirector;
using game::SpawnKind;
using DTimer = SpawnDirector::Timer;

SpawnDirector& director(EnemyRun& e) {
  return *game::spawnDirector(e.world());
}

void expectKind(SpawnDirector& d, SpawnKind k, KindSettings want, int timer) {
  const KindSettings& s = d.settings(k);
  EXPECT_EQ(s.maxNum, want.maxNum) << static_cast<int>(k);
  EXPECT_EQ(s.timeSpawn, want.timeSpawn) << static_cast<int>(k);
  EXPECT_EQ(s.timeRateSpawn, want.timeRateSpawn) << static_cast<int>(k);
  EXPECT_EQ(d.remaining(SpawnDirector::timerOf(k)), timer) << static_cast<int>(k);
}

class BossPhases : public testing::TestWithParam<std::string_view> {};

// His blow's damage lands two frames after the hit frame and starts the phase that frame.
TEST_P(BossPhases, ADamageTimerCrossingAThresholdStartsThePhaseInThatFrame) {
  EnemyRun e;
  BossTemplate& b = settledBoss(e, GetParam(), 40);
  b.loseHealth(15 - e.gs().attackDamage1 / 2);
  b.frame = 0;
  e.hold(e.gs().playerAttTop, 4, 0);
  e.step();
  e.hold(e.gs().playerHold, 0, 0);
  e.step();
  EXPECT_FALSE(b.inSuperAttack());
  e.step();
  EXPECT_TRUE(b.inSuperAttack());
  EXPECT_TRUE(b.phaseDone(0));
}

// A turned-back arrow takes 2 at once; the volcano monster lets it pass.
TEST_P(BossPhases, ATurnedBackArrowStartsThePhaseInTheNextUpdate) {
  EnemyRun e;
  BossTemplate& b = settledBoss(e, GetParam(), 300);
  b.loseHealth(14);
  auto& arrow = e.world().create<game::Arrow>(engine::kNoEntity, 0.0);
  arrow.x = b.x + 10;  // flying back left, through its middle
  arrow.y = b.y - 50;
  arrow.turnAround();
  e.step();
  e.step();
  const bool hurt = GetParam() != "volMonster";
  EXPECT_EQ(b.myHealth(), hurt ? 84 : 86);
  EXPECT_EQ(b.inSuperAttack(), hurt);
}

// Health far below every threshold: one phase a frame, lowest first, each from frame 1.
TEST_P(BossPhases, OnePhaseAFrameLowestFirst) {
  EnemyRun e;
  BossTemplate& b = settledBoss(e, GetParam(), 300);
  b.loseHealth(95);
  for (int phase = 0; phase < BossTemplate::kPhaseCount; ++phase) {
    e.step();
    for (int i = 0; i < BossTemplate::kPhaseCount; ++i) {
      EXPECT_EQ(b.phaseDone(i), i <= phase) << "after frame " << phase << ", phase " << i;
    }
    EXPECT_EQ(b.frame, 1.5);
  }
}

// The start stops only the approach from the right; a pending one from the left and the walks
// go on.
TEST_P(BossPhases, APhaseStartStopsOnlyTheApproachFromTheRight) {
  EnemyRun e;
  BossTemplate& b = settledBoss(e, GetParam(), 300);
  for (EnemyTimer t : {EnemyTimer::approachFromLeft, EnemyTimer::approachFromRight,
                       EnemyTimer::walkLeft, EnemyTimer::walkRight}) {
    b.armTimer(t, 50);
  }
  b.loseHealth(15);
  e.step();
  ASSERT_TRUE(b.inSuperAttack());
  EXPECT_FALSE(b.timerArmed(EnemyTimer::approachFromRight));
  EXPECT_TRUE(b.timerArmed(EnemyTimer::approachFromLeft));
  EXPECT_TRUE(b.timerArmed(EnemyTimer::walkLeft));
  EXPECT_TRUE(b.timerArmed(EnemyTimer::walkRight));
  EXPECT_EQ(b.timerRemaining(EnemyTimer::recoverAndFace), b.bossKind().superRecover);
  EXPECT_EQ(b.timerRemaining(EnemyTimer::attackEnd), b.bossKind().superAttackEnd);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossPhases, testing::ValuesIn(kBossKinds),
                         [](const auto& named) { return testName(named.param); });

struct PhaseRow {
  int phase;  // 1 to 5
  SpawnKind kind;
  KindSettings settings;
};

class BossPhaseRow : public testing::TestWithParam<PhaseRow> {};

// Each of the first three rows turns one kind on with its first check 60 frames on.
TEST_P(BossPhaseRow, TurnsItsKindOnSixtyFramesOn) {
  const PhaseRow& r = GetParam();
  EnemyRun e;
  BossTemplate& b = settledBoss(e, "rockMonster", 300);
  b.loseHealth(100 - std::array{85, 65, 45}[static_cast<std::size_t>(r.phase - 1)]);
  e.steps(r.phase);
  ASSERT_TRUE(b.phaseDone(r.phase - 1));
  expectKind(director(e), r.kind, r.settings, 60);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossPhaseRow,
                         testing::Values(PhaseRow{1, SpawnKind::sword, {2, 900, 300}},
                                         PhaseRow{2, SpawnKind::arrow, {2, 1200, 360}},
                                         PhaseRow{3, SpawnKind::wizard, {1, 1800, 900}}),
                         [](const auto& named) {
                           return "phase" + std::to_string(named.param.phase);
                         });

// Phase 4 draws from the game stream: heavies on one side of the draw, flyers on the other, and
// never both. Phase 5 changes nothing.
TEST(BossPhaseRow, PhaseFourBringsAHeavyOrAFlyerAndPhaseFiveNothing) {
  int heavies = 0, flyers = 0;
  for (int extraDraws = 0; extraDraws < 12; ++extraDraws) {
    EnemyRun e;
    BossTemplate& b = settledBoss(e, "rockMonster", 300);
    b.loseHealth(75);
    e.steps(3);
    for (int i = 0; i < extraDraws; ++i) e.world().random().uniform(0, 1);
    SpawnDirector& d = director(e);
    e.step();
    ASSERT_TRUE(b.phaseDone(3));
    const bool heavy = d.armed(DTimer::heavyTimer);
    const bool flyer = d.armed(DTimer::flyerTimer);
    EXPECT_NE(heavy, flyer);
    expectKind(d, heavy ? SpawnKind::heavy : SpawnKind::flyer, {1, 3600, 600}, 60);
    heavies += heavy;
    flyers += flyer;
    b.loseHealth(15);
    std::array<KindSettings, game::kSpawnKindCount> before{};
    for (int k = 0; k < game::kSpawnKindCount; ++k) before[k] = d.settings(SpawnKind(k));
    e.step();
    ASSERT_TRUE(b.phaseDone(4));
    for (int k = 0; k < game::kSpawnKindCount; ++k) {
      EXPECT_EQ(d.settings(SpawnKind(k)).maxNum, before[k].maxNum);
    }
  }
  EXPECT_GT(heavies, 0);
  EXPECT_GT(flyers, 0);
}

// --- death -------------------------------------------------------------------------------------

class BossDeath : public testing::TestWithParam<std::string_view> {};

// It sets the director's whole programme and starts no phase after it, though its health is far
// below every threshold.
TEST_P(BossDeath, SetsTheWholeProgrammeDropsCoinsAndStartsNoPhase) {
  EnemyRun e;
  BossTemplate& b = settledBoss(e, GetParam(), 300);
  const double kills = e.gs().killCount, bosses = e.gs().bossCount;
  const engine::EntityId id = b.id();
  b.loseHealth(100);
  e.step();
  EXPECT_EQ(e.world().get(id), nullptr);
  EXPECT_EQ(e.count("coin"), 25);
  EXPECT_EQ(e.count("heart"), 0);
  EXPECT_EQ(e.gs().killCount, kills + 1);
  EXPECT_EQ(e.gs().bossCount, bosses + 1);
  EXPECT_EQ(e.plays("snd_enemyDeath"), 1);
  EXPECT_GT(e.gs().effects.screenFlashAt(e.world().frame()), 0);  // a boss's death whitens it
  for (std::string_view s : {"snd_rockCharge", "snd_minatorChargeSuper", "snd_lionChargeSuper"}) {
    EXPECT_EQ(e.plays(s), 0) << s;
  }
  SpawnDirector& d = director(e);
  expectKind(d, SpawnKind::sword, {3, 480, 240}, 300);
  expectKind(d, SpawnKind::arrow, {2, 600, 240}, 600);
  expectKind(d, SpawnKind::wizard, {1, 1200, 300}, 1200);
  expectKind(d, SpawnKind::heavy, {1, 2100, 600}, 2400);
  expectKind(d, SpawnKind::flyer, {1, 2100, 600}, 4800);
  EXPECT_EQ(d.remaining(DTimer::escalateHeavyFlyer), 2700);
  EXPECT_EQ(d.remaining(DTimer::escalateWizard), 2100);
  EXPECT_EQ(d.remaining(DTimer::escalateSwordArrow), 1500);
  EXPECT_EQ(d.remaining(DTimer::nextBossTimer), 9000);
  e.steps(180);
  EXPECT_EQ(e.count("healthBar"), 0);  // its bar's next check finds it gone
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossDeath, testing::ValuesIn(kBossKinds),
                         [](const auto& named) { return testName(named.param); });

struct NextBossCase {
  int map;
  double spartanX;  // where he stands when the next boss comes
};

class NextBoss : public testing::TestWithParam<NextBossCase> {};

// 9000 frames after a death, the map's own boss one screen width from him; near a map end it
// still lands on the floor.
TEST_P(NextBoss, ComesNineThousandFramesLaterOneScreenWidthAwayAndLands) {
  const NextBossCase& c = GetParam();
  EnemyRun e(c.map);
  const std::string_view kind = game::mapInfo(c.map).boss;
  BossTemplate& first = settledBoss(e, kind, 300);
  first.loseHealth(100);
  const int death = e.step();
  SpawnDirector& d = director(e);
  for (DTimer t : {DTimer::swordTimer, DTimer::arrowTimer, DTimer::wizardTimer, DTimer::heavyTimer,
                   DTimer::flyerTimer, DTimer::escalateHeavyFlyer, DTimer::escalateWizard,
                   DTimer::escalateSwordArrow}) {
    d.disarm(t);  // only the next boss comes
  }
  e.hold(e.gs().playerHold, 0, 0);
  e.puppet->hold->x = c.spartanX;
  while (e.frame() < death + 8999) e.step();
  EXPECT_EQ(e.count(kind), 0);
  e.step();
  ASSERT_EQ(e.count(kind), 1);
  const auto* next = e.r.run.ofKind(kind)[0];
  EXPECT_EQ(next->y, 0);
  EXPECT_DOUBLE_EQ(std::abs(next->x - c.spartanX), e.gs().screen_width);
  e.steps(120);
  ASSERT_EQ(e.count(kind), 1);
  EXPECT_FALSE(static_cast<const BossTemplate*>(next)->inAir());
}

INSTANTIATE_TEST_SUITE_P(Bosses, NextBoss,
                         testing::Values(NextBossCase{0, 0}, NextBossCase{1, 1195},
                                         NextBossCase{2, -1195}, NextBossCase{3, 1195},
                                         NextBossCase{4, -1195}),
                         [](const auto& named) { return "map" + std::to_string(named.param.map); });

}  // namespace
}  // namespace hop::test
