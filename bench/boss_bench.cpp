// One frame of a boss fight at the busiest load the boss cycle brings (the caps a whole interval
// of escalation reaches: 4 soldiers, 3 archers, 3 wizards, 3 heavies and 3 flyers; the rock
// monster in its ground slam with its rocks; the 25 coins of the boss before), as a ratio to a
// frame of the same map scene with nothing in it but the Spartan. Each run times 90 frames of
// each scene from the frame the crowd comes; the slam's six rocks fall within them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/bosses/boss_template.hpp"
#include "game/core/kind_registry.hpp"
#include "game/core/spawn_director.hpp"
#include "game/game.hpp"
#include "game/player/coin.hpp"
#include "game/player/spartan.hpp"
#include "platform/null_renderer.hpp"
#include "platform/storage.hpp"

namespace {

using namespace hop;

constexpr int kTimedFrames = 90;

struct Crowd {
  std::string_view kind;
  int count;
};
constexpr Crowd kAtTheCaps[] = {
    {"enemyNew", 4}, {"arrowEnemy", 3}, {"wizard", 3}, {"heavyNew", 3}, {"enemyFlyer", 3}};

std::filesystem::path tempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hop_bench_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  return pattern;
}

// Seconds per frame over kTimedFrames of map 0, with the director quiet and `load` placed once
// the Spartan stands.
template <class Load>
double framesOf(platform::FolderStorage& storage, Load load) {
  platform::NullRenderer r;
  const platform::InputFrame none;
  engine::Runtime rt(engine::Services{nullptr, &storage, nullptr, 1920, 1080}, 7);
  game::installGame(rt);
  rt.start("map:0");
  for (int f = 0; f < 5; ++f) rt.step(none, r);
  engine::World& w = rt.world();
  if (game::SpawnDirector* d = game::spawnDirector(w)) {
    for (int t = 0; t < d->timerCount(); ++t) d->armIndex(t, 0);
  }
  load(w, game::spartan(w)->x);
  std::chrono::duration<double> took{};
  for (int f = 0; f < kTimedFrames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    rt.step(none, r);
    took += std::chrono::steady_clock::now() - start;
  }
  return took.count() / kTimedFrames;
}

void bossCycleFrame(benchmark::State& state) {
  const std::filesystem::path folder = tempFolder();
  platform::FolderStorage storage(folder);
  double ratio = 0;
  int entities = 0;
  for (auto _ : state) {
    const double empty = framesOf(storage, [](engine::World&, double) {});
    engine::Random rng(21);
    const double busy = framesOf(storage, [&](engine::World& w, double px) {
      const game::KindRegistry& kinds = game::gameKinds();
      for (const Crowd& c : kAtTheCaps) {
        for (int i = 0; i < c.count; ++i)
          kinds.find(c.kind)->spawn(w, px + rng.uniform(-900, 900), 0);
      }
      for (int i = 0; i < 25; ++i) w.create<game::Coin>(px + rng.uniform(-60, 60), 200);
      const std::size_t before = w.entities().size();
      kinds.find("rockMonster")->spawn(w, px + 150, 200);
      auto& boss = static_cast<game::BossTemplate&>(*w.entities()[before]);
      boss.loseHealth(15);  // its first phase: the ground slam
      entities = static_cast<int>(w.entities().size());
    });
    state.SetIterationTime(busy);
    ratio = busy / empty;
  }
  std::filesystem::remove_all(folder);
  state.counters["ratioToEmpty"] = ratio;
  state.counters["entities"] = entities;
}

BENCHMARK(bossCycleFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace
