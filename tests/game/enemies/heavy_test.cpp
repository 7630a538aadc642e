// The heavy: its long swing and its sounds, the whole frames on which it strikes, its armour
// (a point per window frame, the counter-swing at 0, unflinching below 0, the costs of a
// launch and a landing throw, the reset 120 frames after the last blow) and its death.
#include "game/enemies/heavy.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/draw.hpp"
#include "game/core/run_controller.hpp"
#include "game/enemies/enemy_run.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::GameState;
using game::Heavy;
using Pose = art::SpriteId GameState::*;

art::SpriteId spriteNamed(std::string_view name) {
  return art::SpriteCatalog::instance().find(name);
}

int stops(const EnemyRun& e, std::string_view name) {
  int n = 0;
  for (const auto& c : e.r.run.runtime.world().sound().log()) n += c.op == "stop" && c.name == name;
  return n;
}

// A heavy standing `dx` from him, past its first landing and first decision.
Heavy& settledHeavy(EnemyRun& e, double dx) {
  Heavy& h = e.place<Heavy>(dx);
  e.steps(6);
  return h;
}

// One swing from its start: the frames after the start at which each thing happens.
TEST(HeavySwing, TimelineOfSoundsStrikeEndAndRecovery) {
  EnemyRun e;
  Heavy& h = e.place<Heavy>(-90);
  h.setHitCount(7);
  h.armTimer(EnemyTimer::approachFromLeft, 1);
  const int start = e.step();
  ASSERT_TRUE(h.swinging());
  EXPECT_EQ(h.frame, 1.5);  // frame 1 on its first frame, then half a frame a frame
  EXPECT_EQ(h.animSpeed, 0.5);
  std::map<std::string, int> at;
  auto mark = [&](const std::string& what, bool now, int offset) {
    if (now && !at.count(what)) at[what] = offset;
  };
  std::map<std::string, int> before;
  for (const char* s : {"snd_heavycharge", "snd_heavySwing", "snd_heavyHitGround"}) before[s] = 0;
  while (e.frame() < start + 70) {
    const int offset = e.step() - start;
    for (auto& [sound, n] : before) {
      mark(sound, e.plays(sound) > n, offset);
      n = e.plays(sound);
    }
    mark("struck", e.p().myHealth() < 50, offset);
    mark("swingEnds", !h.swinging(), offset);
    mark("armourRefilled", h.hitCount() == Heavy::kFullArmour, offset);
    mark("standsAgain", h.sprite == spriteNamed("heavyHold"), offset);
    mark("recovers", h.timerArmed(EnemyTimer::approachFromLeft), offset);
  }
  const std::map<std::string, int> want{
      {"snd_heavycharge", 4}, {"snd_heavySwing", 38}, {"snd_heavyHitGround", 44}, {"struck", 38},
      {"swingEnds", 60},      {"armourRefilled", 60}, {"standsAgain", 60},        {"recovers", 64}};
  for (const auto& [what, offset] : want) {
    ASSERT_TRUE(at.count(what)) << what << " never happened";
    EXPECT_EQ(at.at(what), offset) << what;
  }
  EXPECT_EQ(e.p().myHealth(), 48);  // struck once, for 2
  EXPECT_EQ(e.plays("snd_heavycharge"), 1);
  EXPECT_EQ(e.plays("snd_enemySwipe"), 0);
}

// A flinch cuts the swing short; the charge sound stops with it.
TEST(HeavySwing, AnInterruptedSwingCutsItsChargeSoundOff) {
  EnemyRun e;
  Heavy& h = e.place<Heavy>(40);
  h.armTimer(EnemyTimer::approachFromRight, 1);
  e.steps(8);
  ASSERT_TRUE(h.chargeSounding());
  e.hold(e.gs().playerAttTop, 3, 0.75);
  e.steps(3);
  EXPECT_FALSE(h.swinging());
  EXPECT_FALSE(h.chargeSounding());
  EXPECT_EQ(stops(e, "snd_heavycharge"), 1);
}

struct StrikeCase {
  const char* name;
  Pose pose;
  double spartanFrame;
  double heavyFrame;
  bool struck;
};

class HeavyStrike : public testing::TestWithParam<StrikeCase> {};

