// The archer, its aim and its arrows: the shot's window and timeline, the 21-degree limit of
// the aim, a flinch that cancels the shot, the swing's reach, the turn-back table, turned-back
// arrows on each enemy kind, two archers on one spot, and its death.
#include "game/enemies/archer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/draw.hpp"
#include "game/enemies/arrow.hpp"
#include "game/enemies/arrow_aim.hpp"
#include "game/enemies/enemy_run.hpp"
#include "game/enemies/heavy.hpp"
#include "game/enemies/wizard.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::Archer;
using game::ArrowAim;
using game::ArrowMeets;
using game::ArrowShot;
using game::Pose;
using ArcherTimer = Archer::Timer;

// An archer standing `dx` from him with its first shot check next frame.
Archer& settledArcher(EnemyRun& e, double dx) {
  Archer& a = e.place<Archer>(dx);
  e.steps(3);
  a.x = e.p().x + dx;
  a.arm(ArcherTimer::shotCheck, 1);
  return a;
}

art::SpriteId spriteOf(std::string_view name) {
  return art::SpriteCatalog::instance().find(name);
}

ArrowShot* firstArrow(EnemyRun& e) {
  if (auto* a = e.world().find("arrow")) return static_cast<ArrowShot*>(a);
  return static_cast<ArrowShot*>(e.world().find("arrowL"));
}

struct WindowCase {
  const char* name;
  double d;
  bool draws;
};

class ShotWindow : public testing::TestWithParam<WindowCase> {};

