// What a frame that banks coins costs the game thread: a map frame with no save, with the
// save written as its access closes (backup, main file, four syncs), and with the save
// handed to a save writer. "writer, idle" lets the writer finish between frames (untimed), as
// it does in play where saves come seconds apart; "writer, busy" saves every frame, so the
// game thread meets a writer still at work. "no save, idle" waits as long between frames
// (untimed), so a frame that starts with cold caches is the baseline of "writer, idle". The
// save folder is on the real temporary disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/runtime.hpp"
#include "engine/save_writer.hpp"
#include "game/core/run_controller.hpp"
#include "game/core/spawn_director.hpp"
#include "game/game.hpp"
#include "platform/null_renderer.hpp"

namespace {

using namespace hop;
using Timer = game::RunController::Timer;

enum Mode { kNoSave, kNoSaveIdle, kAtClose, kWriterIdle, kWriterBusy };

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hop_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

void bankingFrame(benchmark::State& state, Mode mode) {
  TempFolder folder;
  platform::FolderStorage storage(folder.path);
  std::optional<engine::SaveWriter> writer;
  if (mode == kWriterIdle || mode == kWriterBusy) writer.emplace(storage);
  engine::Runtime runtime(engine::Services{nullptr, &storage, nullptr, 1920, 1080}, 7);
  game::installGame(runtime);
  runtime.start("map:0");
  platform::NullRenderer renderer;
  runtime.step({}, renderer);
  // No enemies, so every frame costs the same but for the save.
  if (game::SpawnDirector* d = game::spawnDirector(runtime.world())) {
    for (int t = 0; t < d->timerCount(); ++t) d->armIndex(t, 0);
  }
  for (int f = 0; f < 60; ++f) runtime.step({}, renderer);
  game::RunController& controller = *game::runController(runtime.world());
  game::GameState& s = game::state(runtime.world());
  for (auto _ : state) {
    if (mode == kNoSave || mode == kNoSaveIdle) {
      controller.disarm(Timer::bankCoins);
    } else {
      controller.arm(Timer::bankCoins, 1);  // this frame banks
      s.coinBank += 1;
    }
    runtime.step({}, renderer);
    if (mode == kWriterIdle || mode == kNoSaveIdle) {
      state.PauseTiming();
      const auto waited = std::chrono::steady_clock::now();
      storage.flush();
      // As long as a save takes the disk, at the least.
      std::this_thread::sleep_until(waited + std::chrono::milliseconds(2));
      state.ResumeTiming();
    }
  }
  storage.flush();
  if (storage.trouble().failedWrites > 0) state.SkipWithError("a save failed");
}
BENCHMARK_CAPTURE(bankingFrame, noSave, kNoSave)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bankingFrame, atClose, kAtClose)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bankingFrame, writerBusy, kWriterBusy)->Unit(benchmark::kMicrosecond);
// The idle forms wait untimed after each frame; a fixed count keeps their run short.
BENCHMARK_CAPTURE(bankingFrame, noSaveIdle, kNoSaveIdle)
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bankingFrame, writerIdle, kWriterIdle)
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
