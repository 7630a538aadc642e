#include "app/frame_driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/harness.hpp"

namespace hop::app {
namespace {

using test::Recorder;
constexpr double kStep = platform::StepClock::kStep;

// A scene of one recorder; the driver draws into the harness's recording renderer.
struct DriverRun {
  DriverRun()
      : harness([this](engine::World& w) { recorder = &w.create<Recorder>(0, 0, "r", &log); }),
        driver(harness.runtime, harness.renderer) {
    harness.step();  // frame 0 of the scene
    log.clear();
  }
  int count(const std::string& what) const {
    return static_cast<int>(std::count(log.begin(), log.end(), "r " + what));
  }
  // One display frame with space pressed since the last one.
  int advance(double seconds) {
    return driver.advance(seconds, [this] {
      ++takes;
      platform::InputFrame in;
      in.events = {test::keyDown(platform::Key::space)};
      return in;
    });
  }

  std::vector<std::string> log;
  Recorder* recorder = nullptr;
  test::Harness harness;
  FrameDriver driver;
  int takes = 0;
};

TEST(FrameDriver, RunsTheDueStepsAndDrawsOnlyTheLast) {
  struct Case {
    const char* label;
    double seconds;
    int steps;
  };
  const Case cases[] = {
      {"one display frame at 60 Hz", kStep, 1},
      {"a 20 Hz frame catches up three steps", 3 * kStep, 3},
      {"a long stall is capped", 2.0, platform::StepClock::kMaxCatchUp},
      {"a 240 Hz frame owes no step yet", kStep / 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DriverRun run;
    const int before = run.harness.renderer.pictures();
    EXPECT_EQ(run.advance(c.seconds), c.steps);
    EXPECT_EQ(run.count("update"), c.steps);
    EXPECT_EQ(run.harness.renderer.pictures() - before, c.steps > 0 ? 1 : 0);
    // Input is taken once per batch and arrives in its first step only.
    EXPECT_EQ(run.takes, c.steps > 0 ? 1 : 0);
    EXPECT_EQ(run.count("pressed space"), c.steps > 0 ? 1 : 0);
  }
}

TEST(FrameDriver, TimeOwedAddsUpAcrossFramesUntilReset) {
  DriverRun run;
  EXPECT_EQ(run.advance(kStep * 0.6), 0);
  EXPECT_EQ(run.advance(kStep * 0.6), 1);  // the two partial frames make one step
  EXPECT_EQ(run.advance(kStep * 0.6), 0);
  run.driver.reset();  // back from a pause: what was owed is forgotten
  EXPECT_EQ(run.advance(kStep * 0.6), 0);
}

TEST(FrameDriver, ASnapshotTakenInASkippedStepComesFromTheRealRenderer) {
  DriverRun run;
  std::vector<platform::SnapshotId> taken;
  run.recorder->onUpdate = [&](Recorder& r) {
    // The update runs before drawing, so this asks the renderer of the step before.
    if (auto* last = r.world().lastRenderer()) taken.push_back(last->snapshot());
  };
  ASSERT_EQ(run.advance(3 * kStep), 3);
  ASSERT_EQ(taken.size(), 3u);
  for (platform::SnapshotId id : taken) EXPECT_NE(id, 0u);
  EXPECT_EQ(run.harness.renderer.liveSnapshots().size(), 3u);
}

// A scene started in a catch-up step that draws nothing still lists its sprites to the real
// renderer.
TEST(FrameDriver, ASceneStartedInASkippedStepListsItsSpritesToTheRealRenderer) {
  DriverRun run;
  const std::vector<art::SpriteId> sprites{3, 5};
  run.harness.runtime.addScene(
      "next", [](engine::World&) {}, [&](const engine::World&) { return sprites; });
  run.recorder->onUpdate = [](Recorder& r) { r.world().changeScene("next"); };
  ASSERT_EQ(run.advance(3 * kStep), 3);  // the second step builds the next scene
  // The first scene lists nothing; the next one's list replaces it.
  ASSERT_EQ(run.harness.renderer.prepared().size(), 2u);
  EXPECT_TRUE(run.harness.renderer.prepared()[0].empty());
  EXPECT_EQ(run.harness.renderer.prepared()[1], sprites);
}

TEST(FrameDriver, ReportsEachStepsCostAndWhetherItDrew) {
  DriverRun run;
  std::vector<FrameDriver::StepCost> costs;
  run.driver.onStepCost([&](const FrameDriver::StepCost& c) { costs.push_back(c); });
  ASSERT_EQ(run.advance(4 * kStep), 4);
  ASSERT_EQ(costs.size(), 4u);
  for (std::size_t i = 0; i < costs.size(); ++i) {
    EXPECT_EQ(costs[i].drew, i == 3) << i;
    EXPECT_GE(costs[i].logicMs, 0);
    EXPECT_GE(costs[i].drawMs, 0);
  }
}

}  // namespace
}  // namespace hop::app
