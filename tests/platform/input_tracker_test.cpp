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

}  // namespace
}  // namespace hop::platform
