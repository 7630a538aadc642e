/*
 * Feeds hand-built SDL events to an SdlInput and checks the InputEvents that come out. Small
 * builders zero an SDL_Event and fill in the fields a test needs; feed() hands the events over in
 * order and takes the result. The input object lives for a whole test, so keys, fingers and the
 * mouse button held in one feed() still count in the next. Positions depend on the geometry, which
 * the fixture sets first and some tests replace.
 */
#include "frontends/desktop/sdl_input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hop::platform {
namespace {

using Type = InputEvent::Type;

SDL_Event keyEvent(SDL_Scancode sc, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The zeroed "which" makes this a real mouse; a test that wants a mouse event made from a touch
// sets it to SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window, from 0 to 1, while mouse positions are in window
// points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A 640x360-point window drawn at 1280x720 pixels (a 2x high-DPI display) showing the
// standard 600 x 337.5 virtual screen, so one point is 600/640 units.
class SdlInputTest : public ::testing::Test {
 protected:
  // The order is window points, output pixels, then virtual units.
  SdlInputTest() { input_.setGeometry({640, 360, 1280, 720, 600, 337.5}); }

  // Returns just what these events caused, since earlier events were taken by the call before.
  // Held state stays in input_.
  std::vector<InputEvent> feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) input_.handle(e);
    return input_.take().events;
  }

  SdlInput input_;
};

TEST_F(SdlInputTest, EveryGameKeyAndItsAlternatives) {
  struct Case {
    SDL_Scancode sc;
    Key key;
  };
  for (const Case c : {Case{SDL_SCANCODE_LEFT, Key::left}, Case{SDL_SCANCODE_A, Key::left},
                       Case{SDL_SCANCODE_RIGHT, Key::right}, Case{SDL_SCANCODE_D, Key::right},
                       Case{SDL_SCANCODE_UP, Key::up}, Case{SDL_SCANCODE_W, Key::up},
                       Case{SDL_SCANCODE_SPACE, Key::space}, Case{SDL_SCANCODE_J, Key::space},
                       Case{SDL_SCANCODE_K, Key::space}}) {
    SCOPED_TRACE(SDL_GetScancodeName(c.sc));
    // The up in the same feed matters: were left still held by the arrow, the down of A in the
    // next case would report nothing.
    const auto ev = feed({keyEvent(c.sc, true), keyEvent(c.sc, false)});
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].type, Type::keyDown);
    EXPECT_EQ(ev[0].key, c.key);
    EXPECT_EQ(ev[1].type, Type::keyUp);
    EXPECT_EQ(ev[1].key, c.key);
  }
}

TEST_F(SdlInputTest, OtherKeysAndRepeatsSayNothing) {
  // S has no game key, although W, A and D beside it do.
  EXPECT_TRUE(feed({keyEvent(SDL_SCANCODE_TAB, true), keyEvent(SDL_SCANCODE_S, true),
                    keyEvent(SDL_SCANCODE_RETURN, true)})
                  .empty());
  const auto ev =
      feed({keyEvent(SDL_SCANCODE_SPACE, true), keyEvent(SDL_SCANCODE_SPACE, true, true),
            keyEvent(SDL_SCANCODE_SPACE, true, true)});
  EXPECT_EQ(ev.size(), 1u);
}

// Escape and a phone's back button are back, once per press.
TEST_F(SdlInputTest, EscapeAndBackAreBack) {
  // Four events give two backs: the repeat and the up of Escape add none.
  const auto ev =
      feed({keyEvent(SDL_SCANCODE_ESCAPE, true), keyEvent(SDL_SCANCODE_ESCAPE, true, true),
            keyEvent(SDL_SCANCODE_ESCAPE, false), keyEvent(SDL_SCANCODE_AC_BACK, true)});
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].type, Type::back);
  EXPECT_EQ(ev[1].type, Type::back);
}

