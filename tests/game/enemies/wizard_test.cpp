// The wizard and its blasts: the distance rows, the cast's timing, where and how many blasts
// fall, the blast lock with the Spartan on and off the high platform, the counter-cast after
// 20 flinches, and blasts that hurt once and never while falling.
#include "game/enemies/wizard.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/core/run_controller.hpp"
#include "game/enemies/distance_keeping.hpp"
#include "game/enemies/enemy_run.hpp"
#include "game/enemies/wizard_blast.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::DistanceMove;
using game::Wizard;
using game::WizardBlast;
using WizardTimer = Wizard::Timer;

struct RowCase {
  const char* name;
  bool facingHim;
  double d;
  double outer;
  DistanceMove move;
  int next;
};

class DistanceRows : public testing::TestWithParam<RowCase> {};

// First match wins; each edge of the ring lands in the row the table gives it.
TEST_P(DistanceRows, FirstMatchingRowGivesTheMoveAndTheNextCheck) {
  const RowCase c = GetParam();
  const game::DistanceStep s = game::keepDistance(c.facingHim, c.d, {150, 200, c.outer});
  EXPECT_EQ(s.move, c.move);
  EXPECT_EQ(s.nextCheck, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, DistanceRows,
    testing::Values(RowCase{"awayFar", false, 251, 250, DistanceMove::walkToward, 16},
                    RowCase{"towardTooClose", true, 149, 250, DistanceMove::backOff, 16},
                    RowCase{"awayAt200Turns", false, 200, 250, DistanceMove::turnToFace, 30},
                    RowCase{"awayAt250Turns", false, 250, 250, DistanceMove::turnToFace, 30},
                    RowCase{"towardAt150Stops", true, 150, 250, DistanceMove::stop, 30},
                    RowCase{"towardAt200Stops", true, 200, 250, DistanceMove::stop, 30},
                    RowCase{"towardFar", true, 251, 250, DistanceMove::walkToward, 16},
                    RowCase{"awayClose", false, 199, 250, DistanceMove::backOff, 16},
                    RowCase{"awayVeryClose", false, 20, 250, DistanceMove::backOff, 16},
                    RowCase{"towardSettled", true, 201, 250, DistanceMove::carryOn, 1},
                    RowCase{"towardAt250", true, 250, 250, DistanceMove::carryOn, 1},
                    RowCase{"archerAwayAt260Turns", false, 260, 280, DistanceMove::turnToFace, 30},
                    RowCase{"archerTowardAt280", true, 280, 280, DistanceMove::carryOn, 1}),
    nameFrom(&RowCase::name));

// The rows in the world: its first check comes 5 frames after creation, facing right.
TEST(WizardDistance, At200FacingAwayItTurnsFacingHimItOnlyStops) {
  for (const double dx : {200.0, -200.0}) {
    EnemyRun e;
    Wizard& w = e.place<Wizard>(dx);
    e.steps(5);
    EXPECT_EQ(w.decidedLeft(), dx > 0) << dx;  // faces him either way
    EXPECT_EQ(w.remaining(WizardTimer::keepDistance), 30) << dx;
    EXPECT_FALSE(w.armed(WizardTimer::walkLeft) || w.armed(WizardTimer::walkRight)) << dx;
    EXPECT_EQ(w.remaining(WizardTimer::slowDown), 1) << dx;
  }
}

// Too close and facing him, it turns its back before it walks away.
TEST(WizardDistance, TooCloseItTurnsThenBacksOff) {
  EnemyRun e;
  Wizard& w = e.place<Wizard>(-100);
  e.steps(5);
  EXPECT_EQ(w.remaining(WizardTimer::walkLeft), 15);
  EXPECT_FALSE(w.decidedLeft());
  e.steps(15);
  EXPECT_TRUE(w.decidedLeft());
  EXPECT_TRUE(w.facingLeft);
  EXPECT_EQ(w.xSpeed(), -1.75);
}

// The blasts of the world, each seen once, with the frame it first showed up.
struct Seen {
  int frame;
  double x;
};
void noteNewBlasts(EnemyRun& e, int frame, std::set<engine::EntityId>& known,
                   std::vector<Seen>& out) {
  for (engine::Entity* b : e.r.run.ofKind("wizardBlast")) {
    if (known.insert(b->id()).second) out.push_back({frame, b->x});
  }
}

// No cast before 180 frames; then the charge, the lock, five blasts 30 to 58 frames in,
// 50 apart marching toward him, the end at frame 62 and the next cast 180 after the first.
TEST(WizardCast, TimingPositionsAndCountOfTheBlasts) {
  EnemyRun e;
  Wizard& w = e.place<Wizard>(-200);
  const int created = e.frame();
  int castAt = -1, endAt = -1, secondCast = -1;
  std::set<engine::EntityId> known;
  std::vector<Seen> blasts;
  while (e.frame() < created + 440) {
    const int f = e.step();
    const int charges = e.plays("snd_wizardCharge");
    if (charges == 1 && castAt < 0) {
      castAt = f;
      EXPECT_TRUE(w.casting());
      EXPECT_EQ(w.sprite, art::SpriteCatalog::instance().find("wizardAttBottom"));
      EXPECT_EQ(e.gs().lockedBlast, 1);
      EXPECT_EQ(e.r.run.controller().remaining(game::RunController::Timer::releaseBlastLock), 120);
    }
    if (castAt > 0 && endAt < 0 && !w.casting()) {
      endAt = f;
      EXPECT_EQ(w.remaining(WizardTimer::keepDistance), 60);
    }
    if (charges == 2 && secondCast < 0) secondCast = f;
    noteNewBlasts(e, f, known, blasts);
  }
  ASSERT_GT(castAt, 0);
  EXPECT_EQ(castAt - created, 180);
  EXPECT_EQ(endAt - castAt, 62);
  EXPECT_EQ(secondCast - castAt, 180);
  ASSERT_EQ(blasts.size(), 10u);  // five a cast
  const double offsets[] = {40, 90, 140, 190, 240};
  const int delays[] = {30, 37, 44, 51, 58};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(blasts[static_cast<std::size_t>(i)].frame - castAt, delays[i]) << i;
    EXPECT_DOUBLE_EQ(blasts[static_cast<std::size_t>(i)].x, w.x + offsets[i]) << i;
  }
}

