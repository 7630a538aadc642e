// Cost of one frame of a real map with N sword soldiers (each with its health bar, made as the
// spawn director makes them) or N coins, and how it grows. Soldiers are spread over 4,000 units
// or crowded on one screen; each run times 60 frames of a fresh scene from the frame they come,
// and counts the touching pairs (those with a handler) of each frame outside the timing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/core/kind_registry.hpp"
#include "game/core/spawn_director.hpp"
#include "game/game.hpp"
#include "game/player/coin.hpp"
#include "game/player/spartan.hpp"
#include "platform/null_renderer.hpp"
#include "platform/storage.hpp"

namespace {

using namespace hop;

constexpr int kTimedFrames = 60;

std::filesystem::path tempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hop_bench_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  return pattern;
}

// Touching pairs in which at least one side has a handler for the other.
int touchingPairs(const engine::World& w) {
  struct Body {
    const engine::Entity* e;
    engine::Rect box;
  };
  std::vector<Body> bodies;
  for (const auto& e : w.entities()) {
    engine::Rect r;
    if (e->active() && !e->removed() && w.boxOf(*e, r)) bodies.push_back({e.get(), r});
  }
  int n = 0;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    for (std::size_t j = i + 1; j < bodies.size(); ++j) {
      const auto a = bodies[i].e->kind(), b = bodies[j].e->kind();
      if ((w.hasContact(a, b) || w.hasContact(b, a)) &&
          engine::World::touching(bodies[i].box, bodies[j].box)) {
        ++n;
      }
    }
  }
  return n;
}

// One map scene with the director kept quiet; `place` adds the crowd once he stands.
template <class Place>
void mapFrames(benchmark::State& state, std::string_view kind, Place place) {
  const int n = static_cast<int>(state.range(0));
  const std::filesystem::path folder = tempFolder();
  platform::FolderStorage storage(folder);
  platform::NullRenderer r;
  const platform::InputFrame none;
  const game::KindEntry* entry = game::gameKinds().find(kind);
  double pairs = 0;
  for (auto _ : state) {
    engine::Runtime rt(engine::Services{nullptr, &storage, nullptr, 1920, 1080}, 7);
    game::installGame(rt);
    rt.start("map:0");
    for (int f = 0; f < 5; ++f) rt.step(none, r);
    engine::World& w = rt.world();
    if (game::SpawnDirector* d = game::spawnDirector(w)) {
      for (int t = 0; t < d->timerCount(); ++t) d->armIndex(t, 0);
    }
    const double px = game::spartan(w)->x;
    for (int i = 0; i < n; ++i) place(*entry, w, px, i, n);
    std::chrono::duration<double> took{};
    pairs = 0;
    for (int f = 0; f < kTimedFrames; ++f) {
      const auto start = std::chrono::steady_clock::now();
      rt.step(none, r);
      took += std::chrono::steady_clock::now() - start;
      pairs += touchingPairs(w);  // untimed
    }
    state.SetIterationTime(took.count() / kTimedFrames);
    pairs /= kTimedFrames;
  }
  std::filesystem::remove_all(folder);
  state.counters["entities"] = n;
  state.counters["touchingPairs"] = pairs;  // per frame, over the last run
}

void soldiersSpread(benchmark::State& state) {
  engine::Random rng(11);
  mapFrames(state, "enemyNew",
            [&](const game::KindEntry& s, engine::World& w, double px, int, int) {
              s.spawn(w, px + rng.uniform(-2000, 2000), 0);
            });
}
void soldiersCrowded(benchmark::State& state) {
  engine::Random rng(12);
  mapFrames(state, "enemyNew",
            [&](const game::KindEntry& s, engine::World& w, double px, int, int) {
              s.spawn(w, px + rng.uniform(-300, 300), 0);
            });
}
void coinsSpread(benchmark::State& state) {
  engine::Random rng(13);
  mapFrames(state, "coin", [&](const game::KindEntry&, engine::World& w, double px, int, int) {
    w.create<game::Coin>(px + rng.uniform(-2000, 2000), rng.uniform(0, 200));
  });
}

BENCHMARK(soldiersSpread)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soldiersCrowded)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(coinsSpread)
    ->Arg(40)
    ->Arg(100)
    ->Arg(500)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
