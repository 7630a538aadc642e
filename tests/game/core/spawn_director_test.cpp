/*
 * Checks when and where the spawn director brings enemies, from the first soldiers through the
 * wave changes to the boss. Each kind has a timer that brings an enemy or waits and then arms
 * itself again, while the wave timer changes the kinds' settings. A timer reading 1 fires in the
 * next frame, and 0 means it is not armed. The tests run or jump to a wave and compare settings,
 * timers and recorded arrivals. The choice between archers and wizards is covered by trying
 * several seeds.
 */
#include "game/core/spawn_director.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/map_table.hpp"
#include "game/core/spawn_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Timer = SpawnDirector::Timer;

TEST(SpawnDirector, IsCreatedByTheRunControllerOfEveryMapScene) {
  for (int m = 0; m < game::kMapCount; ++m) {
    MapRun run(m);
    run.step();
    ASSERT_EQ(run.ofKind("spawnEnemies").size(), 1u) << "map " << m;
    SpawnDirector& d = *game::spawnDirector(run.world());
    EXPECT_EQ(d.map(), m);
    // Read after frame 0, so the first soldier is due at frame 300 and the first wave change at
    // 2100.
    EXPECT_EQ(d.remaining(Timer::swordTimer), 300);
    EXPECT_EQ(d.remaining(Timer::waveTimer), 2100);
    EXPECT_TRUE(d.heavyFirst());
    EXPECT_FALSE(d.heaviesBarred() || d.flyersBarred());
  }
  // With the real Spartan, the first soldier drops in beside him at frame 300.
  MapRun run(0);
  run.step();
  std::vector<double> seen;
  // This spawner only records the frame, the place and the Spartan's x; the four values checked
  // below show that it was called.
  game::spawnDirector(run.world())
      ->registerSpawner("enemyNew", [&](engine::World& w, double x, double y) {
        seen = {static_cast<double>(w.sceneFrame()), x, y, w.find("player")->x};
      });
  run.runThrough(300);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], 300);
  EXPECT_EQ(seen[2], 0);
  // 600 is one screen width, so he arrives at least one width and less than one and a half away,
  // on either side.
  EXPECT_GE(std::abs(seen[1] - seen[3]), 600);
  EXPECT_LT(std::abs(seen[1] - seen[3]), 900);
}

TEST(SpawnDirector, FirstSoldiersAt300And600ThenTheCapCheckAt1200) {
  SpawnRun run;
  run.runThrough(299);
  EXPECT_EQ(run.arrived("enemyNew"), 0);
  run.runThrough(300);
  EXPECT_EQ(run.director().remaining(Timer::swordTimer), 300);  // still below the cap of 2
  run.runThrough(600);
  EXPECT_EQ(run.gs().swordCount, 2);
  EXPECT_EQ(run.director().remaining(Timer::swordTimer), 600);  // the cap reached: after-cap delay
  run.runThrough(1200);
  EXPECT_EQ(run.director().remaining(Timer::swordTimer), 300);  // at the cap: checks every 300
  run.runThrough(1300);
  // The death is not acted on at once: checks come at 1200 and every 300 frames after, so the free
  // place is filled at 1500.
  run.kill("enemyNew");
  run.runThrough(1600);
  EXPECT_EQ(run.framesOf("enemyNew"), (std::vector<int>{300, 600, 1500}));
}

// What a kind's timer should look like at the end of a wave's first frame.
enum class Armed { any, off, now, running };

struct WaveRow {
  int frame;
  // The three numbers are the cap, the delay once the cap is reached and the delay between checks:
  // {2, 600, 300} brings soldiers at 300 and 600 and checks next at 1200. An empty one is a kind
  // turned off.
  game::KindSettings sword, arrow, wizard;
  Armed arrowTimer, wizardTimer;
  int waveRemaining;  // 0: the wave timer is not armed
  int wavesDone;
};

void expectTimer(const SpawnDirector& d, SpawnKind k, Armed a) {
  const int r = d.remaining(SpawnDirector::timerOf(k));
  switch (a) {
    case Armed::any:
      break;
    case Armed::off:
      EXPECT_EQ(r, 0) << SpawnDirector::kindName(k);
      break;
    case Armed::now:
      EXPECT_EQ(r, 1) << SpawnDirector::kindName(k);
      break;
    case Armed::running:
      EXPECT_GT(r, 1) << SpawnDirector::kindName(k);
      break;
  }
}

