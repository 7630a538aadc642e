#include "platform/input_tracker.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hop::platform {
namespace {

using Type = InputEvent::Type;

// Pixels are twice the units, with a 10-pixel bar on the left.
class InputTrackerTest : public ::testing::Test {
 protected:
  InputTrackerTest() { in_.setLetterbox(Letterbox{2, 10, 0, 200, 100}); }
  std::vector<InputEvent> take() { return in_.take().events; }
  InputTracker in_;
};

TEST_F(InputTrackerTest, KeyUpsAndDownsThatChangeNothingSayNothing) {
  in_.key(3, Key::up, false, false);  // up without a down
  in_.key(3, Key::up, true, false);
  in_.key(3, Key::up, true, false);  // second down without an up
  in_.key(3, Key::up, true, true);
  in_.key(4, Key::up, true, false);  // a second holder
  in_.key(3, Key::up, false, false);
  in_.key(3, Key::up, false, false);
  auto ev = take();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, Type::keyDown);
  EXPECT_EQ(ev[0].key, Key::up);
  in_.key(4, Key::up, false, false);
  ev = take();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, Type::keyUp);
}

TEST_F(InputTrackerTest, EachGameKeyCountsItsOwnHolders) {
  in_.key(1, Key::left, true, false);
  in_.key(2, Key::right, true, false);
  in_.key(1, Key::left, false, false);
  const auto ev = take();
  ASSERT_EQ(ev.size(), 3u) << "right's holder must not keep left down";
  EXPECT_EQ(ev[2].type, Type::keyUp);
  EXPECT_EQ(ev[2].key, Key::left);
}

TEST_F(InputTrackerTest, FingerDownTwiceKeepsItsFirstIdAndPositionsMapThroughTheBox) {
  in_.fingerDown(42, 10, 0);
  in_.fingerDown(42, 50, 50);
  in_.fingerMove(42, 30, 20);
  in_.fingerUp(42, 210, 100);
  in_.fingerUp(42, 0, 0);
  const auto ev = take();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].finger, ev[1].finger);
  EXPECT_EQ(ev[1].finger, ev[2].finger);
  EXPECT_NE(ev[0].finger, InputTracker::kMouseFinger);
  const double xs[] = {0, 10, 100}, ys[] = {0, 10, 50};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(ev[i].primary);
    EXPECT_DOUBLE_EQ(ev[i].x, xs[i]);
    EXPECT_DOUBLE_EQ(ev[i].y, ys[i]);
  }
}

TEST_F(InputTrackerTest, MouseAndFingerShareThePrimaryTouch) {
  in_.mouseDown(10, 0);
  in_.fingerDown(1, 10, 0);  // the mouse holds the primary
  in_.mouseUp(10, 0);
  in_.mouseUp(10, 0);  // already up
  in_.mouseMove(20, 20);
  in_.fingerDown(2, 10, 0);  // the primary is free again
  in_.mouseDown(10, 0);      // a finger holds it now
  const auto ev = take();
  ASSERT_EQ(ev.size(), 5u);
  const bool primary[] = {true, false, true, true, false};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ev[i].primary, primary[i]) << i;
  EXPECT_EQ(ev[2].type, Type::fingerUp);
  EXPECT_EQ(ev[2].finger, InputTracker::kMouseFinger);
}

TEST_F(InputTrackerTest, TakeEmptiesTheQueue) {
  in_.fingerDown(1, 0, 0);
  EXPECT_EQ(take().size(), 1u);
  EXPECT_TRUE(take().empty());
}

