#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/map_layouts.hpp"
#include "game/core/map_table.hpp"
#include "game/core/spawn_director.hpp"
#include "game/core/spawn_run.hpp"

namespace hop::test {
namespace {

using Timer = SpawnDirector::Timer;

// Settings are cap, delay once the cap is reached, delay between spawns while there is room. The
// second and third cases each put the 0 in one of those delays, so one soldier comes and the
// re-arm with 0 ends the chain.
struct ZeroCase {
  const char* name;
  game::KindSettings wizard;
  double armWith;
  int arrivals;
};

TEST(SpawnDirector, ATimerArmedWithZeroDoesNotFire) {
  const ZeroCase cases[] = {
      {"armedWithZero", {1, 1500, 480}, 0, 0},
      {"zeroAfterCapStopsIt", {1, 0, 480}, 1, 1},
      {"zeroBetweenStopsIt", {3, 480, 0}, 1, 1},
  };
  for (const ZeroCase& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnRun run;
    run.quiet();
    run.director().settings(SpawnKind::wizard) = c.wizard;
    run.director().armKind(SpawnKind::wizard, c.armWith);
    run.runFor(600);
    EXPECT_FALSE(run.director().armed(Timer::wizardTimer));
    // Killing the wizard makes room under a cap of 1, so a full field cannot be what keeps the
    // next one away in the following 3000 frames. kill() reports a failure when none is alive,
    // hence the guard.
    if (c.arrivals > 0) run.kill("wizard");
    run.runFor(3000);
    EXPECT_EQ(run.arrived("wizard"), c.arrivals);
  }
}

// Caps expected `after` frames past the arming, in SpawnKind order, since the loops index by kind.
// Rows must ascend because the run only steps forward.
struct CapRow {
  int after;
  double sword, arrow, wizard, heavy, flyer;
};

TEST(SpawnDirector, EscalationRaisesCapsUpToTheirLimits) {
  SpawnRun run;
  run.quiet();
  SpawnDirector& d = run.director();
  const double start[] = {3, 2, 1, 4, 4};
  for (int k = 0; k < game::kSpawnKindCount; ++k) d.settings(SpawnKind(k)).maxNum = start[k];
  // The first delays differ from the repeats: heavy and flyer rise at 2700, then every 3600 (6300,
  // 9900, 13500). The wizard rises at 2100 and 4800 and stays at 3 at 7500; sword and arrow rise
  // at 1500 and stay at 4 and 3 at 3300.
  d.arm(Timer::escalateHeavyFlyer, 2700);
  d.arm(Timer::escalateWizard, 2100);
  d.arm(Timer::escalateSwordArrow, 1500);
  const int base = run.frame();
  const CapRow rows[] = {
      {1499, 3, 2, 1, 4, 4}, {1500, 4, 3, 1, 4, 4}, {2099, 4, 3, 1, 4, 4}, {2100, 4, 3, 2, 4, 4},
      {2700, 4, 3, 2, 5, 5}, {3300, 4, 3, 2, 5, 5}, {4799, 4, 3, 2, 5, 5}, {4800, 4, 3, 3, 5, 5},
      {6300, 4, 3, 3, 6, 6}, {7500, 4, 3, 3, 6, 6}, {9900, 4, 3, 3, 7, 7}, {13500, 4, 3, 3, 8, 8},
  };
  for (const CapRow& r : rows) {
    run.runThrough(base + r.after);
    SCOPED_TRACE("frame +" + std::to_string(r.after));
    const double want[] = {r.sword, r.arrow, r.wizard, r.heavy, r.flyer};
    for (int k = 0; k < game::kSpawnKindCount; ++k) {
      EXPECT_EQ(d.settings(SpawnKind(k)).maxNum, want[k]) << SpawnDirector::kindName(SpawnKind(k));
    }
    // The repeat delay is read in the very frame the timer fired, before any of it has counted
    // down.
    if (r.after == 1500) {
      EXPECT_EQ(d.remaining(Timer::escalateSwordArrow), 1800);
    }
    if (r.after == 2100) {
      EXPECT_EQ(d.remaining(Timer::escalateWizard), 2700);
    }
    if (r.after == 2700) {
      EXPECT_EQ(d.remaining(Timer::escalateHeavyFlyer), 3600);
    }
  }
  EXPECT_TRUE(run.arrivals.empty());  // caps alone bring nobody
}

TEST(SpawnDirector, NextBossTimerBringsTheBossWaveAgain) {
  SpawnRun run(3);
  run.quiet();
  SpawnDirector& d = run.director();
  // What a boss's death sets up.
  const game::KindSettings programme[] = {
      {3, 480, 240}, {2, 600, 240}, {1, 1200, 300}, {1, 2100, 600}, {1, 2100, 600}};
  const int timers[] = {300, 600, 1200, 2400, 4800};
  for (int k = 0; k < game::kSpawnKindCount; ++k) {
    d.settings(SpawnKind(k)) = programme[k];
    d.armKind(SpawnKind(k), timers[k]);
  }
  d.arm(Timer::escalateHeavyFlyer, 2700);
  d.arm(Timer::escalateWizard, 2100);
  d.arm(Timer::escalateSwordArrow, 1500);
  d.arm(Timer::nextBossTimer, 9000);
  const int base = run.frame();
  // The last frame before the boss is due: ordinary kinds have been arriving, the boss has not.
  run.runThrough(base + 8999);
  EXPECT_GT(run.arrived("enemyNew"), 0);
  EXPECT_GT(run.arrived("arrowEnemy"), 0);
  EXPECT_EQ(run.arrived("bossLion"), 0);
  const int fieldBefore = run.world().count<Spawned>();

  run.runThrough(base + 9000);
  ASSERT_EQ(run.framesOf("bossLion"), std::vector<int>{base + 9000});
  const Arrival& boss = run.arrivals.back();
  EXPECT_DOUBLE_EQ(std::abs(boss.x - boss.spartanX), 600);
  EXPECT_EQ(boss.y, 0);
  // The boss wave clears every kind's settings and stops its timer, along with the escalation,
  // wave and boss timers.
  for (int k = 0; k < game::kSpawnKindCount; ++k) expectOff(d, SpawnKind(k));
  for (Timer t : {Timer::escalateHeavyFlyer, Timer::escalateWizard, Timer::escalateSwordArrow,
                  Timer::waveTimer, Timer::nextBossTimer}) {
    EXPECT_FALSE(d.armed(t)) << d.timerName(static_cast<int>(t));
  }
  EXPECT_EQ(run.world().count<Spawned>(), fieldBefore + 1);  // the field stays
  const std::size_t arrived = run.arrivals.size();
  // 4000 frames outlast the programme's longest re-arm delay, 2100, so a kind left running would
  // show up here.
  run.runFor(4000);
  EXPECT_EQ(run.arrivals.size(), arrived);
}

TEST(SpawnDirector, HealerTimerReopensTheCallUntilTheFourthBossFalls) {
  // Three bosses is the last count that reopens the call and four the first that does not; 0 and 5
  // lie further out on each side.
  const std::pair<double, double> cases[] = {{0, 1}, {3, 1}, {4, 0}, {5, 0}};
  for (const auto& [bosses, reopened] : cases) {
    SCOPED_TRACE("bossCount " + std::to_string(bosses));
    SpawnRun run;
    run.spartan()->fields().goOnceHealth2 = 0;
    run.gs().bossCount = bosses;
    run.director().requestHealerCallReopen(2400);
    run.runFor(2399);
    EXPECT_EQ(run.spartan()->fields().goOnceHealth2, 0);
    run.runFor(1);
    EXPECT_EQ(run.spartan()->fields().goOnceHealth2, reopened);
  }
  SpawnRun alone(0, false);  // no Spartan to reopen: nothing happens
  alone.director().requestHealerCallReopen(5);
  alone.runFor(10);
  EXPECT_FALSE(alone.director().armed(Timer::healerTimer));
}

// Many soldiers at once, one a frame, the Spartan moved by `step` before each frame.
void spawnEveryFrame(SpawnRun& run, int frames, double step) {
  run.quiet();
  // The cap of 1000 is above the frames asked for, so it is not reached, and a delay of 1 either
  // way brings a soldier each frame.
  run.director().settings(SpawnKind::sword) = {1000, 1, 1};
  run.director().armKind(SpawnKind::sword, 1);
  for (int i = 0; i < frames; ++i) {
    if (run.spartan()) run.spartan()->x = kSpartanX + step * i;
    run.step();
  }
  // A fatal assertion returns from this helper only; the calling test carries on.
  ASSERT_EQ(run.arrived("enemyNew"), frames);
}

// Every point 1 to 1.5 screen widths from `from` at y 0, on both sides, over the whole range.
void expectSpawnPoints(const std::vector<Arrival>& arrivals, double from) {
  int left = 0, right = 0;
  double nearest = 1e9, farthest = 0;
  for (const Arrival& a : arrivals) {
    // A NaN `from` means each point is measured from where the Spartan stood at that arrival.
    // Without a Spartan the recorded position is itself NaN, so the caller must then pass a
    // centre.
    const double centre = std::isnan(from) ? a.spartanX : from;
    EXPECT_EQ(a.y, 0);
    const double d = std::abs(a.x - centre);
    EXPECT_GE(d, 600);
    EXPECT_LT(d, 900);
    nearest = std::min(nearest, d), farthest = std::max(farthest, d);
    (a.x < centre ? left : right) += 1;
  }
  // With 300 arrivals each side needs more than 100, and the extremes must come within 20 of 600
  // and 900. The run's fixed default seed makes the outcome repeatable.
  EXPECT_GT(left, static_cast<int>(arrivals.size()) / 3);
  EXPECT_GT(right, static_cast<int>(arrivals.size()) / 3);
  EXPECT_LT(nearest, 620);
  EXPECT_GT(farthest, 880);
}

TEST(SpawnDirector, SpawnPointsLieOneToOneAndAHalfScreenWidthsBesideTheSpartan) {
  SpawnRun run;
  spawnEveryFrame(run, 300, 7);  // measured from wherever he is at that moment
  expectSpawnPoints(run.arrivals, std::nan(""));
}

TEST(SpawnDirector, WithoutASpartanTheMapsStartStandsInForHim) {
  SpawnRun run(1, false);
  spawnEveryFrame(run, 300, 0);
  expectSpawnPoints(run.arrivals, game::mapLayout(1).spartanStartX);
}

TEST(SpawnDirector, FrozenByTheDeathSequence) {
  SpawnRun run;
  run.runThrough(250);
  run.controller().requestDeath();
  run.runThrough(251);
  // The run controller's timers come first, so the director stops before its own count down.
  const SpawnDirector& d = run.director();
  EXPECT_FALSE(d.active());
  // The sword timer is due at frame 300, so 50 are left after frame 250; a countdown in frame 251
  // would have left 49.
  EXPECT_EQ(d.remaining(Timer::swordTimer), 50);
  run.runThrough(13000);
  EXPECT_TRUE(run.arrivals.empty());
  EXPECT_EQ(d.remaining(Timer::swordTimer), 50);
  EXPECT_EQ(d.remaining(Timer::waveTimer), 1850);
}

TEST(SpawnDirector, AKindWithoutASpawnerIsAskedForButNeverComes) {
  SpawnRun run(0, true, 7, false);
  run.director().registerSpawner("enemyNew", nullptr);  // as if the soldier were not built yet
  // Capture starts before the first attempt at frame 300, so the one message about the kind is
  // caught.
  testing::internal::CaptureStderr();
  run.runThrough(600);
  // Both attempts found room, so each re-armed with the between-spawns delay.
  EXPECT_EQ(run.director().remaining(Timer::swordTimer), 300);
  run.runThrough(1500);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.world().count<Spawned>(), 0);
  // Nothing was created to raise the live count, which is why every attempt finds room.
  EXPECT_EQ(run.gs().swordCount, 0);
  const auto first = err.find("enemyNew");
  ASSERT_NE(first, std::string::npos) << err;
  // Repeated attempts must still name the kind only once on stderr.
  EXPECT_EQ(err.find("enemyNew", first + 1), std::string::npos) << err;
}

}  // namespace
}  // namespace hop::test