struct HurtCase {
  const char* name;
  double dx;  // from him
  bool pushedRight;
};

class BlastHurt : public testing::TestWithParam<HurtCase> {};

// Falling through him it does nothing; landed it hurts him once, pushing him toward its side
// and keeping his facing; it sounds 2 frames after landing and goes at 14.
TEST_P(BlastHurt, OnceAndOnlyAfterLanding) {
  const HurtCase c = GetParam();
  EnemyRun e;
  const double top = e.p().y - 100;
  WizardBlast& b = e.world().create<WizardBlast>(e.p().x + c.dx, top + 20);
  const engine::EntityId id = b.id();
  int landedAt = -1, hurtAt = -1, soundAt = -1, goneAt = -1;
  for (int i = 0; i < 40 && goneAt < 0; ++i) {
    const int f = e.step();
    if (e.world().get(id) == nullptr) {
      goneAt = f;
      break;
    }
    if (landedAt < 0 && b.landed()) landedAt = f;
    if (hurtAt < 0 && e.p().myHealth() < 50) {
      hurtAt = f;
      EXPECT_EQ(e.count(c.pushedRight ? "beamHitUpPlayer" : "beamHitUpPlayerL"), 1);
      EXPECT_EQ(e.p().xSpeed(), 3);
      EXPECT_TRUE(e.p().armed(c.pushedRight ? game::Spartan::Timer::slideRight
                                            : game::Spartan::Timer::slideLeft));
    }
    if (soundAt < 0 && e.plays("snd_wizardBlast") > 0) soundAt = f;
    if (!b.landed()) {
      EXPECT_EQ(e.p().myHealth(), 50) << "hurt while falling";
    }
  }
  ASSERT_GT(landedAt, 0);
  EXPECT_GE(hurtAt, landedAt);
  EXPECT_LE(hurtAt, landedAt + 1);
  EXPECT_EQ(soundAt - landedAt, 2);
  EXPECT_EQ(goneAt - landedAt, 14);
  EXPECT_EQ(e.p().myHealth(), 49);
  EXPECT_FALSE(e.p().facingLeft);  // kept
}

INSTANTIATE_TEST_SUITE_P(Wizard, BlastHurt,
                         testing::Values(HurtCase{"onHisRight", 6, true},
                                         HurtCase{"onHisLeft", -6, false}),
                         nameFrom(&HurtCase::name));

struct LockCase {
  const char* name;
  bool onPlatformBeforeCast;
  bool climbsAfterCast;
  int waitBeforeClimbing;
  double flag;  // touchingHighPlatform once he stands there
  bool blastStopsOnPlatform;
};

