// The order of a frame's phases, frame 0 of a scene and scene changes.
#include <gtest/gtest.h>

#include "engine/draw.hpp"
#include "engine/tolerance.hpp"
#include "harness.hpp"

namespace hop::test {
namespace {

using engine::World;

TEST(FrameModel, FrameZeroCreatesInOrderAndDrawsOnceWithNoOtherPhase) {
  std::vector<std::string> log;
  Harness h([&](World& w) {
    auto& a = w.create<Recorder>(0, 0, "a", &log);
    a.arm(Recorder::Timer::a, 1);
    w.create<Recorder>(0, 0, "b", &log);
  });
  h.step({keyDown(platform::Key::left)});
  EXPECT_EQ(log, (std::vector<std::string>{"a create", "b create", "a draw", "b draw", "a overlay",
                                           "b overlay"}));
  EXPECT_EQ(h.world().sceneFrame(), 0u);
  EXPECT_EQ(h.world().frame(), 0u);
}

TEST(FrameModel, FullFrameRunsPhasesInOrder) {
  std::vector<std::string> log;
  Harness h([&](World& w) {
    w.setContacts("recorder", {"recorder"});
    auto& a = w.create<Recorder>(0, 0, "a", &log);
    auto& b = w.create<Recorder>(0, 0, "b", &log);
    a.setSprite("spr_coin");
    b.setSprite("spr_coin");
  });
  h.step();
  for (auto& e : h.world().entities()) e->armIndex(0, 1);
  log.clear();
  h.step({keyDown(platform::Key::up)});
  EXPECT_EQ(log, (std::vector<std::string>{
                     "a timer a", "b timer a",        // 1 timers
                     "a held up", "b held up",        // 2 keys: held first
                     "a pressed up", "b pressed up",  //   then pressed
                     "a update", "b update",          // 3 updates (4 motion has no handler)
                     "a contact recorder", "b contact recorder",       // 5 contacts, earliest first
                     "a draw", "b draw", "a overlay", "b overlay"}));  // 6 world, then overlay
  EXPECT_EQ(h.world().sceneFrame(), 1u);
}

TEST(FrameModel, KeyGroupsAreHeldThenPressedThenReleasedInKeyOrder) {
  std::vector<std::string> log;
  Harness h([&](World& w) { w.create<Recorder>(0, 0, "a", &log); });
  h.step();
  h.step({keyDown(platform::Key::space), keyDown(platform::Key::left)});
  log.clear();
  h.step({keyUp(platform::Key::space), keyDown(platform::Key::right), keyDown(platform::Key::up)});
  std::vector<std::string> input(log.begin(), log.begin() + 5);
  EXPECT_EQ(input, (std::vector<std::string>{"a held left", "a held right", "a held up",
                                             "a pressed right", "a pressed up"}));
  EXPECT_EQ(log[5], "a released space");
}

TEST(FrameModel, SceneChangeTakesEffectAfterTheFrameIsDrawn) {
  std::vector<std::string> log;
  engine::Runtime* rt = nullptr;
  Harness h([&](World& w) {
    auto& a = w.create<Recorder>(0, 0, "one", &log);
    a.onUpdate = [&](Recorder& self) { self.world().changeScene("two"); };
  });
  rt = &h.runtime;
  rt->addScene("two", [&](World& w) { w.create<Recorder>(0, 0, "two", &log); });
  h.step();
  log.clear();
  h.step();  // frame 1 of "t": asks for the change, still draws
  EXPECT_EQ(log, (std::vector<std::string>{"one update", "one draw", "one overlay"}));
  log.clear();
  h.step();  // frame 0 of "two"
  EXPECT_EQ(log, (std::vector<std::string>{"two create", "two draw", "two overlay"}));
  EXPECT_EQ(h.world().sceneName(), "two");
  EXPECT_EQ(h.world().sceneFrame(), 0u);
  EXPECT_EQ(h.world().frame(), 2u);  // the global counter counts every frame since launch
  EXPECT_EQ(h.world().entities().size(), 1u);
}

TEST(FrameModel, MotionMovesByVerticalSpeedThenDirectionAndSpeed) {
  engine::Entity* e = nullptr;
  Harness h([&](World& w) {
    e = &w.create<Recorder>(100, 100, "m", nullptr);
    e->vspeed = 2;  // upward
    e->direction = 90;
    e->speed = 3;  // also upward
  });
  h.step();
  EXPECT_DOUBLE_EQ(e->y, 100);  // frame 0 moves nothing
  h.step();
  EXPECT_NEAR(e->y, 95, 1e-9);
  EXPECT_NEAR(e->x, 100, 1e-9);
  e->direction = 180;
  e->vspeed = 0;
  h.step();
  EXPECT_NEAR(e->x, 97, 1e-9);
}

TEST(FrameModel, AnimationAdvancesByItsSpeedAndWraps) {
  engine::Entity* e = nullptr;
  Harness h([&](World& w) {
    e = &w.create<Recorder>(0, 0, "m", nullptr);
    e->setSprite("spr_coin", 0);  // 8 frames
    e->animSpeed = 1.2;
  });
  h.step();
  EXPECT_DOUBLE_EQ(e->frame, 0);  // frame 0 does not animate
  int landsOnZero = 0;
  for (int i = 0; i < 40; ++i) {
    h.step();
    EXPECT_GE(e->frame, 0);
    EXPECT_LT(e->frame, 8);
  }
  // 1.2 per frame over 8 frames: after 20 frames it has gone round 3 times exactly.
  e->frame = 0;
  for (int i = 0; i < 20; ++i) {
    h.step();
    if (engine::near(e->frame, 0)) ++landsOnZero;
  }
  EXPECT_EQ(landsOnZero, 1);  // 24 / 8 = 3 laps; lands on a whole 0 exactly once (frame 20)
  // Changing the sprite keeps the frame unless one is given.
  e->frame = 3.5;
  e->setSprite("spr_leftBtn");
  EXPECT_DOUBLE_EQ(e->frame, 3.5);
  e->setSprite("spr_coin", 1);
  EXPECT_DOUBLE_EQ(e->frame, 1);
}

}  // namespace
}  // namespace hop::test