TEST(SpawnDirector, WaveScheduleChangesAtItsFramesAndEndsInTheBossWave) {
  // The wave lengths add up to the frames: 2100, then 2700 twice, then 1800 three times, ending at
  // 12900. A row one frame before a change shows the old settings with 1 left on the wave timer.
  const WaveRow rows[] = {
      {2099, {2, 600, 300}, {}, {}, Armed::off, Armed::off, 1, 0},
      {2100, {2, 600, 240}, {1, 720, 240}, {}, Armed::now, Armed::off, 2700, 1},
      {4799, {2, 600, 240}, {1, 720, 240}, {}, Armed::running, Armed::off, 1, 1},
      {4800, {2, 720, 240}, {}, {1, 1500, 480}, Armed::off, Armed::now, 2700, 2},
      {7500, {3, 900, 180}, {1, 600, 300}, {1, 1500, 480}, Armed::now, Armed::running, 1800, 3},
      {9300, {2, 600, 240}, {}, {}, Armed::off, Armed::off, 1800, 4},
      {11100, {3, 600, 60}, {}, {}, Armed::any, Armed::any, 1800, 5},
      {12899, {3, 600, 60}, {}, {}, Armed::any, Armed::any, 1, 5},
      {12900, {}, {}, {}, Armed::off, Armed::off, 0, 6},
  };
  SpawnRun run;
  for (const WaveRow& r : rows) {
    SCOPED_TRACE("frame " + std::to_string(r.frame));
    run.runThrough(r.frame);
    const SpawnDirector& d = run.director();
    expectSettings(d, SpawnKind::sword, r.sword);
    // The wave of frame 11100 picks archers or wizards at random, so rows marked any leave both
    // kinds' settings unchecked.
    if (r.arrowTimer != Armed::any) expectSettings(d, SpawnKind::arrow, r.arrow);
    if (r.wizardTimer != Armed::any) expectSettings(d, SpawnKind::wizard, r.wizard);
    expectTimer(d, SpawnKind::arrow, r.arrowTimer);
    expectTimer(d, SpawnKind::wizard, r.wizardTimer);
    EXPECT_EQ(d.remaining(Timer::waveTimer), r.waveRemaining);
    for (int i = 0; i < SpawnDirector::kWaveCount; ++i) {
      // A wave's length field is set to 0 once it has begun, so the first wavesDone fields are 0
      // and the later ones are not.
      EXPECT_EQ(field(d, "waveLength" + std::to_string(i + 1)) == 0, i < r.wavesDone) << i;
    }
    EXPECT_EQ(run.arrived("rockMonster"), r.frame < 12900 ? 0 : 1);
  }
  for (int k = 0; k < game::kSpawnKindCount; ++k) expectOff(run.director(), SpawnKind(k));
  EXPECT_EQ(run.framesOf("rockMonster"), std::vector<int>{12900});
}

class BossWave : public testing::TestWithParam<int> {};

TEST_P(BossWave, BringsTheMapsBossOneScreenWidthBesideTheSpartan) {
  SpawnRun run(GetParam());
  // The sixth change is the boss's, which comes at frame 12900 when the waves are played through.
  run.jumpWaves(6);
  ASSERT_FALSE(run.arrivals.empty());
  const Arrival& boss = run.arrivals.back();
  EXPECT_EQ(boss.kind, game::mapInfo(GetParam()).boss);
  EXPECT_EQ(boss.y, 0);
  EXPECT_DOUBLE_EQ(std::abs(boss.x - boss.spartanX), 600);
  for (int k = 0; k < game::kSpawnKindCount; ++k) expectOff(run.director(), SpawnKind(k));
  EXPECT_FALSE(run.director().armed(Timer::waveTimer));
  const std::size_t before = run.arrivals.size();
  run.runFor(3000);
  EXPECT_EQ(run.arrivals.size(), before);  // nothing until a boss arms something
}

// testing::Range leaves out its end, so the maps run from 0 to kMapCount - 1.
INSTANTIATE_TEST_SUITE_P(SpawnDirector, BossWave, testing::Range(0, game::kMapCount),
                         numbered("map"));

struct BarCase {
  bool heavyFirst;
  SpawnKind first, second;
};

class HeavyOrFlyer : public testing::TestWithParam<BarCase> {};

