// Countdown timers: when they fire, arming from any phase, disarming and freezing.
#include <gtest/gtest.h>

#include "harness.hpp"

namespace hop::test {
namespace {

using engine::World;
using T = Recorder::Timer;

// The scene frames on which timer a fired.
std::vector<std::uint64_t> firings(Recorder& r, Harness& h, int frames) {
  std::vector<std::uint64_t> out;
  r.onFire = [&](Recorder& self, int t) {
    if (t == 0) out.push_back(self.world().sceneFrame());
  };
  h.steps(frames);
  r.onFire = nullptr;
  return out;
}

TEST(Timers, FireInExactlyTheNthLaterFrame) {
  struct Case {
    int n;
    std::vector<std::uint64_t> expected;
  };
  const Case cases[] = {{1, {2}}, {3, {4}}, {0, {}}, {-5, {}}};
  for (const Case& c : cases) {
    Recorder* r = nullptr;
    Harness h([&](World& w) { r = &w.create<Recorder>(0, 0, "r", nullptr); });
    h.step();  // frame 0
    r->onUpdate = [&](Recorder& self) {
      if (self.world().sceneFrame() == 1) self.arm(T::a, c.n);  // armed in phase 3 of frame 1
    };
    EXPECT_EQ(firings(*r, h, 8), c.expected) << "n = " << c.n;
  }
}

TEST(Timers, NeverFireInTheFrameThatArmedThemEvenFromTheTimerPhase) {
  Recorder* first = nullptr;
  Recorder* second = nullptr;
  Harness h([&](World& w) {
    first = &w.create<Recorder>(0, 0, "first", nullptr);
    second = &w.create<Recorder>(0, 0, "second", nullptr);
  });
  h.step();
  first->arm(T::b, 1);
  // When first's timer b fires in phase 1 it arms second's timer a, whose turn comes later in
  // the same phase: it must wait for the next frame.
  first->onFire = [&](Recorder&, int t) {
    if (t == 1) second->arm(T::a, 1);
  };
  EXPECT_EQ(firings(*second, h, 4), (std::vector<std::uint64_t>{2}));
}

TEST(Timers, ReArmingWithOneFromItsOwnHandlerIsAPerFrameLoop) {
  Recorder* r = nullptr;
  Harness h([&](World& w) {
    r = &w.create<Recorder>(0, 0, "r", nullptr);
    r->arm(T::a, 1);  // armed at creation, frame 0
  });
  h.step();
  std::vector<std::uint64_t> fired;
  r->onFire = [&](Recorder& self, int t) {
    if (t != 0) return;
    fired.push_back(self.world().sceneFrame());
    if (fired.size() < 4) self.arm(T::a, 1);
  };
  h.steps(7);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{1, 2, 3, 4}));
}

TEST(Timers, TimersOfOneEntityFireInDeclarationOrder) {
  std::vector<std::string> log;
  Recorder* r = nullptr;
  Harness h([&](World& w) { r = &w.create<Recorder>(0, 0, "r", &log); });
  h.step();
  r->arm(T::b, 2);
  r->arm(T::a, 2);
  log.clear();
  h.steps(2);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 5], "r timer a");  // second frame: a, b, update, draw, overlay
  EXPECT_EQ(log[log.size() - 4], "r timer b");
}

TEST(Timers, RemainingCountsDownAndDisarmStops) {
  Recorder* r = nullptr;
  Harness h([&](World& w) { r = &w.create<Recorder>(0, 0, "r", nullptr); });
  h.step();
  r->arm(T::a, 5);
  EXPECT_TRUE(r->armed(T::a));
  EXPECT_EQ(r->remaining(T::a), 5);
  h.steps(2);
  EXPECT_EQ(r->remaining(T::a), 3);
  r->disarm(T::a);
  EXPECT_FALSE(r->armed(T::a));
  EXPECT_TRUE(firings(*r, h, 10).empty());
}

TEST(Timers, FrozenEntitiesKeepTheirCountsAndResumeWhereTheyWere) {
  Recorder* r = nullptr;
  Recorder* keeper = nullptr;
  Harness h([&](World& w) {
    keeper = &w.create<Recorder>(0, 0, "keeper", nullptr);
    r = &w.create<Recorder>(0, 0, "r", nullptr);
  });
  h.step();
  r->arm(T::a, 4);
  h.steps(2);  // frames 1, 2: remaining 2
  h.world().freezeAllExcept({keeper});
  h.steps(10);
  EXPECT_EQ(r->remaining(T::a), 2);
  h.world().activate("recorder");
  const auto fired = firings(*r, h, 5);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{14}));  // two more active frames: 13, 14
}

}  // namespace
}  // namespace hop::test
