#pragma once
// A real map scene of the game in a headless runtime, with its saved files in a temporary
// folder of its own, stepped frame by frame.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device_boards.hpp"
#include "engine/ini_store.hpp"
#include "engine/runtime.hpp"
#include "game/core/run_controller.hpp"
#include "game/core/spawn_director.hpp"
#include "game/game.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "platform/storage.hpp"
#include "support/failing_files.hpp"

namespace hop::test {

// A fresh folder of the test's own; the fixtures remove it whole when they end, so failing to
// make one must never fall back to a shared folder.
inline std::filesystem::path makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hop_core_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  return pattern;
}

class MapRun {
 public:
  explicit MapRun(int map, double displayW = 1920, double displayH = 1080, std::uint64_t seed = 7)
      : folder(makeTempFolder()),
        storage(folder),
        runtime(engine::Services{nullptr, &storage, &board, displayW, displayH}, seed) {
    game::installGame(runtime);
    runtime.start("map:" + std::to_string(map));
  }
  ~MapRun() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  MapRun(const MapRun&) = delete;
  MapRun& operator=(const MapRun&) = delete;

  // Before the first step: a saved value the scene will find when it is built.
  void save(std::string_view file, std::string_view section, std::string_view key, double v) {
    engine::IniAccess ini(storage, file);
    ini.write(section, key, v);
  }
  double saved(std::string_view file, std::string_view section, std::string_view key,
               double fallback) {
    engine::IniAccess ini(storage, file);
    return ini.read(section, key, fallback);
  }

  void step() { step(platform::InputFrame{}); }
  void step(const platform::InputFrame& in) {
    runtime.step(in, renderer);
    ++framesRun_;
  }
  // One frame with one event of the primary touch (overlay units) or of the platform.
  void touch(platform::InputEvent::Type type, double x, double y) {
    step(platform::InputFrame{{{type, platform::Key::left, 0, true, x, y}}});
  }
  void press(double x, double y) { touch(platform::InputEvent::Type::fingerDown, x, y); }
  void drag(double x, double y) { touch(platform::InputEvent::Type::fingerMove, x, y); }
  void release(double x, double y) { touch(platform::InputEvent::Type::fingerUp, x, y); }
  void tap(double x, double y) {
    press(x, y);
    release(x, y);
  }
  void platformEvent(platform::InputEvent::Type type) { touch(type, 0, 0); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // Runs every frame up to and including scene frame `f` (frame 0 builds the scene).
  void runThrough(int f) {
    while (framesRun_ <= f) step();
  }
  // Builds the scene if needed and stops the spawn director, for tests of a run with no enemy.
  void withoutEnemies() {
    runThrough(0);
    if (game::SpawnDirector* d = game::spawnDirector(world())) {
      for (int t = 0; t < d->timerCount(); ++t) d->armIndex(t, 0);
    }
  }
  // The scene frame that ran last; -1 before the scene is built.
  int lastFrame() const { return framesRun_ - 1; }

  engine::World& world() { return runtime.world(); }
  game::GameState& gs() { return game::state(world()); }
  game::RunController& controller() { return *game::runController(world()); }

  // The entities of a kind, frozen or not, in creation order.
  std::vector<engine::Entity*> ofKind(std::string_view kind) {
    std::vector<engine::Entity*> out;
    for (const auto& e : world().entities()) {
      if (e->kindName() == kind) out.push_back(e.get());
    }
    return out;
  }
  engine::Entity& first(std::string_view kind) { return *ofKind(kind).at(0); }

  // How often a sound was played, in the whole log so far.
  int plays(std::string_view name) const {
    int n = 0;
    for (const auto& c : runtime.world().sound().log()) n += c.op == "play" && c.name == name;
    return n;
  }

  std::filesystem::path folder;
  // Works as a plain folder until a test tells it to fail.
  test::FailingStorage storage;
  // The device's own boards, dated Christmas 2026: both questions answer yes until a test
  // says otherwise; `online` stands in for what an online board answered.
  struct Boards : engine::DeviceBoards {
    using DeviceBoards::DeviceBoards;
    std::map<std::string, platform::OnlineStanding, std::less<>> online;
    platform::OnlineStanding standing(std::string_view name) const override {
      const auto it = online.find(name);
      return it == online.end() ? platform::OnlineStanding{} : it->second;
    }
  };
  Boards board{storage, [] { return 20261225.0; }};
  engine::Runtime runtime;
  platform::RecordingRenderer renderer;

 private:
  int framesRun_ = 0;
};

inline double field(const engine::Entity& e, std::string_view name) {
  engine::Fields f;
  e.describe(f);
  return f.number(name, -12345);
}

}  // namespace hop::test
