#pragma once
// The spawn director in a scene of its own: the run controller (which creates it), a Spartan
// stand-in and stand-in spawners that record every kind the director asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/kind_registry.hpp"
#include "game/core/map_run.hpp"
#include "game/core/spawn_director.hpp"
#include "game/player/spartan.hpp"

namespace hop::test {

using game::SpawnDirector;
using game::SpawnKind;
using SpawnTimer = SpawnDirector::Timer;

constexpr double kSpartanX = 1000;

struct LiveCount {
  std::string_view kind;
  double game::GameState::*live;
};
constexpr LiveCount kLiveCounts[] = {{"enemyNew", &game::GameState::swordCount},
                                     {"arrowEnemy", &game::GameState::arrowCount},
                                     {"wizard", &game::GameState::wizardCount},
                                     {"heavyNew", &game::GameState::heavyCount},
                                     {"enemyFlyer", &game::GameState::flyerCount}};
constexpr std::string_view kBosses[] = {"rockMonster", "bossCyclops", "bossMinator", "bossLion",
                                        "volMonster"};

// Stands in for whatever kind the director asked for: it keeps that kind's live count like the
// real one (+1 at creation, -1 at death), and a heavy's or flyer's death lifts the other's bar.
class Spawned final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "testSpawned";
  explicit Spawned(std::string asked) : asked_(std::move(asked)) {
    for (const LiveCount& c : kLiveCounts) {
      if (c.kind == asked_) live_ = c.live;
    }
  }
  const std::string& asked() const { return asked_; }
  void onCreate() override {
    if (live_) game::state(world()).*live_ += 1;
  }
  void die() {
    if (live_) game::state(world()).*live_ -= 1;
    if (asked_ == "heavyNew") game::spawnDirector(world())->liftFlyerBar();
    if (asked_ == "enemyFlyer") game::spawnDirector(world())->liftHeavyBar();
    remove();
  }

 private:
  std::string asked_;
  double game::GameState::*live_ = nullptr;
};

// What a stand-in spawner was asked for: the kind, where, when, and where the Spartan stood.
struct Arrival {
  std::string kind;
  double x, y;
  int frame;
  double spartanX;
};

// A run controller (which creates the director) for a map and, if wanted, a Spartan at x 1000
// (with no ground he only falls), with stand-in spawners for every kind the director may ask
// for. `kinds` is the registry the run controller reaches.
class SpawnRun {
 public:
  explicit SpawnRun(int map = 0, bool withSpartan = true, std::uint64_t seed = 7,
                    bool standIns = true, const game::KindRegistry& kinds = game::gameKinds())
      : folder(makeTempFolder()),
        storage(folder),
        runtime(engine::Services{nullptr, &storage, nullptr, 1920, 1080}, seed) {
    game::installGame(runtime);
    runtime.addScene("spawnTest", [map, withSpartan, &kinds](engine::World& w) {
      w.create<game::RunController>(0, 0, map, kinds);
      if (withSpartan) w.create<game::Spartan>(kSpartanX, 0);
    });
    runtime.start("spawnTest");
    step();
    if (!standIns) return;
    for (const LiveCount& c : kLiveCounts) standIn(c.kind);
    for (std::string_view b : kBosses) standIn(b);
  }
  ~SpawnRun() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  SpawnRun(const SpawnRun&) = delete;
  SpawnRun& operator=(const SpawnRun&) = delete;

  void standIn(std::string_view kind) {
    director().registerSpawner(
        kind, [this, k = std::string(kind)](engine::World& w, double x, double y) {
          const engine::Entity* p = w.find("player");
          arrivals.push_back({k, x, y, static_cast<int>(w.sceneFrame()), p ? p->x : std::nan("")});
          w.create<Spawned>(x, y, k);
        });
  }

  void step() {
    runtime.step(platform::InputFrame{}, renderer);
    ++framesRun_;
  }
  void runThrough(int f) {
    while (framesRun_ <= f) step();
  }
  void runFor(int n) { runThrough(frame() + n); }
  int frame() const { return framesRun_ - 1; }

  // Fires the wave timer on each of the next n frames, as if each wave had run its length.
  void jumpWaves(int n) {
    for (int i = 0; i < n; ++i) {
      director().arm(SpawnTimer::waveTimer, 1);
      step();
    }
  }
  // Past the boss wave, with the field cleared, nothing runs until a test arms it.
  void quiet() {
    jumpWaves(SpawnDirector::kWaveCount);
    for (Spawned& s : world().each<Spawned>()) s.die();
    arrivals.clear();
  }

  engine::World& world() { return runtime.world(); }
  game::GameState& gs() { return game::state(world()); }
  SpawnDirector& director() { return *game::spawnDirector(world()); }
  game::Spartan* spartan() { return game::spartan(world()); }
  game::RunController& controller() { return *game::runController(world()); }

  std::vector<int> framesOf(std::string_view kind) const {
    std::vector<int> out;
    for (const Arrival& a : arrivals) {
      if (a.kind == kind) out.push_back(a.frame);
    }
    return out;
  }
  int arrived(std::string_view kind) const { return static_cast<int>(framesOf(kind).size()); }
  void kill(std::string_view kind) {
    for (Spawned& s : world().each<Spawned>()) {
      if (s.asked() == kind) return s.die();
    }
    ADD_FAILURE() << "no live " << kind;
  }

  std::filesystem::path folder;
  platform::FolderStorage storage;
  engine::Runtime runtime;
  platform::RecordingRenderer renderer;
  std::vector<Arrival> arrivals;

 private:
  int framesRun_ = 0;
};

inline void expectSettings(const SpawnDirector& d, SpawnKind k, game::KindSettings want) {
  const game::KindSettings& s = d.settings(k);
  EXPECT_EQ(s.maxNum, want.maxNum) << SpawnDirector::kindName(k);
  EXPECT_EQ(s.timeSpawn, want.timeSpawn) << SpawnDirector::kindName(k);
  EXPECT_EQ(s.timeRateSpawn, want.timeRateSpawn) << SpawnDirector::kindName(k);
}

inline void expectOff(const SpawnDirector& d, SpawnKind k) {
  expectSettings(d, k, {});
  EXPECT_FALSE(d.armed(SpawnDirector::timerOf(k))) << SpawnDirector::kindName(k);
}

// The first run with a seed whose fifth wave chose as asked.
inline std::unique_ptr<SpawnRun> runChoosing(bool heavyFirst) {
  for (std::uint64_t seed = 1; seed < 64; ++seed) {
    auto run = std::make_unique<SpawnRun>(0, true, seed);
    run->jumpWaves(4);
    if (run->director().heavyFirst() == heavyFirst) return run;
  }
  return nullptr;
}

}  // namespace hop::test
