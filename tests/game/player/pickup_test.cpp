/*
 * Follows coins and hearts from launch to their end: the random toss, the arc bending down,
 * landing, being taken, and blinking out when nobody takes them. The tests create a pickup in a
 * settled run, put it or the Spartan where the case needs them, and step frame by frame. Ages
 * count from the frame the pickup was made, and several checks sit on the last frame before a
 * change and the first one after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/map_ends.hpp"
#include "game/player/coin.hpp"
#include "game/player/heart.hpp"
#include "game/player/player_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using PTimer = game::Pickup::Timer;

// The world owns the pickup. The reference is good only until the world drops it, so tests that
// outlast the pickup ask `alive` before touching it.
game::Pickup& make(PlayerRun& r, bool heart, double x, double y) {
  if (heart) return r.world().create<game::Heart>(x, y);
  return r.world().create<game::Coin>(x, y);
}

// Compares addresses first and reads `e` only when the world still holds it, so it can be asked
// about a pickup that has already been destroyed.
bool alive(PlayerRun& r, const engine::Entity& e) {
  for (const auto& other : r.world().entities()) {
    if (other.get() == &e) return !e.removed();
  }
  return false;
}

// Keeps the Spartan's body on the pickup every frame.
void standOn(PlayerRun& r, const engine::Entity& e) {
  r.placeAt(e.x, e.y + 20);
  // Clearing his fall speed keeps gravity from building up over repeated calls and pulling him off
  // the pickup within the step.
  r.p().vspeed = 0;
}

TEST(CoinPickup, TouchingItBeforeFrame30DoesNothingFrom30ItIsTaken) {
  PlayerRun r(0);
  r.settle();
  game::Pickup& coin = make(r, false, r.p().x, r.p().y - 150);
  const int made = r.frame();
  // Covers ages 1 to 29. The step after the loop is age 30, the first at which a touch counts.
  for (int age = 1; age < 30; ++age) {
    standOn(r, coin);
    r.step();
    ASSERT_EQ(r.gs().coinBank, 0) << "age " << age;
  }
  standOn(r, coin);
  r.step();
  EXPECT_EQ(r.gs().coinBank, 1);
  EXPECT_EQ(r.run.plays("snd_coinGrab"), 1);
  EXPECT_EQ(coin.sprite, art::SpriteCatalog::instance().find("spr_coinExplode"));
  // The burst has already advanced half a frame in the step that took the coin. At that rate it
  // needs 17 more steps to reach 9, which is made+47; the coin is still there then and gone one
  // step later.
  EXPECT_NEAR(coin.frame, 0.5, 1e-9);
  EXPECT_FALSE(coin.canCollect());
  // Still touching while it bursts: taken only once; gone when the burst reaches frame 9.
  while (r.frame() < made + 47) {
    standOn(r, coin);
    r.step();
  }
  EXPECT_TRUE(alive(r, coin));
  EXPECT_EQ(r.gs().coinBank, 1);
  r.step();
  EXPECT_FALSE(alive(r, coin));
  EXPECT_EQ(r.run.plays("snd_coinGrab"), 1);
}

// Pickups are his body's to take, not his sword's.
TEST(CoinPickup, ACoinWithinASwingsReachButOffHisBodyStays) {
  PlayerRun r(0);
  r.settle();
  game::Pickup& coin = make(r, false, r.p().x + 80, r.p().y - 150);
  // Waits 29 frames so that the steps below run from age 30 on, when the coin can be taken.
  // Otherwise it would stay for being too young.
  r.until(r.frame() + 29);
  r.press(Key::space);
  for (int i = 0; i < 10; ++i) {
    r.placeAt(coin.x - 70, coin.y + 20);
    r.p().vspeed = 0;
    engine::Rect reach, box;
    ASSERT_TRUE(r.world().boxOf(r.p(), reach));
    ASSERT_TRUE(r.world().boxOf(coin, box));
    // Proves that his box with the swing really meets the coin in every frame tried, so an
    // untouched balance cannot come from standing too far away.
    ASSERT_TRUE(engine::World::touching(reach, box));
    r.step();
  }
  EXPECT_EQ(r.gs().coinBank, 0);
  EXPECT_TRUE(coin.canCollect());
}

struct HeartCase {
  double health;  // before the heart
  double after;
  bool flashes;
};

class HeartPickup : public testing::TestWithParam<HeartCase> {};

// A heart adds 10 but stops at 50: 45 becomes 50 and 30 becomes 40. At 50 nothing changes, so the
// health bar stays hidden, yet the heart is still used up and sounds.
TEST_P(HeartPickup, HealsTenUpToFiftyAndFlashesOnlyOnAChange) {
  const HeartCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  if (c.health < 50) r.p().takeHit({50 - c.health, 3, game::Side::left, game::Turn::keep});
  // The hit that lowers his health shows the health bar as well. These frames let it fade to 0, so
  // any alpha after the heart comes from the heart.
  r.until(r.frame() + 40);
  ASSERT_EQ(r.f("myHealth"), c.health);
  ASSERT_EQ(r.f("healthAlpha"), 0);
  game::Pickup& heart = make(r, true, r.p().x, r.p().y - 150);
  r.until(r.frame() + 29);
  const double speed = heart.speed;
  standOn(r, heart);
  r.step();
  EXPECT_EQ(r.f("myHealth"), c.after);
  EXPECT_EQ(r.f("healthAlpha") > 0, c.flashes);
  EXPECT_EQ(heart.sprite, art::SpriteCatalog::instance().find("spr_healthCoinExplode"));
  EXPECT_EQ(r.run.plays("snd_health"), 1);
  EXPECT_GT(heart.speed, speed);  // a heart flies on while it bursts
  EXPECT_EQ(r.gs().coinBank, 0);
}

INSTANTIATE_TEST_SUITE_P(Spartan, HeartPickup,
                         testing::Values(HeartCase{45, 50, true}, HeartCase{50, 50, false},
                                         HeartCase{30, 40, true}),
                         [](const auto& named) {
                           // The cases carry no label, so the health before the heart names them,
                           // as in "at45".
                           return testName("at" +
                                           std::to_string(static_cast<int>(named.param.health)));
                         });

struct EndCase {
  const char* name;
  bool heart, right;
};

class PickupAtMapEnd : public testing::TestWithParam<EndCase> {};

// Past an end a pickup drops straight down: beyond the left end, inside the right one.
TEST_P(PickupAtMapEnd, FliesPastAnEndAndDropsThere) {
  const EndCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  const game::FieldBounds b = game::fieldBounds(r.world());
  const double end = c.right ? b.right : b.left;
  // Starts 40 past the end, more than the random shift of up to 10 that a new pickup gets, so it
  // is beyond the end whatever the shift.
  game::Pickup& p = make(r, c.heart, end + (c.right ? 40 : -40), r.p().y - 120);
  r.step();
  // The same window serves both ends: at most 10 to the left of the end. That lies outside the
  // field at the left end and inside it at the right.
  EXPECT_LE(p.x, end + 1e-9);
  EXPECT_GT(p.x, end - 10);
  EXPECT_EQ(p.direction, 270);
  EXPECT_EQ(p.speed, 3);
  // With the arc timer stopped nothing bends the direction any more, so the drop stays vertical
  // and x must not change on the way down.
  EXPECT_FALSE(p.armed(PTimer::arcStep));
  const double x = p.x;
  for (int i = 0; i < 60 && p.speed > 0; ++i) r.step();
  EXPECT_EQ(p.speed, 0);  // it lies on the floor there
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, r.piece("ground").y, 8);
}

INSTANTIATE_TEST_SUITE_P(Spartan, PickupAtMapEnd,
                         testing::Values(EndCase{"coinLeft", false, false},
                                         EndCase{"coinRight", false, true},
                                         EndCase{"heartLeft", true, false},
                                         EndCase{"heartRight", true, true}),
                         nameFrom(&EndCase::name));

struct DropCase {
  const char* piece;
  bool fallsThrough;
};

class PickupDrop : public testing::TestWithParam<DropCase> {};

// `ground2` lets the coin through to the floor, while the two walls hold it on top. A speed of 0
// is how landing is recognised, and the loop's limit keeps a coin that never lands from hanging
// the test.
TEST_P(PickupDrop, TheHighPlatformDoesNotHoldAPickup) {
  const DropCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  engine::Entity& piece = r.piece(c.piece);
  // Smaller y is higher. A new coin may be shifted down by nearly 50, so starting 60 above the
  // piece keeps it over the top edge.
  game::Pickup& coin = make(r, false, piece.x + 60, piece.y - 60);
  coin.direction = 270;  // straight down; the arc keeps it so
  for (int i = 0; i < 120 && coin.speed > 0; ++i) r.step();
  EXPECT_EQ(coin.speed, 0);
  const double floor = r.piece("ground").y;
  if (c.fallsThrough) {
    EXPECT_NEAR(coin.y, floor, 10);
  } else {
    EXPECT_NEAR(coin.y, piece.y, 10);
  }
  r.until(r.frame() + 2);
  EXPECT_EQ(coin.animSpeed, 0.5);  // it lies still and spins slowly
  EXPECT_FALSE(coin.armed(PTimer::landSpin));
}

INSTANTIATE_TEST_SUITE_P(Spartan, PickupDrop,
                         testing::Values(DropCase{"ground2", true}, DropCase{"highWall2", false},
                                         DropCase{"highWall", false}),
                         nameFrom(&DropCase::piece));

TEST(PickupExpiry, BlinksFromFrame900AndIsGoneAt1200) {
  PlayerRun r(0);
  r.settle();
  game::Pickup& coin = make(r, false, r.p().x + 300, r.p().y - 100);
  const int made = r.frame();
  r.until(made + 900);
  EXPECT_EQ(coin.alpha, 1);
  // Down to 0.2 in four steps, a frame there, up to 1.2 in five, a frame there, and again.
  const double expected[] = {0.8, 0.6, 0.4, 0.2, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.2, 1.0,
                             0.8, 0.6, 0.4, 0.2, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.2, 1.0};
  // The list holds two full blinks of 12 frames, for ages 901 to 924, so the second half shows
  // that the pattern repeats.
  for (double a : expected) {
    r.step();
    EXPECT_NEAR(coin.alpha, a, 1e-9) << "age " << r.frame() - made;
  }
  r.until(made + 1199);
  EXPECT_TRUE(alive(r, coin));
  r.step();
  EXPECT_FALSE(alive(r, coin));
}

// Each case sets the factor that should not matter against the one that should. The coin to his
// left flies left although he faces right, and the heart flies left because he faces left although
// it lies to his right.
struct FlightCase {
  const char* name;
  bool heart;
  double offset;  // the pickup's x from the Spartan's
  bool spartanFacesLeft;
  double dirLo, dirHi;
};

class PickupFlight : public testing::TestWithParam<FlightCase> {};

TEST_P(PickupFlight, ACoinFliesAwayFromHimAHeartTheWayHeFaces) {
  const FlightCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  r.p().facingLeft = c.spartanFacesLeft;
  // The launch is random within ranges, so a single pickup would prove little. Twenty are made,
  // and each is removed before the next.
  for (int i = 0; i < 20; ++i) {
    const double x0 = r.p().x + c.offset, y0 = 100;
    game::Pickup& p = make(r, c.heart, x0, y0);
    // Directions are in degrees, with 90 straight up and 270 straight down, so 115 to 135 is up
    // and to the left and 45 to 75 up and to the right.
    EXPECT_GE(p.direction, c.dirLo);
    EXPECT_LT(p.direction, c.dirHi);
    EXPECT_GE(p.speed, 4);
    EXPECT_LT(p.speed, 5.5);
    EXPECT_GE(p.x - x0, -10);
    EXPECT_LT(p.x - x0, 10);
    EXPECT_GE(p.y - y0, -20);
    EXPECT_LT(p.y - y0, c.heart ? 10 : 50);
    EXPECT_GE(p.frame, 1);
    EXPECT_LT(p.frame, 9);
    p.remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Spartan, PickupFlight,
                         testing::Values(FlightCase{"coinLeftOfHim", false, -60, false, 115, 135},
                                         FlightCase{"coinRightOfHim", false, 60, true, 45, 75},
                                         FlightCase{"heartHeFacesLeft", true, 60, true, 115, 135},
                                         FlightCase{"heartHeFacesRight", true, -60, false, 45, 75}),
                         nameFrom(&FlightCase::name));

// The arc bends towards straight down and speeds up 0.05 a frame.
TEST(PickupFlight, TheArcBendsDownAndSpeedsUp) {
  PlayerRun r(0);
  r.settle();
  game::Pickup& right = make(r, false, r.p().x + 200, 0);
  game::Pickup& left = make(r, false, r.p().x - 200, 0);
  // Fixed headings replace the random launch, one on either side of 90, so the two arcs bend
  // opposite ways: 60 falls to 56.5 and 170 rises to 173.5.
  right.direction = 60, left.direction = 170;
  const double speed = right.speed;
  r.step();
  EXPECT_NEAR(right.direction, 56.5, 1e-9);
  EXPECT_NEAR(left.direction, 173.5, 1e-9);
  EXPECT_NEAR(right.speed, speed + 0.05, 1e-9);
  r.until(r.frame() + 4);
  // The four frames go 177, 180.5, 182.5, 184.5: two steps of 3.5 until 180 is passed, then two of
  // 2.
  EXPECT_NEAR(left.direction, 173.5 + 3.5 * 2 + 2 * 2, 1e-9);  // past 180 it bends by 2
  r.until(r.frame() + 60);
  // Both now point straight down. The right one got there by counting down through 0 and is not
  // wrapped, so it reads -90 where the left one reads 270.
  EXPECT_EQ(right.direction, -90);
  EXPECT_EQ(left.direction, 270);
}

}  // namespace
}  // namespace hop::test
