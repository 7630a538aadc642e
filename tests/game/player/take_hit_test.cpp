/*
 * Queues strikes on a Striker, steps a simulated run frame by frame and checks what the player,
 * the run controller, the sounds and the drawn health bar make of them. A queued hit lands on the
 * next step, so each test fills the pending list first and reads the results after stepping. The
 * later tests count frames from the one the hit landed in, to check recovery, the end of the run
 * and how long a spark lives.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/player/player_run.hpp"
#include "game/player/sparks.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Timer = game::Spartan::Timer;

// The facing afterwards is spelled out per case because it can't be derived from the turn alone:
// with Turn::keep it is whatever the player had before, here facing right.
struct HitCase {
  const char* name;
  game::HitParams hit;
  bool facingLeftAfter;
};

class TakeHit : public testing::TestWithParam<HitCase> {};

TEST_P(TakeHit, SubtractsPushesTurnsAndShowsTheSpark) {
  const HitCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  r.press(Key::up);
  r.until(r.frame() + 2);  // rising
  auto& striker = r.world().create<Striker>(0, 0);
  striker.pending.push_back(c.hit);
  // Read before the step, because a hit with stopFall sets the speed to 0. The player must already
  // be moving, or the two outcomes of stopFall would look the same.
  const double vspeed = r.p().vspeed;
  r.step();
  game::Spartan& p = r.p();
  EXPECT_EQ(r.f("myHealth"), 50 - c.hit.damage);
  EXPECT_EQ(r.f("xSpeed"), c.hit.knockback);
  const bool right = c.hit.pushSide == game::Side::right;
  EXPECT_TRUE(p.armed(right ? Timer::slideRight : Timer::slideLeft));
  EXPECT_FALSE(p.armed(right ? Timer::slideLeft : Timer::slideRight));
  EXPECT_TRUE(p.armed(Timer::brake));
  EXPECT_EQ(p.facingLeft, c.facingLeftAfter);
  EXPECT_EQ(p.vspeed, c.hit.stopFall ? 0 : vspeed);
  EXPECT_TRUE(poseIs(r, "playerHold"));
  EXPECT_EQ(r.f("goIsHit"), 1);
  const bool onLeft = c.hit.spark == game::HitSpark::beamHitUpPlayer;
  const auto sparks = r.run.ofKind(onLeft ? "beamHitUpPlayer" : "beamHitUpPlayerL");
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(sparks[0]->x, p.x + (onLeft ? -20 : 20));
  // y grows downwards and vspeed is positive upwards, so adding the speed back undoes this frame's
  // move. With p.y at 200 and a speed of 10, the hit found the player at 210, and a rise of 25 to
  // 30 puts the spark between 180 and 185.
  const double yAtHit = p.y + p.vspeed;  // before this frame's motion
  EXPECT_GE(yAtHit - sparks[0]->y, c.hit.sparkRiseMin - 1e-9);
  EXPECT_LE(yAtHit - sparks[0]->y, c.hit.sparkRiseMax + 1e-9);
  EXPECT_EQ(sparks[0]->rotation, onLeft ? 20 : 160);
  EXPECT_EQ(r.run.plays("snd_playerIsHit"), 1);
}

INSTANTIATE_TEST_SUITE_P(Spartan, TakeHit,
                         testing::Values(HitCase{"pushedRightTurnedLeft",
                                                 {1, 6, game::Side::right, game::Turn::left, true,
                                                  game::HitSpark::beamHitUpPlayer, 25, 30},
                                                 true},
                                         HitCase{"pushedLeftTurnedRight",
                                                 {2, 9, game::Side::left, game::Turn::right, false,
                                                  game::HitSpark::beamHitUpPlayerL, 0, 15},
                                                 false},
                                         HitCase{"facingKept",
                                                 {5, 12, game::Side::left, game::Turn::keep, false,
                                                  game::HitSpark::beamHitUpPlayerL, 25, 30},
                                                 false}),
                         nameFrom(&HitCase::name));

// After a hit a swing may start again after 20 frames and running after 30.
TEST(TakeHit, RecoverySwingAfter20RunningAfter30) {
  PlayerRun r(0);
  r.settle();
  auto& striker = r.world().create<Striker>(0, 0);
  striker.pending.push_back({1, 3, game::Side::left, game::Turn::keep});
  const int hit = r.step();
  // The key goes down at hit + 1 and stays down, so the request has to outlast the recovery: still
  // the hold pose at hit + 19, the swing at hit + 20.
  r.step({keyDown(Key::space)});  // asks for a swing while recovering
  r.until(hit + 19);
  EXPECT_TRUE(poseIs(r, "playerHold"));
  r.step();
  EXPECT_TRUE(poseIs(r, "playerAttTop"));
  r.step({keyUp(Key::space)});
  r.until(hit + 40);
  // A new hit, then the run key held all along.
  striker.pending.push_back({1, 3, game::Side::left, game::Turn::keep});
  // The key goes down in the frame of the hit itself. Running must then start at second + 30
  // without a new press, in the same frame goIsHit drops to 0.
  const int second = r.step({keyDown(Key::right)});
  r.until(second + 29);
  EXPECT_EQ(r.f("goIsHit"), 1);
  EXPECT_FALSE(poseIs(r, "playerRun"));
  r.step();
  EXPECT_EQ(r.f("goIsHit"), 0);
  EXPECT_TRUE(poseIs(r, "playerRun"));
}

// Three strikes in one frame: each takes its damage and shows its spark; the run ends once.
TEST(TakeHit, SeveralStrikesInOneFrameEndTheRunOnce) {
  PlayerRun r(0);
  r.settle();
  auto& striker = r.world().create<Striker>(0, 0);
  for (int i = 0; i < 3; ++i) {
    striker.pending.push_back({20, 6, game::Side::right, game::Turn::left, true,
                               game::HitSpark::beamHitUpPlayer, 25, 30});
  }
  r.step();
  // 50 - 3 * 20 = -10: health isn't clamped at 0, and the strikes after the fatal one still count.
  EXPECT_EQ(r.f("myHealth"), -10);
  EXPECT_EQ(r.run.ofKind("beamHitUpPlayer").size(), 3u);
  EXPECT_EQ(r.run.plays("snd_playerIsHit"), 3);
  EXPECT_TRUE(r.run.controller().armed(game::RunController::Timer::triggerDeath));
  // Health below 0 shows an empty meter.
  const auto bars = r.run.renderer.callsOf(platform::DrawKind::bar);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].fraction, 0);
  r.step();
  EXPECT_FALSE(r.p().active());
  // A strike queued once the player is inactive must not start a second death, so snd_death stays
  // at one play.
  striker.pending.push_back({20, 6, game::Side::right, game::Turn::left});
  r.until(r.frame() + 5);
  EXPECT_EQ(r.run.plays("snd_death"), 1);
  EXPECT_TRUE(r.run.controller().deathDone());
}

TEST(Sparks, EachRemovesItselfPastFrame10AndFollowsTheFacing) {
  PlayerRun r(0);
  r.settle();
  r.p().facingLeft = true;
  using game::SparkKind;
  for (SparkKind k : {SparkKind::beamHitUp, SparkKind::beamHitDown, SparkKind::beamHitUpL,
                      SparkKind::beamHitDownL}) {
    game::createSpark(r.world(), k, 100, 100);
  }
  // Facing left, the up and down sparks lie 20 degrees either side of 180.
  EXPECT_EQ(r.run.ofKind("beamHitUp")[0]->rotation, 160);
  EXPECT_EQ(r.run.ofKind("beamHitDown")[0]->rotation, 200);
  EXPECT_EQ(r.run.plays("snd_swordHit"), 4);
  const int made = r.frame();
  r.until(made + 11);
  EXPECT_EQ(r.run.ofKind("beamHitDownL").size(), 1u);  // frame 11 now, gone next update
  r.step();
  for (const char* k : {"beamHitUp", "beamHitDown", "beamHitUpL", "beamHitDownL"}) {
    EXPECT_TRUE(r.run.ofKind(k).empty()) << k;
  }
  // Which spark a swing's first strike shows.
  EXPECT_EQ(game::swingSpark(0), SparkKind::beamHitUpL);
  EXPECT_EQ(game::swingSpark(1), SparkKind::beamHitDownL);
  EXPECT_EQ(game::swingSpark(2), SparkKind::beamHitUp);
  EXPECT_EQ(game::swingSpark(3), SparkKind::beamHitDownL);
  EXPECT_FALSE(game::swingSpark(10).has_value());
}

}  // namespace
}  // namespace hop::test