TEST_F(SdlInputTest, TwoPhysicalKeysHoldOneGameKeyUntilBothAreUp) {
  // Both keys mean left, so the down of A adds nothing and the up of the arrow stays silent.
  const auto ev = feed({keyEvent(SDL_SCANCODE_LEFT, true), keyEvent(SDL_SCANCODE_A, true),
                        keyEvent(SDL_SCANCODE_LEFT, false)});
  ASSERT_EQ(ev.size(), 1u) << "left stays down while A holds it";
  EXPECT_EQ(ev[0].type, Type::keyDown);
  // The first up frees the last holder and is reported; the second finds nothing held.
  const auto up = feed({keyEvent(SDL_SCANCODE_A, false), keyEvent(SDL_SCANCODE_A, false)});
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, Type::keyUp);
}

TEST_F(SdlInputTest, MouseIsThePrimaryTouchInOverlayUnits) {
  const auto ev = feed({mouseMotion(10, 10), mouseButton(true, 320, 180), mouseMotion(640, 360),
                        mouseButton(false, 0, 0), mouseMotion(5, 5)});
  ASSERT_EQ(ev.size(), 3u) << "motion counts only while the button is down";
  const Type types[] = {Type::fingerDown, Type::fingerMove, Type::fingerUp};
  // Points scale by 600/640 = 0.9375: 320 becomes 300 and 180 becomes 168.75. The window's far
  // corner, 640 by 360, lands on the screen's far corner.
  const double xs[] = {300, 600, 0}, ys[] = {168.75, 337.5, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ev[i].type, types[i]);
    EXPECT_EQ(ev[i].finger, SdlInput::kMouseFinger);
    EXPECT_TRUE(ev[i].primary);
    EXPECT_DOUBLE_EQ(ev[i].x, xs[i]);
    EXPECT_DOUBLE_EQ(ev[i].y, ys[i]);
  }
}

TEST_F(SdlInputTest, OtherButtonsAndTouchMadeMouseEventsAreIgnored) {
  SDL_Event fromTouch = mouseButton(true, 100, 100);
  // SDL can send a mouse event for a touch as well; letting both through would count one finger
  // twice.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(feed({mouseButton(true, 1, 1, SDL_BUTTON_RIGHT), fromTouch}).empty());
}

TEST_F(SdlInputTest, LetterboxedOutputMapsThroughTheBars) {
  // 1000x700 pixels: the virtual screen is 1000 x 562.5, with 68.75-pixel bars above and below.
  input_.setGeometry({1000, 700, 1000, 700, 600, 337.5});
  // One pixel is 600/1000 = 0.6 units. The top edge is 68.75 pixels above the screen, so y is
  // -41.25, and the bottom edge gives 337.5 + 41.25 = 378.75. There are no bars at the sides, so x
  // = 500 is simply 300.
  const auto ev = feed({mouseButton(true, 500, 0), mouseButton(false, 1000, 700)});
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_DOUBLE_EQ(ev[0].x, 300);
  EXPECT_DOUBLE_EQ(ev[0].y, -68.75 * 0.6) << "a press in the bar lies outside the screen";
  EXPECT_DOUBLE_EQ(ev[1].x, 600);
  EXPECT_DOUBLE_EQ(ev[1].y, 337.5 + 68.75 * 0.6);
}

TEST_F(SdlInputTest, FirstFingerIsPrimaryUntilItLifts) {
  auto ev = feed({finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 902, 0.25f, 1),
                  finger(SDL_FINGERMOTION, 902, 0, 0)});
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_TRUE(ev[0].primary);
  EXPECT_FALSE(ev[1].primary);
  EXPECT_FALSE(ev[2].primary);
  // The finger numbers need not equal SDL's ids. They must differ between fingers and from the
  // mouse, and stay the same while one finger is down.
  EXPECT_NE(ev[0].finger, ev[1].finger);
  EXPECT_NE(ev[0].finger, SdlInput::kMouseFinger);
  EXPECT_EQ(ev[1].finger, ev[2].finger);
  EXPECT_DOUBLE_EQ(ev[0].x, 300);
  EXPECT_DOUBLE_EQ(ev[0].y, 168.75);
  EXPECT_DOUBLE_EQ(ev[1].x, 150);
  EXPECT_DOUBLE_EQ(ev[1].y, 337.5);

  // The primary lifts; the next finger down takes over while the second is still down.
  ev = feed({finger(SDL_FINGERUP, 901, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 903, 0.1f, 0.1f),
             mouseButton(true, 10, 10)});
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].type, Type::fingerUp);
  EXPECT_TRUE(ev[0].primary);
  // Finger 902 is not promoted when 901 lifts; the role goes to the next finger to land.
  EXPECT_TRUE(ev[1].primary);
  EXPECT_FALSE(ev[2].primary) << "the mouse is an extra finger while a touch is primary";
}

