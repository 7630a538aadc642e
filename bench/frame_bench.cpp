// Cost of one frame with N moving entities that all have contact handlers, and how it grows
// from 50 to 1000. The entities keep one density (the field widens with N), so a broadphase
// that is near linear shows a ratio near 20, a full pairwise test near 400.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "engine/runtime.hpp"
#include "platform/null_renderer.hpp"

namespace {

using namespace hop;

class Mover : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "benchMover";
  double width = 0;
  int contacts = 0;
  void onCreate() override {
    setSprite("spr_coin");
    speed = world().random().uniform(0.5, 3);
    direction = world().random().uniform(0, 360);
  }
  void update() override {
    if (x < 0 || x > width) direction = 180 - direction;
    if (y < 0 || y > 300) direction = -direction;
  }
  void onContact(engine::Entity&) override { ++contacts; }
};

void frameCost(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Runtime rt(engine::Services{}, 3);
  rt.addScene("bench", [n](engine::World& w) {
    w.setContacts("benchMover", {"benchMover"});
    const double width = n * 12.0;
    for (int i = 0; i < n; ++i) {
      auto& m = w.create<Mover>(w.random().uniform(0, width), w.random().uniform(0, 300));
      m.width = width;
    }
  });
  rt.start("bench");
  platform::NullRenderer r;
  const platform::InputFrame none;
  rt.step(none, r);
  for (auto _ : state) rt.step(none, r);
  state.counters["entities"] = n;
}
BENCHMARK(frameCost)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Remembers the time per iteration of each run to print the growth at the end.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  std::map<long, double> perFrame;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
        const auto arg = std::stol(r.run_name.args);
        perFrame[arg] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.perFrame.count(50) && reporter.perFrame.count(1000)) {
    std::printf("growth 1000/50: %.1f (linear 20, all pairs 400)\n",
                reporter.perFrame[1000] / reporter.perFrame[50]);
    std::printf("growth 200/50: %.1f (linear 4, all pairs 16)\n",
                reporter.perFrame[200] / reporter.perFrame[50]);
  }
  benchmark::Shutdown();
  return 0;
}
