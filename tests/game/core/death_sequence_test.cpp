/*
 * Checks what happens to a map run when the controller is asked for the Spartan's death. Each test
 * runs the map up to a frame, calls requestDeath() between frames and runs on, so the request is
 * handled inside the next frame. The parameterised test then compares the active flag of every
 * entity with kept() and runs 120 more frames to see what still moves. The other test repeats the
 * request, within one frame and after the sequence, and watches the sound count, the saved coins
 * and a newly made Mover for a second effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/core/map_run.hpp"
#include "game/core/run_controller.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Timer = game::RunController::Timer;

// The kinds that stay active at the death sequence besides the run controller.
constexpr std::array<std::string_view, 31> kKept{"ground",           "groundGrass",
                                                 "ground2",          "ground3",
                                                 "highWall",         "highWall2",
                                                 "hills1",           "hills2",
                                                 "hills3",           "hills4",
                                                 "hills5",           "backgroundCliff1",
                                                 "backgroundCliff2", "backgroundCliff3",
                                                 "backgroundCliff4", "backgroundCliff5",
                                                 "backgroundCliff6", "backgroundCliff7",
                                                 "backgroundCliff8", "end1",
                                                 "end1Right",        "end2",
                                                 "end2Right",        "end3",
                                                 "end3Right",        "clouds",
                                                 "clouds2",          "clouds3",
                                                 "clouds4",          "clouds5",
                                                 "clouds6"};

// The results screen the death sequence opens over the frozen run.
constexpr std::array<std::string_view, 6> kResults{
    "results", "restartButton", "quitButton", "optionsButtonDeath", "leaderboardDeath", "rank"};

// The controller's own kind, "init", is tested apart because neither list holds it. The results
// pieces count as kept too: they are created by the sequence itself and are already in the world
// when the entities are checked.
bool kept(std::string_view kind) {
  return kind == "init" || std::find(kKept.begin(), kKept.end(), kind) != kKept.end() ||
         std::find(kResults.begin(), kResults.end(), kind) != kResults.end();
}

// Something of the run that must stop, like an enemy, a pickup or the Spartan.
class Mover final : public engine::Entity {
 public:
  // This name must stay out of kKept and kResults, so that kept() returns false for it and the
  // entity loop expects a Mover to be inactive.
  static constexpr std::string_view kKind = "testMover";
  void update() override { x += 1; }
};

class DeathSequence : public testing::TestWithParam<int> {};

TEST_P(DeathSequence, FreezesAllButGroundAndSceneryAndFreesTheMusic) {
  MapRun run(GetParam());
  run.runThrough(299);
  auto& enemy = run.world().create<Mover>(100, 100);
  run.controller().requestDeath();
  run.runThrough(300);

  EXPECT_EQ(run.plays("snd_death"), 1);
  EXPECT_EQ(field(run.controller(), "goDeath"), 0);
  EXPECT_FALSE(run.controller().armed(Timer::bankCoins));
  EXPECT_EQ(run.world().sound().music(), "");
  // The comparison works both ways: a kind outside the lists that still runs fails, and so does a
  // ground, cloud or results piece that was switched off.
  for (const auto& e : run.world().entities()) {
    EXPECT_EQ(e->active(), kept(e->kindName())) << e->kindName();
  }
  for (std::string_view kind : kResults) EXPECT_EQ(run.ofKind(kind).size(), 1u) << kind;

  // Everything frozen keeps its state; the clouds drift on and the clock stands.
  const double enemyX = enemy.x;
  const double seconds = run.gs().seconds;
  const double cloudX = run.first("clouds").x;
  run.runThrough(420);
  EXPECT_EQ(enemy.x, enemyX);
  EXPECT_EQ(run.gs().seconds, seconds);
  // Clouds move left by 0.5 a frame, so the 120 frames from 300 to 420 shift them by 60. A Mover
  // still running would have gained 120 in the same time.
  EXPECT_NEAR(run.first("clouds").x, cloudX - 120 * 0.5, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, DeathSequence, testing::Range(0, 5), numbered("map"));

TEST(DeathSequenceOnce, ASecondTriggerDeathDoesNothing) {
  MapRun run(0);
  run.save("coinBank.ini", "coin", "bank", 40);
  run.runThrough(500);
  run.gs().coinBank = 6;
  run.controller().requestDeath();
  run.controller().requestDeath();  // several strikes in one frame
  run.runThrough(501);
  // Frame 501 alone must bank the coins: 40 saved plus 6 carried gives 46, while handling both
  // requests would give 52.
  ASSERT_EQ(run.saved("coinBank.ini", "coin", "bank", -1), 46);
  auto& late = run.world().create<Mover>(0, 0);  // created after the sequence: stays active

  run.controller().requestDeath();  // a hit after the quit confirmation
  run.runThrough(503);
  EXPECT_EQ(run.plays("snd_death"), 1);
  EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", -1), 46);
  EXPECT_TRUE(late.active());
  EXPECT_FALSE(run.controller().armed(Timer::triggerDeath));
}

}  // namespace
}  // namespace hop::test