TEST_F(SdlInputTest, FingersNeverSeenGoingDownAreIgnored) {
  EXPECT_TRUE(
      feed({finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), finger(SDL_FINGERUP, 5, 0, 0)}).empty());
}

TEST_F(SdlInputTest, ReleaseAllForgetsEverythingHeld) {
  // The result is dropped on purpose: taking these downs here leaves only what releaseAll() adds
  // for the next take().
  feed({keyEvent(SDL_SCANCODE_RIGHT, true), mouseButton(true, 100, 100),
        finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
  input_.releaseAll();
  auto ev = input_.take().events;
  // One event stands for the key, the mouse button and the finger; no separate ups are sent.
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, Type::releaseAll);
  // What was held before is gone: its ups say nothing, and it can go down afresh.
  EXPECT_TRUE(feed({keyEvent(SDL_SCANCODE_RIGHT, false), mouseButton(false, 1, 1),
                    mouseMotion(3, 3), finger(SDL_FINGERUP, 7, 0, 0)})
                  .empty());
  ev = feed({keyEvent(SDL_SCANCODE_RIGHT, true), finger(SDL_FINGERDOWN, 8, 0, 0)});
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].type, Type::keyDown);
  // Finger 8 could not be primary if finger 7 still counted as down.
  EXPECT_TRUE(ev[1].primary);
}

TEST_F(SdlInputTest, DegenerateGeometryStillGivesFiniteUnits) {
  // With every size zero, a plain scale would divide by zero and give infinity or NaN. Both
  // presses must still arrive, with finite positions.
  input_.setGeometry({0, 0, 0, 0, 0, 0});
  const auto ev = feed({mouseButton(true, 50, 50), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
  ASSERT_EQ(ev.size(), 2u);
  for (const InputEvent& e : ev) {
    EXPECT_TRUE(std::isfinite(e.x));
    EXPECT_TRUE(std::isfinite(e.y));
  }
}

SDL_Event padButton(SDL_JoystickID pad, Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = button;
  return e;
}

// Axis values run from -32768 to 32767, so the 30000 used below is nearly full tilt.
SDL_Event padAxis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// A gamepad plays a run: the stick runs, A jumps, X attacks, Start is back; pulled out, it
// lets go and pauses. A pad that was never opened going away does not crash.
TEST_F(SdlInputTest, APadPlaysARunAndPausesWhenPulledOut) {
  auto ev = feed(
      {padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 30000), padButton(3, SDL_CONTROLLER_BUTTON_A, true),
       padButton(3, SDL_CONTROLLER_BUTTON_X, true), padButton(3, SDL_CONTROLLER_BUTTON_START, true),
       padAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 30000)});
  // Five inputs give four events: the vertical axis adds none, even at 30000.
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].type, InputEvent::Type::keyDown);
  EXPECT_EQ(ev[0].key, Key::right);
  EXPECT_EQ(ev[1].key, Key::up);
  EXPECT_EQ(ev[2].key, Key::space);
  EXPECT_EQ(ev[3].type, InputEvent::Type::back);
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal, "which" is the pad's instance id, the same number its button and axis events
  // carry, so the keys it held can be found.
  gone.cdevice.which = 3;
  ev = feed({gone});
  // Right, up and space are let go, then focusOut follows. Back is a single event with nothing to
  // release. The order of the three ups is left open.
  ASSERT_EQ(ev.size(), 4u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ev[static_cast<std::size_t>(i)].type, InputEvent::Type::keyUp);
  EXPECT_EQ(ev[3].type, InputEvent::Type::focusOut);
}

}  // namespace
}  // namespace hop::platform