// Only on the whole frames 20 to 24 of its swing, and whatever pose he is in.
TEST_P(HeavyStrike, OnWholeFrames20To24InAnyPose) {
  const StrikeCase c = GetParam();
  EnemyRun e;
  e.hold(e.gs().*c.pose, c.spartanFrame, 0);
  Heavy& h = settledHeavy(e, -60);
  h.armTimer(EnemyTimer::approachFromLeft, 1);
  e.step();
  ASSERT_TRUE(h.swinging());
  h.frame = c.heavyFrame;
  e.step();
  EXPECT_EQ(e.p().myHealth(), c.struck ? 48 : 50);
  if (c.struck) {
    EXPECT_EQ(e.p().xSpeed(), 9);
    EXPECT_TRUE(e.p().facingLeft);  // turned toward the heavy
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heavy, HeavyStrike,
    testing::Values(StrikeCase{"hold19_5", &GameState::playerHold, 0, 19.5, false},
                    StrikeCase{"hold20", &GameState::playerHold, 0, 20, true},
                    StrikeCase{"hold20_5", &GameState::playerHold, 0, 20.5, false},
                    StrikeCase{"attTop22", &GameState::playerAttTop, 10, 22, true},
                    StrikeCase{"superCharge23", &GameState::playerSuperCharge, 3, 23, true},
                    StrikeCase{"superAir24", &GameState::playerSuperAir, 10, 24, true},
                    StrikeCase{"hold24_5", &GameState::playerHold, 0, 24.5, false},
                    StrikeCase{"hold25", &GameState::playerHold, 0, 25, false}),
    nameFrom(&StrikeCase::name));

struct ArmourCase {
  const char* name;
  double armour;  // hitCount before the blows
  int frames;     // frames of his swing's window in contact
  double after;
  bool approachKept;  // a flinch cancels it
  int recover;        // recoverAndFace after the blows: 30 for a flinch, 64 for a counter
  bool countered;
};

class HeavyArmour : public testing::TestWithParam<ArmourCase> {};

// Each frame of the window costs a point; at 0 it swings back; below 0 it stands the blow.
// Every frame still knocks it back by 3, hurts it and puts off the armour's refill.
TEST_P(HeavyArmour, PointPerWindowFrameCounterAtZeroUnflinchingBelow) {
  const ArmourCase c = GetParam();
  EnemyRun e;
  Heavy& h = settledHeavy(e, 40);
  ASSERT_TRUE(h.timerArmed(EnemyTimer::approachFromRight));
  h.setHitCount(c.armour);
  e.hold(e.gs().playerAttTop, 3, 0);
  e.steps(c.frames);
  EXPECT_EQ(h.hitCount(), c.after);
  EXPECT_EQ(h.xSpeed(), 3);
  EXPECT_EQ(h.timerRemaining(EnemyTimer::lightDamage), 2);
  EXPECT_EQ(e.r.run.controller().remaining(game::RunController::Timer::resetHitCounts), 120);
  EXPECT_EQ(h.timerArmed(EnemyTimer::approachFromRight), c.approachKept);
  EXPECT_EQ(h.swinging(), c.countered);
  if (c.recover > 0) {
    EXPECT_EQ(h.timerRemaining(EnemyTimer::recoverAndFace), c.recover);
  } else {
    EXPECT_FALSE(h.timerArmed(EnemyTimer::recoverAndFace));  // it had fired; left alone
  }
  if (c.countered) {
    EXPECT_EQ(h.sprite, spriteNamed("heavyAttBottom"));
    EXPECT_TRUE(h.facingLeft);  // toward him
    EXPECT_EQ(h.frame, 1.5);    // restarted at 1 on its last blow frame
    EXPECT_TRUE(h.timerArmed(EnemyTimer::attackEnd));
  }
  EXPECT_EQ(e.enemySparks(), 1);  // one spark for the swing
}

INSTANTIATE_TEST_SUITE_P(Heavy, HeavyArmour,
                         testing::Values(ArmourCase{"sixWindowFrames", 16, 6, 10, false, 30, false},
                                         ArmourCase{"oneThenCounter", 1, 2, -1, false, 64, true},
                                         ArmourCase{"counterAtZero", 0, 1, -1, true, 64, true},
                                         ArmourCase{"unflinching", -1, 3, -1, true, 0, false}),
                         nameFrom(&ArmourCase::name));

struct SuperCase {
  const char* name;
  Pose pose;
  double spartanFrame;
  double dx;
  double armour;
  double after;
  double vspeed;  // its vertical speed after the frame
};

class HeavySuper : public testing::TestWithParam<SuperCase> {};

// A launch costs one point, a landing throw four; either needs armour left, neither puts off
// the refill.
TEST_P(HeavySuper, LaunchAndLandingThrowCosts) {
  const SuperCase c = GetParam();
  EnemyRun e;
  Heavy& h = settledHeavy(e, c.dx);
  h.setHitCount(c.armour);
  e.hold(e.gs().*c.pose, c.spartanFrame, 0);
  e.step();
  EXPECT_EQ(h.hitCount(), c.after);
  EXPECT_DOUBLE_EQ(h.vspeed, c.vspeed);
  EXPECT_FALSE(e.r.run.controller().armed(game::RunController::Timer::resetHitCounts));
  const bool hit = c.after != c.armour;
  EXPECT_EQ(h.timerArmed(EnemyTimer::lightDamage), hit);
  if (hit) {
    EXPECT_EQ(h.xSpeed(), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heavy, HeavySuper,
    testing::Values(
        SuperCase{"launch", &GameState::playerSuperSwipe, 12, 40, 5, 4, 6},
        SuperCase{"launchJustBehind", &GameState::playerSuperSwipe, 12, -8, 5, 4, 6},
        SuperCase{"noLaunchFurtherBehind", &GameState::playerSuperSwipe, 12, -15, 5, 5, 0},
        SuperCase{"noLaunchWithoutArmour", &GameState::playerSuperSwipe, 12, 40, 0, 0, 0},
        SuperCase{"landingThrow", &GameState::playerSuperAir, 1, 40, 16, 12, -0.2},
        SuperCase{"throwOnLowArmour", &GameState::playerSuperAir, 1, 40, 2, -2, -0.2},
        SuperCase{"noThrowWithoutArmour", &GameState::playerSuperAir, 1, 40, 0, 0, 0},
        SuperCase{"noThrowOnLandingFrame", &GameState::playerSuperAir, 0, 40, 16, 16, 0}),
    nameFrom(&SuperCase::name));

// The run controller refills the armour 120 frames after the last window frame.
TEST(HeavyArmourReset, Refills120FramesAfterTheLastBlow) {
  EnemyRun e;
  Heavy& h = settledHeavy(e, 40);
  e.hold(e.gs().playerAttTop, 3, 0);
  e.steps(2);
  const int last = e.step();
  e.hold(e.gs().playerHold, 0, 0);
  h.disarmTimer(EnemyTimer::recoverAndFace);  // it stays put and never swings to frame 31
  ASSERT_EQ(h.hitCount(), 13);
  int refilled = -1;
  while (e.frame() < last + 150 && refilled < 0) {
    const int f = e.step();
    if (h.hitCount() == Heavy::kFullArmour) refilled = f;
  }
  EXPECT_EQ(refilled - last, 120);
}

// Its death: seven coins, the counts, and flyers may come again.
TEST(HeavyDeath, DropsSevenCoinsCountsAndLiftsTheFlyerBar) {
  EnemyRun e;
  game::SpawnDirector& d = *game::spawnDirector(e.world());
  d.bar(game::SpawnKind::flyer);
  Heavy& h = settledHeavy(e, 300);
  EXPECT_EQ(e.gs().heavyCount, 1);
  EXPECT_EQ(fieldOf(h, "hitCount"), 16);
  const auto* bar = e.world().get<game::HealthBar>(h.healthBar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(fieldOf(*bar, "multAmount"), 5);
  ASSERT_TRUE(d.flyersBarred());
  h.loseHealth(20);
  e.step();
  EXPECT_FALSE(d.flyersBarred());
  EXPECT_EQ(e.count("heavyNew"), 0);
  EXPECT_EQ(e.count("coin"), 7);
  EXPECT_EQ(e.gs().heavyCount, 0);
  EXPECT_EQ(e.gs().heavyKills, 1);
  EXPECT_EQ(e.gs().killCount, 1);
  EXPECT_EQ(e.gs().swordKills, 0);
}

// Spent armour shows as a glint over its figure; with armour left it draws its figure only.
TEST(HeavyLook, AGlintShowsOnlyWhileItsArmourIsSpent) {
  EnemyRun e;
  Heavy& h = settledHeavy(e, 300);
  for (const double armour : {16.0, 1.0, 0.0, -1.0}) {
    h.setHitCount(armour);
    platform::RecordingRenderer r;
    engine::Draw d(r, 0, 0, false);
    h.draw(d);
    const auto figures = r.callsOf(platform::DrawKind::sprite);
    ASSERT_EQ(figures.size(), 1u) << armour;
    EXPECT_EQ(figures[0].sprite, h.sprite) << armour;
    const auto glint = r.callsOf(platform::DrawKind::rect);
    if (armour < 0) {
      ASSERT_EQ(glint.size(), 2u);
      for (const auto& c : glint) {
        EXPECT_LT(c.y, h.y - 60);  // at the helmet, not at the feet
        EXPECT_NEAR((c.x + c.x2) / 2, h.x + (h.facingLeft ? -6 : 6), 1e-9);
      }
    } else {
      EXPECT_TRUE(glint.empty()) << armour;
    }
  }
}

}  // namespace
}  // namespace hop::test