TEST_P(HeavyOrFlyer, FirstKindBarsTheOtherUntilOneOfItDies) {
  const BarCase& c = GetParam();
  const std::string_view firstName = SpawnDirector::kindName(c.first);
  const std::string_view secondName = SpawnDirector::kindName(c.second);
  // Which kind comes first varies from run to run, so this asks for a run that made the wanted
  // choice; null fails the test here.
  std::unique_ptr<SpawnRun> found = runChoosing(c.heavyFirst);
  ASSERT_NE(found, nullptr);
  SpawnRun& run = *found;
  SpawnDirector& d = run.director();
  // Wave 5: the first kind comes on the next frame, the other is barred.
  expectSettings(d, c.first, {1, 3000, 600});
  EXPECT_EQ(d.remaining(SpawnDirector::timerOf(c.first)), 1);
  expectOff(d, c.second);
  EXPECT_EQ(c.heavyFirst ? d.flyersBarred() : d.heaviesBarred(), true);
  EXPECT_EQ(c.heavyFirst ? d.heaviesBarred() : d.flyersBarred(), false);
  run.step();
  EXPECT_EQ(run.framesOf(firstName), std::vector<int>{run.frame()});

  // Wave 6: the kinds change places, but the second one waits for the bar.
  run.jumpWaves(1);
  expectOff(d, c.first);
  expectSettings(d, c.second, {1, 3000, 600});
  EXPECT_EQ(d.remaining(SpawnDirector::timerOf(c.second)), 1);
  run.runFor(1);
  // The check met the bar, brought nobody and armed again for the check delay of 600, so the 1800
  // frames below hold three more checks.
  EXPECT_EQ(d.remaining(SpawnDirector::timerOf(c.second)), 600);
  run.runFor(1800);
  EXPECT_EQ(run.arrived(secondName), 0);

  // Not even once a boss has turned it on.
  run.jumpWaves(1);
  // Armed at 60 and then again every 600, the kind is checked 60 and 660 frames on, which leaves
  // 60 to the next check after these 1200.
  d.settings(c.second) = {1, 2100, 600};
  d.armKind(c.second, 60);
  run.runFor(1200);
  EXPECT_EQ(run.arrived(secondName), 0);

  // The death lifts the bar: the next check brings one.
  run.kill(firstName);
  // Worked out before stepping, because the timer arms itself again when it fires. With 60 left,
  // the arrival is due 60 frames from here.
  const int due = run.frame() + d.remaining(SpawnDirector::timerOf(c.second));
  run.runThrough(due);
  EXPECT_EQ(run.framesOf(secondName), std::vector<int>{due});
  // The second kind's arrival raises no bar of its own.
  EXPECT_FALSE(d.heaviesBarred() || d.flyersBarred());
}

INSTANTIATE_TEST_SUITE_P(SpawnDirector, HeavyOrFlyer,
                         testing::Values(BarCase{true, SpawnKind::heavy, SpawnKind::flyer},
                                         BarCase{false, SpawnKind::flyer, SpawnKind::heavy}),
                         [](const auto& named) {
                           return testName(named.param.heavyFirst ? "heaviesFirst" : "flyersFirst");
                         });

TEST(SpawnDirector, SixthWaveBringsArchersOrWizardsNeverBoth) {
  bool sawArchers = false, sawWizards = false;
  // One seed shows just one of the two choices, so 16 are tried and the flags confirm that both
  // turned up.
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    SpawnRun run(0, true, seed);
    run.jumpWaves(5);
    const SpawnDirector& d = run.director();
    SCOPED_TRACE("seed " + std::to_string(seed));
    expectSettings(d, SpawnKind::sword, {3, 600, 60});
    // A cap of 0 means the kind is off, so the archers' cap tells which kind was picked.
    const bool archers = d.settings(SpawnKind::arrow).maxNum > 0;
    const SpawnKind on = archers ? SpawnKind::arrow : SpawnKind::wizard;
    expectSettings(d, on,
                   archers ? game::KindSettings{2, 900, 300} : game::KindSettings{1, 1500, 480});
    EXPECT_EQ(d.remaining(SpawnDirector::timerOf(on)), 1);
    expectOff(d, archers ? SpawnKind::wizard : SpawnKind::arrow);
    (archers ? sawArchers : sawWizards) = true;
  }
  EXPECT_TRUE(sawArchers);
  EXPECT_TRUE(sawWizards);
}

}  // namespace
}  // namespace hop::test
