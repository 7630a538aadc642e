// The collision boxes are the rules' geometry: the Spartan's swings reach from 50 behind to
// 100 ahead, enemies he holds stay in contact, standing poses are body-sized, and the enemies'
// and bosses' blows connect where their rules strike.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "art/sprites.hpp"

namespace hop::art {
namespace {

constexpr std::array<std::string_view, 8> kSpartans{"norm", "cool",   "spear",     "axe",
                                                    "mace", "purple", "playerLeg", "med"};

const SpriteCatalog& catalog() {
  return SpriteCatalog::instance();
}

std::string spartanName(std::string_view who, std::string_view pose) {
  return "spr_" + std::string(who) + std::string(pose);
}

// Where a sprite's box lies in the world for an entity at (x, y), as the contact phase sees it.
struct Rect {
  double left, top, right, bottom;
};

Rect boxAt(std::string_view name, double x, double y, bool facingLeft) {
  const Box b = catalog().info(catalog().find(name)).box;
  return facingLeft ? Rect{x - b.right, y + b.top, x - b.left, y + b.bottom}
                    : Rect{x + b.left, y + b.top, x + b.right, y + b.bottom};
}

bool touching(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Does `other`, placed at (dx, dy) from a Spartan at the origin, touch him in `pose`?
bool touchesSpartan(std::string_view pose, bool facingLeft, std::string_view other, double dx,
                    double dy) {
  return touching(boxAt(pose, 0, 0, facingLeft), boxAt(other, dx, dy, false));
}

TEST(SpartanReach, SwingsReachFromFiftyBehindToAHundredAhead) {
  constexpr std::array<std::string_view, 6> kStrikingPoses{
      "AttTop", "AttBottom", "SuperSwipe", "SuperAirHold", "SuperAir", "SuperCharge"};
  for (std::string_view who : kSpartans) {
    for (std::string_view pose : kStrikingPoses) {
      const std::string name = spartanName(who, pose);
      for (double ahead : {-49.0, -20.0, 0.0, 50.0, 99.0}) {
        EXPECT_TRUE(touchesSpartan(name, false, "enemyHold", ahead, 0)) << name << " " << ahead;
        EXPECT_TRUE(touchesSpartan(name, true, "enemyHold", -ahead, 0)) << name << " " << ahead;
      }
    }
  }
}

TEST(SpartanReach, HeldEnemiesStayInContact) {
  for (std::string_view who : kSpartans) {
    const std::string swipe = spartanName(who, "SuperSwipe");
    const std::string dive = spartanName(who, "SuperAirHold");
    for (double up : {20.0, 35.0, 50.0}) {  // juggled 50 ahead, 20 to 50 above his feet
      EXPECT_TRUE(touchesSpartan(swipe, false, "enemyFall", 50, -up)) << swipe << " " << up;
      EXPECT_TRUE(touchesSpartan(swipe, true, "wizardFall", -50, -up)) << swipe << " " << up;
    }
    for (double down : {15.0, 27.0, 40.0}) {  // carried 50 ahead, 15 to 40 below his feet
      EXPECT_TRUE(touchesSpartan(dive, false, "enemyFall", 50, down)) << dive << " " << down;
      EXPECT_TRUE(touchesSpartan(dive, true, "archerFall", -50, down)) << dive << " " << down;
    }
    EXPECT_TRUE(touchesSpartan(dive, false, "spr_flyerFlap", 40, 0)) << dive;  // flyer in tow
  }
}

TEST(SpartanReach, StandingPosesAreBodySized) {
  constexpr std::array<std::string_view, 4> kBodyPoses{"Hold", "Run", "Jump", "Fall"};
  for (std::string_view who : kSpartans) {
    for (std::string_view pose : kBodyPoses) {
      const std::string name = spartanName(who, pose);
      const Box b = catalog().info(catalog().find(name)).box;
      EXPECT_NEAR(b.right - b.left, 36, 6) << name;
      EXPECT_NEAR(b.bottom - b.top, 60, 6) << name;
      EXPECT_NEAR(b.bottom, 0, 1) << name;  // standing on his feet
      EXPECT_FALSE(touchesSpartan(name, false, "enemyHold", 45, 0)) << name;
      EXPECT_FALSE(touchesSpartan(name, false, "enemyHold", -45, 0)) << name;
    }
  }
}

TEST(EnemyReach, StrikesConnectWhereTheirRulesStrike) {
  struct Case {
    std::string_view striker;
    double distance;  // in front of the striker, which faces the Spartan
  };
  constexpr std::array kCases{
      Case{"enemyAttBottom", 99},  // a sword soldier starts its swing within 100
      Case{"heavyAttBottom", 60},       Case{"heavyAttBottom", 85},
      Case{"rockMonsterAttBottom", 89}, Case{"volMonsterAttBottom", 89},
      Case{"minotaurAttBottom", 89},    Case{"lionAttBottom", 89},
      Case{"cyclopsAttBottom", 89},     Case{"rockMonsterAttBottom2", 80},
      Case{"volMonsterAttBottom2", 80}, Case{"minotaurAttBottom2", 80},
      Case{"lionAttBottom2", 80},       Case{"cyclopsAttBottom2", 80},
  };
  for (const Case& c : kCases) {
    for (bool left : {false, true}) {
      const double x = left ? c.distance : -c.distance;  // the striker stands at x
      EXPECT_TRUE(touching(boxAt("spr_normHold", 0, 0, false), boxAt(c.striker, x, 0, left)))
          << c.striker << " at " << x;
    }
  }
  // A boss's super attack also strikes a Spartan standing behind it.
  for (std::string_view super : {"rockMonsterAttBottom2", "lionAttBottom2", "cyclopsAttBottom2"}) {
    EXPECT_TRUE(touching(boxAt("spr_normHold", 0, 0, false), boxAt(super, 70, 0, false))) << super;
  }
}

}  // namespace
}  // namespace hop::art