// It draws only while he is strictly between 150 and 280 away, on either side.
TEST_P(ShotWindow, DrawsOnlyStrictlyInsideTheRing) {
  const WindowCase c = GetParam();
  for (const double side : {1.0, -1.0}) {
    EnemyRun e;
    Archer& a = settledArcher(e, side * c.d);
    e.step();
    EXPECT_EQ(a.shooting(), c.draws) << side;
    EXPECT_EQ(e.plays("snd_bowCharge"), c.draws ? 1 : 0) << side;
    // Out of the ring it looks again next frame.
    EXPECT_EQ(a.remaining(ArcherTimer::shotCheck), c.draws ? 0 : 1) << side;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Archer, ShotWindow,
    testing::Values(WindowCase{"at150", 150, false}, WindowCase{"justInside150", 151, true},
                    WindowCase{"at200", 200, true}, WindowCase{"justInside280", 279, true},
                    WindowCase{"at280", 280, false}, WindowCase{"close", 60, false}),
    nameFrom(&WindowCase::name));

// The first check comes 120 frames after it is made.
TEST(ArcherShot, FirstCheckComes120FramesAfterCreation) {
  EnemyRun e;
  Archer& a = e.place<Archer>(200);
  EXPECT_EQ(a.remaining(ArcherTimer::shotCheck), 120);
  EXPECT_EQ(a.remaining(ArcherTimer::keepDistance), 5);
}

// Draw 38 frames, aim 30, release with the sound, hold the release, then the shot ends and
// the next check is 120 away.
TEST(ArcherShot, DrawAimReleaseAndTheNextCheck) {
  EnemyRun e;
  Archer& a = settledArcher(e, -200);
  e.step();
  ASSERT_TRUE(a.shooting());
  EXPECT_EQ(a.sprite, spriteOf("archerAttBottom"));
  int drawn = 0;
  while (!e.world().exists<ArrowAim>() && drawn < 60) {
    e.step();
    ++drawn;
  }
  EXPECT_EQ(drawn, 38);
  EXPECT_TRUE(a.aiming());
  int aimed = 0;
  while (e.plays("snd_arrowShoot") == 0 && aimed < 60) {
    e.step();
    ++aimed;
  }
  EXPECT_EQ(aimed, 30);
  ASSERT_NE(e.world().find("arrow"), nullptr);  // shot to the right
  EXPECT_EQ(e.world().find("arrowL"), nullptr);
  ArrowAim* aim = e.world().earliest<ArrowAim>();
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(aim->archer(), a.id());
  int held = 0;
  while (e.world().exists<ArrowAim>() && held < 100) {
    e.step();
    ++held;
  }
  EXPECT_GT(held, 30);
  EXPECT_EQ(a.remaining(ArcherTimer::shotCheck), 120);  // armed as the aim went
  e.step();
  EXPECT_FALSE(a.shooting());
  EXPECT_EQ(a.remaining(ArcherTimer::keepDistance), 60);
}

struct SteepCase {
  const char* name;
  double dx;  // the archer from him
  double up;  // him above the floor (negative below)
  double elevation;
};

class AimLimit : public testing::TestWithParam<SteepCase> {};

// Turning 0.7 a frame from level for 30 frames, no arrow leaves steeper than 21 degrees.
TEST_P(AimLimit, NoArrowLeavesSteeperThan21Degrees) {
  const SteepCase c = GetParam();
  EnemyRun e;
  Archer& a = settledArcher(e, c.dx);
  e.hold(e.gs().playerHold, 0, 0, false, c.up);
  a.x = e.p().x + c.dx;
  for (int i = 0; i < 80 && firstArrow(e) == nullptr; ++i) e.step();
  const ArrowShot* arrow = firstArrow(e);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->shotRight(), c.dx < 0);
  const double elevation =
      std::asin(std::sin(arrow->direction * std::numbers::pi / 180)) * 180 / std::numbers::pi;
  EXPECT_NEAR(elevation, c.elevation, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Archer, AimLimit,
                         testing::Values(SteepCase{"rightFarAbove", -200, 900, 21},
                                         SteepCase{"rightFarBelow", -200, -400, -21},
                                         SteepCase{"leftFarAbove", 200, 900, 21},
                                         SteepCase{"leftFarBelow", 200, -400, -21}),
                         nameFrom(&SteepCase::name));

struct CancelCase {
  const char* name;
  int framesIntoShot;  // after the draw began
};

class ShotCancelled : public testing::TestWithParam<CancelCase> {};

// A blow while it draws or aims ends the shot: the aim goes at once, no arrow comes, and the
// next check is 60 frames away.
TEST_P(ShotCancelled, ABlowEndsTheShotAndTheNextCheckIs60Away) {
  const CancelCase c = GetParam();
  EnemyRun e;
  Archer& a = settledArcher(e, 200);
  e.step();
  ASSERT_TRUE(a.shooting());
  e.steps(c.framesIntoShot);
  e.hold(e.gs().playerAttBottom, 3, 0, false);
  a.x = e.p().x + 40;
  e.step();
  EXPECT_TRUE(a.flinching());
  EXPECT_EQ(a.sprite, spriteOf("archerHold"));
  EXPECT_EQ(a.remaining(ArcherTimer::shotCheck), 60);
  EXPECT_FALSE(a.armed(ArcherTimer::shotEnd));
  e.letGo();
  e.step();
  EXPECT_FALSE(e.world().exists<ArrowAim>());
  EXPECT_FALSE(a.shooting());
  e.steps(50);
  EXPECT_EQ(firstArrow(e), nullptr);
  EXPECT_EQ(e.plays("snd_arrowShoot"), 0);
}

INSTANTIATE_TEST_SUITE_P(Archer, ShotCancelled,
                         testing::Values(CancelCase{"whileDrawing", 10},
                                         CancelCase{"whileAiming", 45}),
                         nameFrom(&CancelCase::name));

struct ReachCase {
  const char* name;
  bool facingLeft;
  double dx;
  bool flinches;
};

class SwingReach : public testing::TestWithParam<ReachCase> {};

// From 50 behind him when he faces right, from none behind when he faces left.
TEST_P(SwingReach, FlinchesOnlyInsideItsReach) {
  const ReachCase c = GetParam();
  EnemyRun e;
  Archer& a = e.place<Archer>(c.dx);
  e.steps(3);
  e.hold(e.gs().playerAttTop, 3, 0, c.facingLeft);
  a.x = e.p().x + c.dx;
  e.step();
  EXPECT_EQ(a.flinching(), c.flinches);
  EXPECT_EQ(a.remaining(ArcherTimer::lightDamage), c.flinches ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Archer, SwingReach,
                         testing::Values(ReachCase{"rightAhead", false, 60, true},
                                         ReachCase{"rightBehind", false, -40, true},
                                         ReachCase{"rightFarBehind", false, -60, false},
                                         ReachCase{"leftAhead", true, -60, true},
                                         ReachCase{"leftJustBehind", true, 20, false},
                                         ReachCase{"leftBeyondReach", true, -110, false}),
                         nameFrom(&ReachCase::name));

struct MeetCase {
  const char* name;
  Pose pose;
  double frame;
  bool facingIt;
  ArrowMeets meets;
};

class TurnBackTable : public testing::TestWithParam<MeetCase> {};

TEST_P(TurnBackTable, PoseFrameAndFacingDecide) {
  const MeetCase c = GetParam();
  EXPECT_EQ(game::arrowMeets(c.pose, c.frame, c.facingIt), c.meets);
}

INSTANTIATE_TEST_SUITE_P(
    Arrow, TurnBackTable,
    testing::Values(MeetCase{"attTopAt2", Pose::attTop, 2, true, ArrowMeets::turnedBack},
                    MeetCase{"attBottomAt8", Pose::attBottom, 8, true, ArrowMeets::turnedBack},
                    MeetCase{"attTopAt1", Pose::attTop, 1, true, ArrowMeets::hit},
                    MeetCase{"attBottomAt9", Pose::attBottom, 9, true, ArrowMeets::hit},
                    MeetCase{"attTopAway", Pose::attTop, 5, false, ArrowMeets::hit},
                    MeetCase{"swipeAt8", Pose::superSwipe, 8, true, ArrowMeets::turnedBack},
                    MeetCase{"swipeAt15", Pose::superSwipe, 15, true, ArrowMeets::turnedBack},
                    MeetCase{"swipeAt7", Pose::superSwipe, 7, true, ArrowMeets::hit},
                    MeetCase{"swipeAt16", Pose::superSwipe, 16, true, ArrowMeets::hit},
                    MeetCase{"swipeAway", Pose::superSwipe, 12, false, ArrowMeets::hit},
                    MeetCase{"diveFacing", Pose::superAirHold, 0, true, ArrowMeets::turnedBack},
                    MeetCase{"landingFacing", Pose::superAir, 3, true, ArrowMeets::turnedBack},
                    MeetCase{"diveAway", Pose::superAirHold, 0, false, ArrowMeets::hit},
                    MeetCase{"chargeFacing", Pose::superCharge, 0, true, ArrowMeets::destroyed},
                    MeetCase{"chargeAway", Pose::superCharge, 0, false, ArrowMeets::destroyed},
                    MeetCase{"standing", Pose::hold, 0, true, ArrowMeets::hit},
                    MeetCase{"running", Pose::run, 4, false, ArrowMeets::hit}),
    nameFrom(&MeetCase::name));

struct FlightCase {
  const char* name;
  bool fromLeft;  // an `arrow`, shot to the right
  bool facingLeft;
  bool pose;  // his attack at frame 5, or standing
  double healthLost;
  bool turned;
};

class ArrowOnHim : public testing::TestWithParam<FlightCase> {};

// In the world: an attack facing the arrow turns it back unhurt; otherwise it hits once,
// pushed along its travel.
TEST_P(ArrowOnHim, TurnedBackOrHit) {
  const FlightCase c = GetParam();
  EnemyRun e;
  e.hold(c.pose ? e.gs().playerAttBottom : e.gs().playerHold, 5, 0, c.facingLeft);
  e.step();
  const double startX = e.p().x + (c.fromLeft ? -100 : 100);
  const double y = e.p().y - 30;
  if (c.fromLeft) {
    e.world().create<game::Arrow>(startX, y, engine::kNoEntity, 0.0);
  } else {
    e.world().create<game::ArrowL>(startX, y, engine::kNoEntity, 180.0);
  }
  const double before = e.p().myHealth();
  e.steps(8);
  EXPECT_DOUBLE_EQ(before - e.p().myHealth(), c.healthLost);
  const ArrowShot* arrow = firstArrow(e);
  ASSERT_EQ(arrow != nullptr, c.turned);
  if (c.turned) {
    EXPECT_FALSE(arrow->targetsSpartan());
    EXPECT_NEAR(std::cos(arrow->direction * std::numbers::pi / 180), c.fromLeft ? -1 : 1, 1e-9);
  } else {
    using SpartanTimer = game::Spartan::Timer;  // pushed along its travel
    EXPECT_EQ(e.p().armed(SpartanTimer::slideRight), c.fromLeft);
    EXPECT_EQ(e.p().armed(SpartanTimer::slideLeft), !c.fromLeft);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arrow, ArrowOnHim,
    testing::Values(FlightCase{"fromLeftMetFacing", true, true, true, 0, true},
                    FlightCase{"fromRightMetFacing", false, false, true, 0, true},
                    FlightCase{"fromLeftMetAway", true, false, true, 1, false},
                    FlightCase{"fromLeftStanding", true, true, false, 1, false},
                    FlightCase{"fromRightStanding", false, false, false, 1, false}),
    nameFrom(&FlightCase::name));

// A charging Spartan destroys it, whichever way he faces.
TEST(Arrow, AChargingSpartanDestroysIt) {
  for (const bool facingLeft : {false, true}) {
    EnemyRun e;
    e.hold(e.gs().playerSuperCharge, 0, 0, facingLeft);
    e.step();
    e.world().create<game::Arrow>(e.p().x - 100, e.p().y - 30, engine::kNoEntity, 0.0);
    const double before = e.p().myHealth();
    e.steps(8);
    EXPECT_EQ(firstArrow(e), nullptr) << facingLeft;
    EXPECT_DOUBLE_EQ(e.p().myHealth(), before) << facingLeft;
  }
}

struct TargetCase {
  const char* name;
  const char* kind;
  bool hurt;
};

class TurnedBackArrow : public testing::TestWithParam<TargetCase> {};

// Turned back, it takes 2 at once from the first arrow target it touches and is gone; it
// passes the healer and flies on.
TEST_P(TurnedBackArrow, HurtsEachTargetKindAndPassesTheHealer) {
  const TargetCase c = GetParam();
  EnemyRun e;
  e.hold(e.gs().playerHold, 0, 0);
  const game::KindEntry* entry = game::gameKinds().find(c.kind);
  ASSERT_NE(entry, nullptr);
  const double atX = e.p().x + 500;
  entry->spawn(e.world(), atX, e.standY());
  engine::Entity* target = e.world().find(c.kind);
  ASSERT_NE(target, nullptr);
  auto& arrow =
      e.world().create<game::ArrowL>(atX - 100, e.standY() - 30, engine::kNoEntity, 180.0);
  arrow.turnAround();
  const double before = entry->health(*target);
  const int sparks = e.count("beamHitUp");
  e.steps(10);
  EXPECT_DOUBLE_EQ(before - entry->health(*target), c.hurt ? 2 : 0);
  EXPECT_EQ(e.count("beamHitUp") - sparks, c.hurt ? 1 : 0);
  EXPECT_EQ(firstArrow(e) == nullptr, c.hurt);
}

INSTANTIATE_TEST_SUITE_P(Arrow, TurnedBackArrow,
                         testing::Values(TargetCase{"swordSoldier", "enemyNew", true},
                                         TargetCase{"heavy", "heavyNew", true},
                                         TargetCase{"wizard", "wizard", true},
                                         TargetCase{"archer", "arrowEnemy", true},
                                         TargetCase{"healer", "healthEnemy", false}),
                         nameFrom(&TargetCase::name));

// Not yet turned back, it passes through enemies.
TEST(Arrow, FlyingAtHimItPassesThroughEnemies) {
  EnemyRun e;
  auto& w = e.place<game::Wizard>(500);
  auto& arrow =
      e.world().create<game::ArrowL>(w.x - 100, e.standY() - 30, engine::kNoEntity, 180.0);
  const double before = w.myHealth();
  e.steps(10);
  EXPECT_DOUBLE_EQ(w.myHealth(), before);
  EXPECT_TRUE(arrow.targetsSpartan());
  EXPECT_FALSE(arrow.removed());
}

// A turned-back arrow looks his: flipped, and a glow over its shaft; one flying at him does not.
TEST(Arrow, TurnedBackItGlows) {
  EnemyRun e;
  auto& arrow =
      e.world().create<game::Arrow>(e.p().x + 300, e.standY() - 30, engine::kNoEntity, 0.0);
  const auto glows = [&arrow] {
    platform::RecordingRenderer r;
    engine::Draw d(r, 0, 0, false);
    arrow.draw(d);
    EXPECT_EQ(r.callsOf(platform::DrawKind::sprite).size(), 1u);
    return r.callsOf(platform::DrawKind::rect).size();
  };
  EXPECT_EQ(glows(), 0u);
  const double before = arrow.rotation;
  arrow.turnAround();
  EXPECT_DOUBLE_EQ(arrow.rotation, before + 180);
  EXPECT_EQ(glows(), 1u);
}

// The high walls stop it; 300 frames end it.
TEST(Arrow, GoneAfter300Frames) {
  EnemyRun e;
  auto& arrow = e.world().create<game::Arrow>(e.p().x, e.p().y - 400, engine::kNoEntity, 0.0);
  EXPECT_EQ(arrow.remaining(ArrowShot::Timer::arrowExpire), 300);
  e.steps(299);
  EXPECT_NE(firstArrow(e), nullptr);
  e.step();
  EXPECT_EQ(firstArrow(e), nullptr);
}

// Two archers on one spot: each aim follows the archer that made it, and both shots end.
TEST(ArcherShot, TwoArchersOnOneSpotBothFinish) {
  EnemyRun e;
  Archer& a = settledArcher(e, 200);
  Archer& b = settledArcher(e, 200);
  a.x = b.x;
  e.steps(3 + 38 + 30 + 4 + 35);
  EXPECT_FALSE(a.shooting());
  EXPECT_FALSE(b.shooting());
  EXPECT_EQ(e.plays("snd_arrowShoot"), 2);
  EXPECT_FALSE(e.world().exists<ArrowAim>());
}

// Its death: three coins and the counts.
TEST(ArcherDeath, ThreeCoinsAndTheCounts) {
  EnemyRun e;
  Archer& a = e.place<Archer>(300);
  e.step();
  const int coins = e.count("coin");
  EXPECT_DOUBLE_EQ(e.gs().arrowCount, 1);
  a.loseHealth(12);
  e.step();
  EXPECT_EQ(e.count("coin") - coins, 3);
  EXPECT_DOUBLE_EQ(e.gs().arrowCount, 0);
  EXPECT_DOUBLE_EQ(e.gs().arrowKills, 1);
  EXPECT_DOUBLE_EQ(e.gs().killCount, 1);
}

}  // namespace
}  // namespace hop::test
