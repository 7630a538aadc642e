// The five bosses' timelines, as tables over kinds where only the numbers differ: a swing from
// its start to its strike, its sounds, attackEnd and recoverAndFace; each super attack's rocks,
// waves or blows and its sounds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/bosses/boss_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::BossTemplate;

struct TimelineCase {
  const char* kind;
  std::map<std::string, int> want;  // what happens, frames after the start
  std::vector<std::string_view> sounds;
  double healthAfter = 45;  // his, after the action
};

const std::vector<std::string_view> kAllSounds{"snd_rockChargeSwipe", "snd_rockBossHitGround",
                                               "snd_rockCharge",      "snd_minatorChargeSwipe",
                                               "snd_minatorSwipe",    "snd_minatorChargeSuper",
                                               "snd_lionChargeSuper", "snd_heavycharge",
                                               "snd_heavySwing",      "snd_heavyHitGround"};

// Marks the shared events of an action that started at `start`.
void markAction(Marks& m, EnemyRun& e, BossTemplate& b, int offset) {
  m.sounds(e, kAllSounds, offset);
  m.mark("struck", e.p().myHealth() < 50, offset);
  m.mark("struckTwice", e.p().myHealth() < 45, offset);
  m.mark("goAttCleared", !b.swinging(), offset);
  m.mark("stands", b.sprite == spriteNamed(b.bossKind().look[0]), offset);
  m.mark("recovers",
         b.timerArmed(game::EnemyTimer::approachFromLeft) ||
             b.timerArmed(game::EnemyTimer::approachFromRight),
         offset);
  m.mark("shot",
         e.count("rockMonsterBlast") + e.count("bossMinatorBlast") + e.count("bossLionBlast") > 0,
         offset);
  m.mark("sixRocks", e.count("rockMonsterBlast") == 6, offset);
}

class BossSwing : public testing::TestWithParam<TimelineCase> {};

// Left of him, a swing from its first approach check; he stands still where it strikes. It
// stands again once attackEnd clears goAtt and turns to him at recoverAndFace.
TEST_P(BossSwing, TimelineOfSoundsStrikeEndAndRecovery) {
  const TimelineCase& c = GetParam();
  EnemyRun e;
  e.hold(e.gs().playerHold, 0, 0);
  BossTemplate& b = settledBoss(e, c.kind, -60);
  b.armTimer(game::EnemyTimer::approachFromLeft, 1);
  Marks m;
  m.startSounds(e, kAllSounds);
  const int start = e.step();
  ASSERT_TRUE(b.swinging());
  ASSERT_EQ(b.sprite, spriteNamed(b.bossKind().look[4]));
  EXPECT_EQ(b.frame, 1.5);
  EXPECT_EQ(b.animSpeed, 0.5);
  while (e.frame() < start + 80) markAction(m, e, b, e.step() - start);
  m.expect(c.want);
  EXPECT_EQ(e.p().myHealth(), c.healthAfter);
  for (std::string_view s : c.sounds) EXPECT_EQ(e.plays(s), 1) << s;
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossSwing,
    testing::Values(
        TimelineCase{"rockMonster",
                     {{"snd_rockChargeSwipe", 8},
                      {"snd_rockBossHitGround", 44},
                      {"struck", 38},
                      {"goAttCleared", 62},
                      {"stands", 62},
                      {"recovers", 64}},
                     {"snd_rockChargeSwipe", "snd_rockBossHitGround"}},
        TimelineCase{"bossMinator",
                     {{"snd_minatorChargeSwipe", 18},
                      {"snd_minatorSwipe", 42},
                      {"snd_rockBossHitGround", 50},
                      {"struck", 44},
                      {"goAttCleared", 66},
                      {"stands", 66},
                      {"recovers", 69}},
                     {"snd_minatorChargeSwipe", "snd_minatorSwipe", "snd_rockBossHitGround"}},
        TimelineCase{"bossLion",
                     {{"snd_minatorChargeSwipe", 8},
                      {"snd_minatorSwipe", 42},
                      {"snd_rockBossHitGround", 54},
                      {"struck", 44},
                      {"goAttCleared", 66},
                      {"stands", 66},
                      {"recovers", 69}},
                     {"snd_minatorChargeSwipe", "snd_minatorSwipe", "snd_rockBossHitGround"}},
        TimelineCase{"bossCyclops",
                     {{"snd_heavycharge", 8},
                      {"snd_heavySwing", 44},
                      {"snd_heavyHitGround", 52},
                      {"struck", 44},
                      {"goAttCleared", 70},
                      {"stands", 70},
                      {"recovers", 74}},
                     {"snd_heavycharge", "snd_heavySwing", "snd_heavyHitGround"}},
        // The volcano monster's swing also drops a rock ahead of it, well before the blow.
        TimelineCase{"volMonster",
                     {{"snd_rockChargeSwipe", 8},
                      {"shot", 28},
                      {"snd_rockBossHitGround", 44},
                      {"struck", 38},
                      {"goAttCleared", 62},
                      {"stands", 62},
                      {"recovers", 64}},
                     {"snd_rockChargeSwipe", "snd_rockBossHitGround"},
                     42}),  // the blow and the rock
    nameFrom(&TimelineCase::kind));

class BossSuperAttack : public testing::TestWithParam<TimelineCase> {};

