#include "frontends/headless/headless.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "app/frame_stats.hpp"
#include "app/input_script.hpp"
#include "app/scenes.hpp"
#include "app/state_dump.hpp"
#include "engine/online_boards.hpp"
#include "engine/save_folder_lock.hpp"
#include "engine/save_writer.hpp"
#include "game/core/spawn_order.hpp"
#include "platform/headless/png.hpp"
#include "platform/headless/soft_renderer.hpp"
#include "platform/net/http_transport.hpp"
#include "platform/null_audio.hpp"
#include "platform/null_renderer.hpp"

namespace hop::app {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

bool loadScript(const Options& o, InputScript& script) {
  if (o.inputFile.empty()) return true;
  auto parsed = loadInputScript(o.inputFile);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "hoplite: " << *error << "\n";
    return false;
  }
  script = std::move(std::get<InputScript>(parsed));
  return true;
}

std::filesystem::path saveFolder(const Options& o) {
  if (!o.saveDir.empty()) return o.saveDir;
  // Without a save folder a run starts from a fresh installation and leaves the player's
  // own saves alone.
  std::error_code ec;
  auto base = std::filesystem::temp_directory_path(ec);
  if (ec) base = ".";
  for (int i = 0;; ++i) {
    auto p = base / ("hoplite-headless-" + std::to_string(Clock::now().time_since_epoch().count()) +
                     "-" + std::to_string(i));
    if (std::filesystem::create_directories(p, ec)) return p;
    if (i > 100) return {};
  }
}

bool wantsDump(const Options& o, std::uint64_t frame, const std::set<std::uint64_t>& at) {
  if (o.dumpFile.empty()) return false;
  if (o.dumpEvery > 0) return frame % o.dumpEvery == 0;
  return at.empty() || at.count(frame) > 0;
}

// Ordered just before frame `f`, they arrive in its timer phase like a director's spawn.
void orderSpawns(const Options& o, std::uint64_t f, engine::World& world) {
  for (const SpawnRequest& r : o.spawns) {
    if (r.frame != f || game::orderSpawn(world, r.kind, r.dx)) continue;
    std::cerr << "hoplite: --spawn at frame " << f << ": no Spartan in the scene then; no "
              << r.kind << " comes\n";
  }
}

}  // namespace

int runHeadless(const Options& o) {
  InputScript script;
  if (!loadScript(o, script)) return 2;
  std::ofstream dump;
  if (!o.dumpFile.empty()) {
    dump.open(o.dumpFile, std::ios::trunc);
    if (!dump) {
      std::cerr << "hoplite: cannot write the dump file '" << o.dumpFile << "'\n";
      return 2;
    }
  }
  const auto folder = saveFolder(o);
  // A fresh folder made for this run goes when the run ends.
  struct Cleanup {
    std::filesystem::path p;
    ~Cleanup() {
      std::error_code ec;
      if (!p.empty()) std::filesystem::remove_all(p, ec);
    }
  } cleanup{o.saveDir.empty() ? folder : std::filesystem::path()};
  platform::FolderStorage storage(folder);
  const engine::SaveFolderLock saveLock(storage);
  engine::SaveWriter saveWriter(storage);
  platform::NullAudio audio;
  // The device's board, with the two answers the options fake, or the online board the
  // address names.
  platform::NativeHttp http;
  const std::unique_ptr<engine::DeviceBoards> boardOwner =
      engine::makeLeaderboard(storage, o.boardUrl, http, platform::anyNetworkUp);
  engine::DeviceBoards& board = *boardOwner;
  board.network = o.network;
  board.service = o.boardUp;
  engine::Services services{&audio, &storage, &board, static_cast<double>(o.displayW),
                            static_cast<double>(o.displayH)};
  auto runtime = makeRuntime(services, o.seed);
  const std::string scene = resolveScene(*runtime, o.scene);
  if (scene.empty()) {
    std::cerr << "hoplite: the scene '" << o.scene << "' is not part of the game yet\n";
    return 2;
  }
  runtime->world().sound().setLogging(!o.dumpFile.empty());
  runtime->start(scene);

  const std::set<std::uint64_t> dumpAt(o.dumpAt.begin(), o.dumpAt.end());
  std::multimap<std::uint64_t, std::string> shots;
  for (const Screenshot& s : o.screenshots) shots.emplace(s.frame, s.file);
  platform::NullRenderer nullRenderer;
  // One software renderer for the whole run, kept when it draws anything: every frame with
  // --draw soft, and every frame of a run with screenshots too, so a picture kept from an
  // earlier frame (the pause menu's) is there to show. Its loader makes each scene's sprites
  // from its frame 0 on.
  std::unique_ptr<platform::SoftRenderer> soft;
  if (o.drawSoft || !o.screenshots.empty()) {
    soft = std::make_unique<platform::SoftRenderer>(o.displayW, o.displayH);
  }
  FrameStats stats;
  int status = 0;
  const auto start = Clock::now();
  for (std::uint64_t f = 0; f < o.frames; ++f) {
    platform::InputFrame input;
    if (auto it = script.find(f); it != script.end()) input.events = it->second;
    orderSpawns(o, f, runtime->world());
    board.setFrame(f);
    const auto t0 = Clock::now();
    runtime->stepLogic(input);
    const double updateMs = msSince(t0);
    const auto t1 = Clock::now();
    const bool sceneStart = runtime->sceneStarting();
    const auto range = shots.equal_range(f);
    if (soft) {
      // A screenshot, and every picture a screenshot run may keep, waits for every frame and
      // font it shows, so it is the same however far the loader has got; --draw soft alone
      // draws as a live frame does.
      const bool exact = range.first != range.second || !o.drawSoft;
      soft->setArtPolicy(exact ? platform::ArtPolicy::waitForFull : platform::ArtPolicy::neverWait);
      runtime->stepDraw(*soft);
      for (auto it = range.first; it != range.second; ++it) {
        if (!platform::writePng(it->second, soft->image())) {
          std::cerr << "hoplite: cannot write the screenshot '" << it->second << "'\n";
          status = 1;
        }
      }
    } else {
      runtime->stepDraw(nullRenderer);
    }
    const double drawMs = msSince(t1);
    const std::string& sceneName = runtime->world().sceneName();
    runtime->stepEnd();
    stats.add(updateMs, drawMs, f, sceneStart, sceneName);
    if (wantsDump(o, f, dumpAt)) {
      dump << dumpState(runtime->world(), runtime->world().sound().takeLog(), board.takeCalls())
           << '\n';
      // No dump reads the log after the last listed one.
      if (o.dumpEvery == 0 && !dumpAt.empty() && f == *dumpAt.rbegin()) {
        runtime->world().sound().setLogging(false);
      }
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  storage.flush();  // the run's last saves are on disk before it says how many failed
  if (dump) dump.flush();
  if (!o.dumpFile.empty() && !dump) {
    std::cerr << "hoplite: writing the dump file failed\n";
    status = 1;
  }
  if (o.stats) std::cout << stats.report(wall, storage.trouble().failedWrites);
  return status;
}

}  // namespace hop::app