class BlastLock : public testing::TestWithParam<LockCase> {};

// A cast locks the platform's flag for 120 frames: set before the cast it stays and blasts
// stop on the platform; a Spartan who climbs up during the lock does not raise it, so they
// fall through to the ground.
TEST_P(BlastLock, BlastsStopOnThePlatformOnlyWhileTheFlagIsUp) {
  const LockCase c = GetParam();
  EnemyRun e;
  engine::Entity& platform = e.r.piece("ground2");
  const double onX = platform.x + 100;
  auto climb = [&] {
    e.r.placeAt(onX, platform.y + 1);
    e.steps(3);
  };
  if (c.onPlatformBeforeCast) {
    climb();
  } else {
    e.r.placeAt(onX, e.standY());  // under the platform, on the floor
    e.steps(3);
  }
  Wizard& w = e.world().create<Wizard>(onX - 200, e.standY());
  w.arm(WizardTimer::castCheck, 1);
  e.step();
  ASSERT_TRUE(w.casting());
  ASSERT_EQ(e.gs().lockedBlast, 1);
  e.steps(c.waitBeforeClimbing);
  if (c.climbsAfterCast) climb();
  EXPECT_EQ(e.gs().touchingHighPlatform, c.flag);
  WizardBlast& b = e.world().create<WizardBlast>(platform.x + 180, w.heightStart());
  for (int i = 0; i < 20 && !b.landed(); ++i) e.step();
  ASSERT_TRUE(b.landed());
  EXPECT_EQ(b.y < platform.y + 20, c.blastStopsOnPlatform) << b.y;
}

INSTANTIATE_TEST_SUITE_P(Wizard, BlastLock,
                         testing::Values(LockCase{"onItWhenTheCastBegins", true, false, 0, 1, true},
                                         LockCase{"climbsDuringTheLock", false, true, 0, 0, false},
                                         LockCase{"climbsOnceTheLockIsOver", false, true, 121, 1,
                                                  true}),
                         nameFrom(&LockCase::name));

// Twenty window frames in a row make it flinch; the next, on the ground, makes it cast at
// once; later ones only knock it back. In the air it never counter-casts.
TEST(WizardCounterCast, TheBlowAfterTwentyFlinchesCastsOnTheGround) {
  for (const bool inAir : {false, true}) {
    EnemyRun e;
    Wizard& w = e.place<Wizard>(40, inAir ? 40 : 0);
    if (!inAir) e.steps(6);
    e.hold(e.gs().playerAttTop, 3, 0);
    // Each blow knocks it back; he follows it, so it stays in his reach.
    auto blow = [&] {
      w.x = e.p().x + 40;
      e.step();
    };
    for (int i = 0; i < 40 && w.countHit() < 20; ++i) blow();
    ASSERT_EQ(w.countHit(), 20) << inAir;
    EXPECT_TRUE(w.flinching()) << inAir;
    EXPECT_FALSE(w.casting()) << inAir;
    if (inAir) {
      ASSERT_TRUE(w.inAir());
    }
    blow();
    EXPECT_EQ(w.casting(), !inAir) << inAir;
    EXPECT_EQ(w.countHit(), inAir ? 20 : 40) << inAir;
    EXPECT_EQ(e.plays("snd_wizardCharge"), inAir ? 0 : 1) << inAir;
    EXPECT_DOUBLE_EQ(w.xSpeed(), 2.75) << inAir;
    blow();
    EXPECT_EQ(w.countHit(), inAir ? 20 : 40) << inAir;
    EXPECT_EQ(e.plays("snd_wizardCharge"), inAir ? 0 : 1) << inAir;
    EXPECT_EQ(w.casting(), !inAir) << inAir;  // the cast goes on
  }
}

// Its death: five coins and the counts.
TEST(WizardDeath, DropsFiveCoinsAndCounts) {
  EnemyRun e;
  Wizard& w = e.place<Wizard>(300);
  e.steps(2);
  EXPECT_EQ(e.gs().wizardCount, 1);
  w.loseHealth(15);
  e.step();
  EXPECT_EQ(e.count("wizard"), 0);
  EXPECT_EQ(e.count("coin"), 5);
  EXPECT_EQ(e.gs().wizardCount, 0);
  EXPECT_EQ(e.gs().wizardKills, 1);
  EXPECT_EQ(e.gs().killCount, 1);
}

}  // namespace
}  // namespace hop::test
