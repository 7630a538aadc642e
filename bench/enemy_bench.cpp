// Cost of one frame of a real "Shoreline" run with N heavies, N wizards, N live wizard blasts,
// N live arrows or N live fireballs (with their bursts), at N = 50, 200 and 1000. The enemies
// stand in the arena with the Spartan (kept alive) and the spawn director quiet; shots are
// topped up to N every frame over the whole field. Runs are named by kind and N
// ("enemyFrameCost/heavies/50"); the growth from 50 to 1000 is the ratio of their times (a
// near-linear frame shows about 20).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/runtime.hpp"
#include "game/core/map_ends.hpp"
#include "game/core/spawn_director.hpp"
#include "game/enemies/arrow.hpp"
#include "game/enemies/fireball.hpp"
#include "game/enemies/heavy.hpp"
#include "game/enemies/wizard.hpp"
#include "game/enemies/wizard_blast.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"
#include "platform/null_renderer.hpp"
#include "platform/storage.hpp"

namespace {

using namespace hop;

enum class Crowd { heavies, wizards, blasts, arrows, fireballs };

bool ofShots(Crowd c) {
  return c == Crowd::blasts || c == Crowd::arrows || c == Crowd::fireballs;
}

// Arrows fly level both ways at body height; fireballs fall onto the floor and burst.
void topUpShots(engine::World& w, Crowd c, int n, double left, double right, double floorY) {
  int live = c == Crowd::blasts   ? w.count<game::WizardBlast>()
             : c == Crowd::arrows ? w.count<game::Arrow>() + w.count<game::ArrowL>()
                                  : w.count<game::Fireball>();
  for (; live < n; ++live) {
    const double x = w.random().uniform(left, right);
    if (c == Crowd::blasts) {
      w.create<game::WizardBlast>(x, 100.0);
    } else if (c == Crowd::fireballs) {
      w.create<game::Fireball>(x, 100.0, engine::kNoEntity, 270.0);
    } else if (live % 2 == 0) {
      w.create<game::Arrow>(x, floorY - 30, engine::kNoEntity, 0.0);
    } else {
      w.create<game::ArrowL>(x, floorY - 30, engine::kNoEntity, 180.0);
    }
  }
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
  for (int i = 0; i < n && !ofShots(crowd); ++i) {
    const double x = w.random().uniform(b.left, b.right);
    if (crowd == Crowd::heavies) {
      w.create<game::Heavy>(x, 0);
    } else {
      w.create<game::Wizard>(x, 0);
    }
  }
  for (int i = 0; i < 60; ++i) rt.step(none, r);  // all landed and about their business
  const game::Spartan* standing = game::spartan(w);
  const double floorY = standing != nullptr ? standing->y : 0;  // his feet on the floor
  for (auto _ : state) {
    if (game::Spartan* p = game::spartan(w)) p->fields().myHealth = 1e9;
    if (ofShots(crowd)) topUpShots(w, crowd, n, b.left, b.right, floorY);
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
BENCHMARK_CAPTURE(enemyFrameCost, arrows, Crowd::arrows)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(enemyFrameCost, fireballs, Crowd::fireballs)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
