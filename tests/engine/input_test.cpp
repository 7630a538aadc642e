// Keys, virtual keys (touch zones held by any finger) and the primary touch.
#include <gtest/gtest.h>

#include "harness.hpp"

namespace hop::test {
namespace {

using engine::InputMapper;
using engine::KeyEdge;
using platform::InputEvent;
using platform::InputFrame;
using platform::Key;
using Type = InputEvent::Type;

// Each call is one frame for the mapper, and the returned edges belong to that frame. An empty
// list still counts: it ends a pressed or released edge from the frame before.
KeyEdge apply(InputMapper& m, std::vector<InputEvent> events, Key k) {
  InputFrame f;
  f.events = std::move(events);
  m.apply(f);
  return m.key(k);
}

bool same(KeyEdge a, KeyEdge b) {
  return a.held == b.held && a.pressed == b.pressed && a.released == b.released;
}

TEST(Input, KeyboardRaisesPressedOnceHeldEveryFrameAndReleasedOnce) {
  InputMapper m;
  // The flags read held, pressed, released, in the order that same() compares them.
  EXPECT_TRUE(same(apply(m, {keyDown(Key::up)}, Key::up), {true, true, false}));
  EXPECT_TRUE(same(apply(m, {}, Key::up), {true, false, false}));
  EXPECT_TRUE(same(apply(m, {}, Key::up), {true, false, false}));
  EXPECT_TRUE(same(apply(m, {keyUp(Key::up)}, Key::up), {false, false, true}));
  EXPECT_TRUE(same(apply(m, {}, Key::up), {false, false, false}));
  // A tap shorter than a frame still presses, holds for that frame and releases.
  EXPECT_TRUE(same(apply(m, {keyDown(Key::up), keyUp(Key::up)}, Key::up), {true, true, true}));
  // The tap left nothing behind: its up came in the same frame, so the key is neither held nor
  // released again here.
  EXPECT_TRUE(same(apply(m, {}, Key::up), {false, false, false}));
}

TEST(Input, VirtualKeyIsHeldWhileAnyFingerIsInsideIt) {
  InputMapper m;
  // The four numbers are two corners, not a corner and a size. The finger moved to x = 300 below
  // must be outside 120 to 240, yet it would be inside a zone 240 wide that starts at 120.
  m.addVirtualKey({Key::right, 120, 150, 240, 300});
  m.addVirtualKey({Key::space, 360, 150, 480, 300});
  // One frame of events and the edges both keys must show after it. An empty edge means the key is
  // up and did not change.
  struct Step {
    std::vector<InputEvent> events;
    KeyEdge right, space;
  };
  // One mapper runs through all the steps, so each step starts with the fingers the earlier ones
  // left down, and their order matters.
  const std::vector<Step> steps = {
      // Finger 1 holds right; finger 2 taps attack while finger 1 stays.
      {{finger(Type::fingerDown, 1, 130, 200)}, {true, true, false}, {}},
      {{finger(Type::fingerDown, 2, 400, 200)}, {true, false, false}, {true, true, false}},
      {{finger(Type::fingerUp, 2, 400, 200)}, {true, false, false}, {false, false, true}},
      // A second finger in the same zone, then the first lifts: still held.
      {{finger(Type::fingerDown, 3, 200, 250)}, {true, false, false}, {}},
      {{finger(Type::fingerUp, 1, 130, 200)}, {true, false, false}, {}},
      // Sliding out of the zone lets go of the key.
      {{finger(Type::fingerMove, 3, 300, 250)}, {false, false, true}, {}},
      {{finger(Type::fingerMove, 3, 150, 250)}, {true, true, false}, {}},
      {{finger(Type::fingerUp, 3, 150, 250)}, {false, false, true}, {}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    InputFrame f;
    f.events = steps[i].events;
    m.apply(f);
    EXPECT_TRUE(same(m.key(Key::right), steps[i].right)) << "step " << i;
    EXPECT_TRUE(same(m.key(Key::space), steps[i].space)) << "step " << i;
  }
}

TEST(Input, KeyboardAndZoneTogetherReleaseOnlyWhenBothLetGo) {
  InputMapper m;
  m.addVirtualKey({Key::left, 0, 0, 100, 100});
  EXPECT_TRUE(apply(m, {keyDown(Key::left)}, Key::left).pressed);
  // The finger lands in the zone of a key the keyboard already holds, so there is no second
  // pressed edge.
  EXPECT_FALSE(apply(m, {finger(Type::fingerDown, 4, 10, 10)}, Key::left).pressed);
  // Finger 4 is still inside the zone, so the keyboard's up must not release the key; the edge
  // comes when the finger lifts.
  EXPECT_FALSE(apply(m, {keyUp(Key::left)}, Key::left).released);
  EXPECT_TRUE(apply(m, {finger(Type::fingerUp, 4, 10, 10)}, Key::left).released);
}

TEST(Input, PrimaryTouchPressAndReleaseWithPositions) {
  InputMapper m;
  InputFrame f;
  // Finger 5 lands first but is not flagged primary: the flag picks the touch, not the order of
  // landing.
  f.events = {finger(Type::fingerDown, 5, 10, 20, false), finger(Type::fingerDown, 0, 30, 40, true),
              finger(Type::fingerMove, 0, 35, 45, true)};
  m.apply(f);
  ASSERT_EQ(m.primaryEvents().size(), 1u);  // the non-primary finger is not the touch
  EXPECT_TRUE(m.primaryEvents()[0].press);
  // The press keeps the place where the finger landed, x = 30, while primaryX() has followed the
  // move to 35 in the same frame.
  EXPECT_DOUBLE_EQ(m.primaryEvents()[0].x, 30);
  EXPECT_TRUE(m.primaryDown());
  EXPECT_DOUBLE_EQ(m.primaryX(), 35);
  f.events = {finger(Type::fingerUp, 5, 10, 20), finger(Type::fingerUp, 0, 50, 60, true)};
  m.apply(f);
  ASSERT_EQ(m.primaryEvents().size(), 1u);
  EXPECT_FALSE(m.primaryEvents()[0].press);
  EXPECT_DOUBLE_EQ(m.primaryEvents()[0].y, 60);
  EXPECT_FALSE(m.primaryDown());
}

TEST(Input, ReleaseAllLetsGoOfKeysFingersAndTheTouch) {
  InputMapper m;
  m.addVirtualKey({Key::up, 0, 0, 100, 100});
  InputFrame f;
  // The finger is the primary touch and also holds the up zone, so letting go of it must end both.
  f.events = {keyDown(Key::space), finger(Type::fingerDown, 0, 50, 50, true)};
  m.apply(f);
  m.releaseAll();
  // The releases are read after the next frame, which brings no events of its own.
  m.apply({});
  EXPECT_TRUE(m.key(Key::space).released);
  EXPECT_TRUE(m.key(Key::up).released);
  EXPECT_FALSE(m.key(Key::up).held);
  // The touch ends with a release entry, so code that saw the press also sees its end.
  ASSERT_EQ(m.primaryEvents().size(), 1u);
  EXPECT_FALSE(m.primaryEvents()[0].press);
  // A finger lifting later that was already let go changes nothing.
  f.events = {finger(Type::fingerUp, 0, 50, 50, true), keyUp(Key::space)};
  m.apply(f);
  EXPECT_FALSE(m.key(Key::space).released);
  EXPECT_TRUE(m.primaryEvents().empty());
}

struct Toucher : engine::Entity {
  static constexpr std::string_view kKind = "toucherT";
  std::vector<engine::Touch> presses, releases;
  void onTouchPressed(const engine::Touch& t) override { presses.push_back(t); }
  void onTouchReleased(const engine::Touch& t) override { releases.push_back(t); }
};

TEST(Input, TouchHandlersGetWorldAndOverlayPositions) {
  Toucher* t = nullptr;
  Harness h([&](engine::World& w) {
    t = &w.create<Toucher>(0, 0);
    // The view is moved off the origin so that world and overlay positions differ and cannot be
    // mixed up unnoticed.
    w.view().x = 1000;
    w.view().y = -20;
  });
  h.step();
  // Down and up share one frame, and each handler must still run once.
  h.step({finger(Type::fingerDown, 0, 100, 50, true), finger(Type::fingerUp, 0, 110, 60, true)});
  ASSERT_EQ(t->presses.size(), 1u);
  ASSERT_EQ(t->releases.size(), 1u);
  // World position is overlay position plus the view's corner: 100 + 1000 = 1100 and 50 - 20 = 30.
  // The overlay x of the release stays 110.
  EXPECT_DOUBLE_EQ(t->presses[0].worldX, 1100);
  EXPECT_DOUBLE_EQ(t->presses[0].worldY, 30);
  EXPECT_DOUBLE_EQ(t->releases[0].overlayX, 110);
}

}  // namespace
}  // namespace hop::test