// What each pad button says, alone: the key it holds (down then up) or back once on its press.
TEST_F(InputTrackerTest, EachPadButtonHoldsItsKeyOrIsBack) {
  struct Case {
    PadButton button;
    std::vector<Type> says;
    Key key;
  };
  const std::vector<Case> cases{
      {PadButton::left, {Type::keyDown, Type::keyUp}, Key::left},
      {PadButton::right, {Type::keyDown, Type::keyUp}, Key::right},
      {PadButton::up, {Type::keyDown, Type::keyUp}, Key::up},
      {PadButton::a, {Type::keyDown, Type::keyUp}, Key::up},
      {PadButton::x, {Type::keyDown, Type::keyUp}, Key::space},
      {PadButton::start, {Type::back}, Key::left},
      {PadButton::b, {Type::back}, Key::left},
      {PadButton::y, {}, Key::left},
      {PadButton::down, {}, Key::left},
  };
  for (const Case& c : cases) {
    in_.padButton(7, c.button, true);
    in_.padButton(7, c.button, false);
    const auto ev = take();
    ASSERT_EQ(ev.size(), c.says.size()) << static_cast<int>(c.button);
    for (std::size_t i = 0; i < ev.size(); ++i) {
      EXPECT_EQ(ev[i].type, c.says[i]) << static_cast<int>(c.button);
      if (c.says[i] != Type::back) {
        EXPECT_EQ(ev[i].key, c.key) << static_cast<int>(c.button);
      }
    }
  }
}

// The pad's A and the keyboard's up arrow hold one jump key; it goes up with the last of them.
TEST_F(InputTrackerTest, PadAndKeyboardShareAGameKey) {
  in_.key(82, Key::up, true, false);
  in_.padButton(1, PadButton::a, true);
  in_.key(82, Key::up, false, false);
  auto ev = take();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, Type::keyDown);
  in_.padButton(1, PadButton::a, false);
  ev = take();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, Type::keyUp);
}

// The stick holds a side past half way and lets go only once it is well back, so a stick
// resting near the edge does not chatter.
TEST_F(InputTrackerTest, TheStickHoldsASideWithoutChattering) {
  struct Step {
    double x;
    std::vector<std::pair<Type, Key>> says;
  };
  const std::vector<Step> steps{
      {0.3, {}},
      {0.5, {{Type::keyDown, Key::right}}},
      {0.45, {}},
      {0.4, {}},
      {0.3, {{Type::keyUp, Key::right}}},
      {-0.49, {}},
      {-1.0, {{Type::keyDown, Key::left}}},
      {1.0, {{Type::keyUp, Key::left}, {Type::keyDown, Key::right}}},
      {0.0, {{Type::keyUp, Key::right}}},
  };
  for (const Step& s : steps) {
    in_.padStick(2, s.x);
    const auto ev = take();
    ASSERT_EQ(ev.size(), s.says.size()) << s.x;
    for (std::size_t i = 0; i < ev.size(); ++i) {
      EXPECT_EQ(ev[i].type, s.says[i].first) << s.x;
      EXPECT_EQ(ev[i].key, s.says[i].second) << s.x;
    }
  }
}

// A pad pulled out lets go of what it held (not what another pad or the keyboard holds) and
// says the game lost its focus, so a live run pauses.
TEST_F(InputTrackerTest, APadPulledOutLetsGoAndPauses) {
  in_.padButton(1, PadButton::x, true);
  in_.padStick(1, -1);
  in_.padButton(2, PadButton::right, true);
  take();
  in_.padRemoved(1);
  const auto ev = take();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].type, Type::keyUp);
  EXPECT_EQ(ev[0].key, Key::space);
  EXPECT_EQ(ev[1].type, Type::keyUp);
  EXPECT_EQ(ev[1].key, Key::left);
  EXPECT_EQ(ev[2].type, Type::focusOut);
  in_.padButton(2, PadButton::right, false);
  const auto rest = take();
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].key, Key::right);
}

// A polled pad (the browser's) says only what changed between samples, and its going away
// is a pad pulled out; a pad never seen going away says nothing.
TEST_F(InputTrackerTest, PolledPadsSayWhatChanged) {
  PadSample held;
  held.connected = true;
  held.buttons[static_cast<std::size_t>(PadButton::x)] = true;
  in_.padSample(0, held);
  in_.padSample(0, held);
  held.stickX = -0.9;
  in_.padSample(0, held);
  auto ev = take();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].key, Key::space);
  EXPECT_EQ(ev[1].key, Key::left);
  in_.padSample(1, PadSample{});
  EXPECT_TRUE(take().empty());
  in_.padSample(0, PadSample{});
  ev = take();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].type, Type::keyUp);
  EXPECT_EQ(ev[1].type, Type::keyUp);
  EXPECT_EQ(ev[2].type, Type::focusOut);
  in_.padSample(0, PadSample{});
  EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace hop::platform
