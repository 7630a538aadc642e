// Cost of one frame of a real "Shoreline" run with N heavies, N wizards or N live wizard
// blasts, at N = 50, 200 and 1000. The enemies stand in the arena with the Spartan (kept
// alive) and the spawn director quiet; blasts are topped up to N every frame over the whole
// field. Runs are named by kind and N ("enemyFrameCost/heavies/50"); the growth from 50 to
// 1000 is the ratio of their times (a near-linear frame shows about 20).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/runtime.hpp"
#include "game/core/map_ends.hpp"
#include "game/core/spawn_director.hpp"
#include "game/enemies/heavy.hpp"
#include "game/enemies/wizard.hpp"
#include "game/enemies/wizard_blast.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"
#include "platform/null_renderer.hpp"
#include "platform/storage.hpp"

namespace {

using namespace hop;

enum class Crowd { heavies, wizards, blasts };

void topUpBlasts(engine::World& w, int n, double left, double right) {
  int live = w.count<game::WizardBlast>();
  for (; live < n; ++live) w.create<game::WizardBlast>(w.random().uniform(left, right), 100.0);
}

void enemyFrameCost(benchmark::State& state, Crowd crowd) {
  const int n = static_cast<int>(state.range(0));
  const auto folder = std::filesystem::temp_directory_path() / "hoplite-enemy-bench";
  std::filesystem::create_directories(folder);
  platform::FolderStorage storage(folder);
  engine::Runtime rt(engine::Services{nullptr, &storage, nullptr, 1920, 1080}, 5);
  game::installGame(rt);
  rt.start("map:0");
  platform::NullRenderer r;
  const platform::InputFrame none;
  rt.step(none, r);
  engine::World& w = rt.world();
  if (game::SpawnDirector* d = game::spawnDirector(w)) {
    for (int t = 0; t < d->timerCount(); ++t) d->armIndex(t, 0);
  }
  const game::FieldBounds b = game::fieldBounds(w);
  for (int i = 0; i < n && crowd != Crowd::blasts; ++i) {
    const double x = w.random().uniform(b.left, b.right);
    if (crowd == Crowd::heavies) {
      w.create<game::Heavy>(x, 0);
    } else {
      w.create<game::Wizard>(x, 0);
    }
  }
  for (int i = 0; i < 60; ++i) rt.step(none, r);  // all landed and about their business
  for (auto _ : state) {
    if (game::Spartan* p = game::spartan(w)) p->fields().myHealth = 1e9;
    if (crowd == Crowd::blasts) topUpBlasts(w, n, b.left, b.right);
    rt.step(none, r);
  }
  state.counters["entities"] = n;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK_CAPTURE(enemyFrameCost, heavies, Crowd::heavies)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(enemyFrameCost, wizards, Crowd::wizards)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(enemyFrameCost, blasts, Crowd::blasts)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
