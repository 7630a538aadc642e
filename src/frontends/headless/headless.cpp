#include "frontends/headless/headless.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>

#include "app/bot.hpp"
#include "app/frame_stats.hpp"
#include "app/input_script.hpp"
#include "app/process_memory.hpp"
#include "app/replay.hpp"
#include "app/scenes.hpp"
#include "app/state_digest.hpp"
#include "app/state_dump.hpp"
#include "engine/online_boards.hpp"
#include "engine/save_folder_lock.hpp"
#include "engine/save_writer.hpp"
#include "game/core/spawn_order.hpp"
#include "platform/headless/png.hpp"
#include "platform/headless/soft_renderer.hpp"
#ifndef __EMSCRIPTEN__
#include "platform/net/http_transport.hpp"
#endif
#include "platform/null_audio.hpp"
#include "platform/null_renderer.hpp"

namespace hop::app {

namespace {

using Clock = std::chrono::steady_clock;

#ifdef __EMSCRIPTEN__
// The node build (the digest check of the browser's code) has no network: an online board
// named on its command line never gets an answer.
class NoHttp final : public platform::HttpTransport {
 public:
  platform::HttpReply send(const platform::HttpRequest& /*request*/) override { return {}; }
};
bool noNetwork() {
  return false;
}
#endif

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The run's input and how it begins: the --input file, or a replay's record (refused before
// anything runs when damaged or foreign).
bool loadRun(Options& o, Replay& run) {
  if (!o.replayFile.empty()) {
    auto parsed = loadReplay(o.replayFile);
    if (auto* error = std::get_if<std::string>(&parsed)) {
      std::cerr << "hoplite: " << *error << "\n";
      return false;
    }
    run = std::move(std::get<Replay>(parsed));
    for (const SpawnRequest& s : run.spawns) {
      if (std::string error = checkSpawnKind(s.kind); !error.empty()) {
        std::cerr << "hoplite: " << o.replayFile << ": " << error << "\n";
        return false;
      }
    }
    applyReplay(run, o);
    return true;
  }
  if (o.inputFile.empty()) return true;
  auto parsed = loadInputScript(o.inputFile);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "hoplite: " << *error << "\n";
    return false;
  }
  run.input = std::move(std::get<InputScript>(parsed));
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

// What one pass through the run measured.
struct Pass {
  FrameStats stats;
  double wall = 0;
  std::uint64_t peakEntities = 0, failedSaves = 0;
  std::string lastDigest;
};

// Plays the run once. `timingOnly` is the timed demo's drawing pass: it writes nothing.
int playRun(const Options& o, const Replay& run, bool drawSoft, bool timingOnly, Pass& pass) {
  std::ofstream dump;
  if (!o.dumpFile.empty() && !timingOnly) {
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
  if (std::string error; !writeSavedFiles(folder, run.files, error)) {
    std::cerr << "hoplite: " << error << "\n";
    return 2;
  }
  std::optional<Recorder> recorder;
  if (!o.recordFile.empty() && !timingOnly) {
    Replay start;
    start.seed = o.seed;
    start.scene = o.scene;
    start.displayW = o.displayW;
    start.displayH = o.displayH;
    start.network = o.network;
    start.boardUp = o.boardUp;
    start.spawns = o.spawns;
    start.files = readSavedFiles(folder);
    recorder.emplace(std::move(start));
  }
  platform::FolderStorage storage(folder);
  const engine::SaveFolderLock saveLock(storage);
#ifndef __EMSCRIPTEN__
  // Saves reach the disk off the game thread, as on the desktop; the node build (the digest
  // check of the browser's code) has no threads and writes each save as it is made.
  engine::SaveWriter saveWriter(storage);
#endif
  platform::NullAudio audio;
  // The device's board, with the two answers the options fake, or the online board the
  // address names.
#ifdef __EMSCRIPTEN__
  NoHttp http;
  const auto networkUp = noNetwork;
#else
  platform::NativeHttp http;
  const auto networkUp = platform::anyNetworkUp;
#endif
  const std::unique_ptr<engine::DeviceBoards> boardOwner =
      engine::makeLeaderboard(storage, o.boardUrl, http, networkUp);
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
  runtime->world().sound().setLogging(dump.is_open());
  runtime->start(scene);

  const std::set<std::uint64_t> dumpAt(o.dumpAt.begin(), o.dumpAt.end());
  std::multimap<std::uint64_t, std::string> shots;
  if (!timingOnly) {
    for (const Screenshot& s : o.screenshots) shots.emplace(s.frame, s.file);
  }
  platform::NullRenderer nullRenderer;
  // One software renderer for the whole run, kept when it draws anything: every frame with
  // --draw soft, and every frame of a run with screenshots too, so a picture kept from an
  // earlier frame (the pause menu's) is there to show. Its loader makes each scene's sprites
  // from its frame 0 on.
  std::unique_ptr<platform::SoftRenderer> soft;
  if (drawSoft || !shots.empty()) {
    soft = std::make_unique<platform::SoftRenderer>(o.displayW, o.displayH);
  }
  pass.stats.watch(o.statsAt);
  pass.stats.countFrom(o.statsFrom);
  Bot bot(o.seed);
  auto display = run.displays.begin();
  int status = 0;
  const auto start = Clock::now();
  for (std::uint64_t f = 0; f < o.frames; ++f) {
    for (; display != run.displays.end() && display->frame <= f; ++display) {
      runtime->setDisplay(display->w, display->h);
    }
    platform::InputFrame input;
    if (auto it = run.input.find(f); it != run.input.end()) input.events = it->second;
    if (o.bot) {
      const auto decided = bot.decide(runtime->world());
      input.events.insert(input.events.end(), decided.begin(), decided.end());
    }
    if (recorder) {
      recorder->add(f, input, static_cast<int>(runtime->world().displayW()),
                    static_cast<int>(runtime->world().displayH()));
    }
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
      const bool exact = range.first != range.second || !drawSoft;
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
    pass.stats.add(updateMs, drawMs, f, sceneStart, sceneName);
    pass.peakEntities =
        std::max(pass.peakEntities, static_cast<std::uint64_t>(liveEntityCount(runtime->world())));
    if (o.digestEvery > 0 && f % o.digestEvery == 0) {
      if (!timingOnly) std::cout << digestLine(runtime->world()) << '\n';
    }
    if (dump.is_open() && wantsDump(o, f, dumpAt)) {
      dump << dumpState(runtime->world(), runtime->world().sound().takeLog(), board.takeCalls())
           << '\n';
      // No dump reads the log after the last listed one.
      if (o.dumpEvery == 0 && !dumpAt.empty() && f == *dumpAt.rbegin()) {
        runtime->world().sound().setLogging(false);
      }
    }
  }
  pass.wall = std::chrono::duration<double>(Clock::now() - start).count();
  pass.lastDigest = stateDigest(runtime->world());
  storage.flush();  // the run's last saves are on disk before it says how many failed
  pass.failedSaves = storage.trouble().failedWrites;
  if (dump.is_open()) {
    dump.flush();
    if (!dump) {
      std::cerr << "hoplite: writing the dump file failed\n";
      status = 1;
    }
  }
  if (recorder) {
    if (std::string error; !recorder->save(o.recordFile, o.frames, error)) {
      std::cerr << "hoplite: " << error << "\n";
      status = 1;
    }
  }
  return status;
}

// The timed demo's lines after the first pass's report: the run's speed without and with
// drawing, as frames per second and as times real time (60 frames a second).
std::string timedDemo(const Pass& logic, const Pass& drawn) {
  const auto fps = [](const Pass& p) {
    return p.wall > 0 ? static_cast<double>(p.stats.frames()) / p.wall : 0.0;
  };
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "fps without drawing: %.1f (%.1fx real time)\n"
                "fps with drawing: %.1f (%.1fx real time)\n%s",
                fps(logic), fps(logic) / 60, fps(drawn), fps(drawn) / 60,
                drawn.lastDigest == logic.lastDigest ? "" : "drawing changed the run!\n");
  return buf + drawn.stats.costLine("drawn update", true) +
         drawn.stats.costLine("drawn draw", false);
}

}  // namespace

int runHeadless(const Options& options) {
  Options o = options;
  Replay run;
  if (!loadRun(o, run)) return 2;
  Pass logic;
  const int status = playRun(o, run, o.drawSoft, false, logic);
  if (status != 0 || !o.stats) return status;
  std::string report = logic.stats.report(logic.wall, logic.failedSaves);
  if (!o.replayFile.empty()) {
    // The timed demo plays the record again, drawing every frame with the software renderer
    // (or, when the first pass drew, without drawing).
    Pass other;
    if (const int s = playRun(o, run, !o.drawSoft, true, other); s != 0) return s;
    report += o.drawSoft ? timedDemo(other, logic) : timedDemo(logic, other);
  }
  char buf[128];
  std::snprintf(buf, sizeof buf, "peak entities %llu\npeak memory %.0f MB\n",
                static_cast<unsigned long long>(logic.peakEntities), peakResidentMb());
  std::cout << report << buf;
  return 0;
}

}  // namespace hop::app