// Right of him, facing him, its first phase started by its health; no approach is pending, so
// the super attack runs its whole length.
TEST_P(BossSuperAttack, TimelineOfThrowsBlowsSoundsEndAndRecovery) {
  const TimelineCase& c = GetParam();
  EnemyRun e;
  e.hold(e.gs().playerHold, 0, 0);
  BossTemplate& b = settledBoss(e, c.kind, 60);
  Marks m;
  m.startSounds(e, kAllSounds);
  b.loseHealth(15);
  const int start = e.step();
  ASSERT_TRUE(b.inSuperAttack());
  EXPECT_TRUE(b.phaseDone(0));
  EXPECT_FALSE(b.phaseDone(1));
  markAction(m, e, b, 0);
  while (e.frame() < start + 110) markAction(m, e, b, e.step() - start);
  m.expect(c.want);
  for (std::string_view s : c.sounds) EXPECT_EQ(e.plays(s), 2) << s;
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossSuperAttack,
    testing::Values(
        // Rocks in pairs at its frames 23, 25 and 27; the slam itself strikes from frame 26.
        TimelineCase{"rockMonster",
                     {{"snd_rockCharge", 0},
                      {"shot", 44},
                      {"sixRocks", 52},
                      {"struck", 50},
                      {"goAttCleared", 70},
                      {"recovers", 75}},
                     {}},
        // The wave ahead of it starts where he stands and strikes him at once.
        TimelineCase{"bossMinator",
                     {{"snd_minatorChargeSuper", 0},
                      {"struck", 50},
                      {"shot", 54},
                      {"snd_rockBossHitGround", 54},
                      {"struckTwice", 54},
                      {"goAttCleared", 70},
                      {"recovers", 75}},
                     {}},
        TimelineCase{"bossLion",
                     {{"snd_lionChargeSuper", 0},
                      {"struck", 50},
                      {"shot", 56},
                      {"snd_rockBossHitGround", 56},
                      {"struckTwice", 56},
                      {"goAttCleared", 70},
                      {"recovers", 75}},
                     {}},
        // Two blows and no charge sound.
        TimelineCase{"bossCyclops",
                     {{"snd_heavySwing", 30},
                      {"struck", 32},
                      {"snd_heavyHitGround", 42},
                      {"struckTwice", 64},
                      {"goAttCleared", 100},
                      {"recovers", 105}},
                     {"snd_heavySwing", "snd_heavyHitGround"}},
        TimelineCase{"volMonster",
                     {{"snd_rockCharge", 0},
                      {"shot", 44},
                      {"sixRocks", 52},
                      {"struck", 50},
                      {"goAttCleared", 70},
                      {"recovers", 75}},
                     {}}),
    nameFrom(&TimelineCase::kind));

// A phase start is silent for the cyclops; every other boss sounds its charge once.
TEST(BossSuperAttack, OnlyTheCyclopsStartsItsPhasesSilently) {
  const std::map<std::string_view, std::string_view> charge{
      {"rockMonster", "snd_rockCharge"},
      {"bossMinator", "snd_minatorChargeSuper"},
      {"bossLion", "snd_lionChargeSuper"},
      {"volMonster", "snd_rockCharge"},
      {"bossCyclops", ""}};
  for (std::string_view kind : kBossKinds) {
    EnemyRun e;
    BossTemplate& b = settledBoss(e, kind, 300);
    b.loseHealth(15);
    e.step();
    for (std::string_view s : {"snd_rockCharge", "snd_minatorChargeSuper", "snd_lionChargeSuper"}) {
      EXPECT_EQ(e.plays(s), s == charge.at(kind) ? 1 : 0) << kind << " " << s;
    }
  }
}

// A swing cut short cuts its wind-up sound on the next frame, once the swing is no longer shown:
// after a phase start, or after a stagger (standing on the floor, it shows its hold again).
TEST(BossSwing, ASwingCutShortCutsItsWindUpSound) {
  for (std::string_view kind : kBossKinds) {
    for (const bool byPhase : {true, false}) {
      EnemyRun e;
      e.hold(e.gs().playerHold, 0, 0);
      BossTemplate& b = settledBoss(e, kind, 40);
      b.armTimer(game::EnemyTimer::approachFromRight, 1);
      e.steps(21);  // past the wind-up's frame, before the strike
      const std::string_view windUp = b.bossKind().swingCharge;
      ASSERT_EQ(e.plays(windUp), 1) << kind;
      ASSERT_EQ(stops(e, windUp), 0) << kind;
      if (byPhase) {
        b.loseHealth(15);
        e.step();
        EXPECT_EQ(stops(e, windUp), 0) << kind;  // its sounds come before its phase check
        e.step();
        EXPECT_EQ(stops(e, windUp), 1) << kind;
        continue;
      }
      b.frame = 2;  // below every boss's own-frame limit
      e.hold(e.gs().playerAttTop, 4, 0);
      e.step();
      e.hold(e.gs().playerHold, 0, 0);
      EXPECT_FALSE(b.swinging()) << kind;
      e.steps(2);
      EXPECT_EQ(stops(e, windUp), 1) << kind;
      EXPECT_EQ(e.plays(windUp), 1) << kind;
    }
  }
}

}  // namespace
}  // namespace hop::test
