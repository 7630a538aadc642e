/*
 * Checks that fingers and keys steer the Spartan alike, that the on-screen buttons show what is
 * held, and that the scenery shifts as he moves. Touches are given in overlay units and end up in
 * the same holding flags as keys, so the tests read those flags and then the resulting pose or
 * speed. The scenery tests compare positions before and after his slide steps, which begin the
 * frame after the key press.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/scenery.hpp"
#include "game/player/player_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Type = InputEvent::Type;

struct ZoneCase {
  const char* name;
  double x, y;       // overlay units on a 600 x 337.5 screen
  const char* flag;  // the holding flag the touch raises, or "" for none
};

class TouchZone : public testing::TestWithParam<ZoneCase> {};

// A finger in a zone acts in the frame it lands, exactly like the key.
TEST_P(TouchZone, AFingerActsLikeItsKeyInTheSameFrame) {
  const ZoneCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  const double x0 = r.p().x;
  r.step({finger(Type::fingerDown, 1, c.x, c.y, true)});
  // All four flags are read, so a touch that also raised a neighbour's flag would fail. The empty
  // flag of the last two cases matches none of them.
  for (const char* flag : {"holdingLeft", "holdingRight", "holdingSpace", "holdingUp"}) {
    EXPECT_EQ(r.f(flag), std::string(flag) == c.flag ? 1 : 0) << flag;
  }
  const std::string flag = c.flag;
  if (flag == "holdingLeft") {
    EXPECT_TRUE(r.p().facingLeft && poseIs(r, "playerRun"));
  } else if (flag == "holdingRight") {
    EXPECT_TRUE(poseIs(r, "playerRun"));
  } else if (flag == "holdingSpace") {
    EXPECT_TRUE(poseIs(r, "playerAttTop"));
  } else if (flag == "holdingUp") {
    EXPECT_EQ(r.p().vspeed, 8);
  }
  if (flag.empty()) {
    EXPECT_TRUE(poseIs(r, "playerHold"));
    EXPECT_EQ(r.p().x, x0);
  }
  r.step({finger(Type::fingerUp, 1, c.x, c.y, true)});
  EXPECT_EQ(r.f("holdingLeft") + r.f("holdingRight") + r.f("holdingSpace") + r.f("holdingUp"), 0);
}

// The x values are the middles of five columns 120 units wide. Half the screen height is 168.75,
// so y = 200 still lies in the lower half and y = 150 does not.
INSTANTIATE_TEST_SUITE_P(Spartan, TouchZone,
                         testing::Values(ZoneCase{"left", 60, 300, "holdingLeft"},
                                         ZoneCase{"right", 180, 200, "holdingRight"},
                                         ZoneCase{"attack", 420, 330, "holdingSpace"},
                                         ZoneCase{"jump", 540, 250, "holdingUp"},
                                         ZoneCase{"middleFifth", 300, 300, ""},
                                         ZoneCase{"upperHalf", 180, 150, ""}),
                         nameFrom(&ZoneCase::name));

// Holding a zone with one finger while tapping another with a second.
TEST(TouchZones, TwoFingersRunAndJumpTogether) {
  PlayerRun r(0);
  r.settle();
  r.step({finger(Type::fingerDown, 1, 180, 300, true)});
  r.until(r.frame() + 5);
  const double x = r.p().x;
  r.step({finger(Type::fingerDown, 2, 540, 300)});
  EXPECT_EQ(r.p().vspeed, 8);
  EXPECT_EQ(r.f("holdingRight"), 1);
  r.step({finger(Type::fingerUp, 2, 540, 300)});
  EXPECT_EQ(r.f("holdingUp"), 0);
  r.until(r.frame() + 5);
  // Seven steps of 4: the jump frame, the frame the second finger lifts, and the five after it.
  EXPECT_NEAR(r.p().x, x + 4 * 7, 1e-9);  // running on throughout
  // Sliding the running finger out of its zone lets go of the key.
  r.step({finger(Type::fingerMove, 1, 300, 300, true)});
  EXPECT_EQ(r.f("holdingRight"), 0);
  EXPECT_TRUE(r.p().armed(game::Spartan::Timer::brake));
}

// The four buttons are drawn dark while their key is held.
TEST(TouchZones, ButtonsLightWhileHeld) {
  PlayerRun r(0);
  r.settle();
  const auto& catalog = art::SpriteCatalog::instance();
  // True if the last frame drew this sprite at exactly this x, on the buttons' common height of
  // 337.5 - 35 = 302.5.
  auto drawnAt = [&](const char* name, double x) {
    for (const auto& c : r.run.renderer.callsOf(platform::DrawKind::sprite)) {
      if (c.sprite == catalog.find(name) && c.x == x && c.y == 337.5 - 35) return true;
    }
    return false;
  };
  r.step({keyDown(Key::left), keyDown(Key::space)});
  EXPECT_TRUE(drawnAt("spr_leftBtnDark", 60));
  EXPECT_TRUE(drawnAt("spr_rightBtn", 180));
  EXPECT_TRUE(drawnAt("spr_XbtnDark", 420));
  EXPECT_TRUE(drawnAt("spr_Abtn", 540));
  // Two keys go up and two go down in a single frame, so all four buttons must change together.
  r.step({keyUp(Key::left), keyUp(Key::space), keyDown(Key::up), keyDown(Key::right)});
  EXPECT_TRUE(drawnAt("spr_leftBtn", 60));
  EXPECT_TRUE(drawnAt("spr_rightBtnDark", 180));
  EXPECT_TRUE(drawnAt("spr_Xbtn", 420));
  EXPECT_TRUE(drawnAt("spr_AbtnDark", 540));
}

struct ShiftCase {
  const char* name;
  Key key;
  double step;  // his slide step
  double cloudShare;
};

class Parallax : public testing::TestWithParam<ShiftCase> {};

TEST_P(Parallax, EachSlideStepShiftsTheSceneryByItsShare) {
  const ShiftCase c = GetParam();
  PlayerRun r(0);
  r.settle();
  r.press(c.key);  // the first step comes next frame
  // Positions are taken after the press frame, so the single step below is the only movement
  // measured.
  std::vector<std::pair<engine::Entity*, double>> before;
  for (const auto& e : r.world().entities()) before.emplace_back(e.get(), e->x);
  const double x = r.p().x;
  r.step();
  ASSERT_NEAR(r.p().x - x, c.step, 1e-9);
  int checked = 0;
  for (const auto& [e, x0] : before) {
    const std::string kind(e->kindName());
    // Kinds are matched by how their names begin. Running right, a hill moves 0.6 * 4 = 2.4, while
    // `clouds` also drifts by itself: 2.4 - 0.5 = 1.9. Running left, the same cloud moves 0.55 *
    // -4 - 0.5 = -2.7.
    double share = 0, drift = 0;
    if (kind.rfind("backgroundCliff", 0) == 0) share = 0.5;
    if (kind.rfind("hills", 0) == 0) share = 0.6;
    if (kind.rfind("clouds", 0) == 0) share = c.cloudShare;
    if (kind == "clouds" || kind == "clouds2") drift = -0.5;
    if (share == 0 || kind == "camera" || kind == "player") continue;
    EXPECT_NEAR(e->x - x0, share * c.step + drift, 1e-9) << kind;
    ++checked;
  }
  // Kinds without a share are skipped silently, so this count is what notices a piece that is
  // absent or renamed.
  EXPECT_EQ(checked, 5 + 8 + 6);
}

INSTANTIATE_TEST_SUITE_P(Spartan, Parallax,
                         testing::Values(ShiftCase{"right", Key::right, 4, 0.6},
                                         ShiftCase{"left", Key::left, -4, 0.55}),
                         nameFrom(&ShiftCase::name));

TEST(Parallax, WithoutABackgroundCliff7TheEighthStays) {
  PlayerRun r(0);
  r.settle();
  // Removed before he starts running, so that none of his steps still finds it.
  r.piece("backgroundCliff7").remove();
  engine::Entity& eighth = r.piece("backgroundCliff8");
  const double x8 = eighth.x, x1 = r.piece("backgroundCliff1").x;
  r.press(Key::right);
  r.until(r.frame() + 10);
  EXPECT_EQ(eighth.x, x8);
  // Ten steps of 4 make 40, of which a cliff takes half. The rest of the scenery keeps moving
  // while the eighth cliff stays.
  EXPECT_NEAR(r.piece("backgroundCliff1").x - x1, 0.5 * 40, 1e-9);
}

}  // namespace
}  // namespace hop::test
