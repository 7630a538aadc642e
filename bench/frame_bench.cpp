// Cost of one frame with N moving entities that all have contact handlers, and how it grows
// from 50 to 1000. Spread, the entities keep one density (the field widens with N), so a
// broadphase that is near linear shows a ratio near 20, a full pairwise test near 400.
// Clustered, they all stay in one screen, where touching pairs grow with the square of N.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/runtime.hpp"
#include "growth.hpp"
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

// Runs frames of N movers bouncing in a field `width` wide and 300 high.
void moversIn(benchmark::State& state, double width) {
  const int n = static_cast<int>(state.range(0));
  engine::Runtime rt(engine::Services{}, 3);
  rt.addScene("bench", [n, width](engine::World& w) {
    w.setContacts("benchMover", {"benchMover"});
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

// Spread: one density, the field widens with N.
void frameCost(benchmark::State& state) {
  moversIn(state, static_cast<double>(state.range(0)) * 12.0);
}
// Clustered: every mover inside one screen, however many there are.
void moversClustered(benchmark::State& state) {
  moversIn(state, 600);
}
BENCHMARK(frameCost)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(moversClustered)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  hop::bench::GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printGrowth();
  reporter.printRatio("moversClustered", "frameCost");
  benchmark::Shutdown();
  return 0;
}
