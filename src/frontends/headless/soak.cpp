// The soak: the bot plays run after run through the menu and every map, and after every run
// the checks that a long session needs hold: each scene starts with as many entities as the
// first time it started, every saved file reads back whole, and memory stops growing once
// every map has been played. With --random-input senseless input plays instead, and at the
// end, with every key and finger lifted, nothing may stay held.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "app/bot.hpp"
#include "app/process_memory.hpp"
#include "app/random_input.hpp"
#include "app/scenes.hpp"
#include "app/state_dump.hpp"
#include "engine/device_boards.hpp"
#include "engine/ini_text.hpp"
#include "engine/save_folder_lock.hpp"
#include "engine/save_writer.hpp"
#include "frontends/headless/headless.hpp"
#include "platform/null_audio.hpp"
#include "platform/null_renderer.hpp"

namespace hop::app {

namespace {

namespace fs = std::filesystem;

// Memory a long session may still gain after its warm-up (allocator caches settling).
constexpr double kGrowthAllowedMb = 64;
// The bot gives a run up after this long: past the first boss wave, short of a whole session.
constexpr std::uint64_t kRunFrames = 15000;
// A scene the bot cannot leave for this long is a stuck soak, not a long run.
constexpr std::uint64_t kStuckFrames = 18000;  // five minutes

// The saved files that do not read back whole.
std::vector<std::string> tornFiles(const fs::path& folder) {
  std::vector<std::string> torn;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".ini")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    if (!engine::parseIni(s.str()).sound()) torn.push_back(name);
  }
  return torn;
}

// Every map and Spartan open, so the bot's runs reach them all.
void unlockEverything(const fs::path& folder) {
  std::ofstream(folder / "mapLock.ini") << "[map]\nmap1=1\nmap2=1\nmap3=1\nmap4=1\n";
}

struct Soak {
  std::uint64_t runs = 0, peakEntities = 0;
  std::set<std::string> mapsSeen;
  std::map<std::string, std::size_t> baseline;  // entities at each scene's frame 0
  double warmMb = 0, lastMb = 0;
  std::vector<std::string> faults;
};

// After a scene's frame 0: its entity count against the first time, and at the end of a run
// the saved files and memory.
void checkSceneStart(const engine::World& world, const fs::path& folder, Soak& soak) {
  const std::string& scene = world.sceneName();
  const std::size_t n = liveEntityCount(world);
  const auto [it, first] = soak.baseline.emplace(scene, n);
  if (!first && it->second != n) {
    soak.faults.push_back("frame " + std::to_string(world.frame()) + ": " + scene +
                          " started with " + std::to_string(n) + " entities, not " +
                          std::to_string(it->second));
  }
  for (const std::string& f : tornFiles(folder)) {
    soak.faults.push_back("frame " + std::to_string(world.frame()) + ": " + f + " is torn");
  }
  if (scene.rfind("map:", 0) != 0) return;
  ++soak.runs;
  soak.mapsSeen.insert(scene);
  soak.lastMb = residentMb();
  // Warm once every map has been played twice: caches and pools are full grown by then.
  if (soak.warmMb == 0 && soak.mapsSeen.size() == 5 && soak.runs >= 10) soak.warmMb = soak.lastMb;
}

// After every key and finger was lifted, no key may still be held, by a key or a zone.
void checkNothingHeld(const engine::World& world, Soak& soak) {
  static constexpr const char* kNames[] = {"left", "right", "up", "space"};
  for (int k = 0; k < platform::kKeyCount; ++k) {
    if (world.input().key(static_cast<platform::Key>(k)).held) {
      soak.faults.push_back(std::string("the ") + kNames[k] + " key stays held with nothing down");
    }
  }
  if (world.input().primaryDown()) soak.faults.push_back("the touch stays down with no finger");
}

}  // namespace

int runSoak(const Options& o) {
  std::error_code ec;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path folder = fs::temp_directory_path(ec) / ("hoplite-soak-" + std::to_string(stamp));
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  unlockEverything(folder);
  Soak soak;
  {
    platform::FolderStorage storage(folder);
    const engine::SaveFolderLock saveLock(storage);
    engine::SaveWriter saveWriter(storage);
    platform::NullAudio audio;
    engine::DeviceBoards board(storage);
    engine::Services services{&audio, &storage, &board, static_cast<double>(o.displayW),
                              static_cast<double>(o.displayH)};
    auto runtime = makeRuntime(services, o.seed);
    runtime->world().sound().setLogging(false);
    runtime->start(o.scene == "startup" ? "menu" : o.scene);
    platform::NullRenderer renderer;
    Bot bot(o.seed, kRunFrames);
    RandomInput noise(o.seed);
    std::uint64_t sceneSince = 0;
    for (std::uint64_t f = 0; f < o.frames && soak.faults.empty(); ++f) {
      board.setFrame(f);
      const bool last = o.randomInput && f + 1 == o.frames;
      runtime->stepLogic({last            ? RandomInput::liftEverything()
                          : o.randomInput ? noise.next()
                                          : bot.decide(runtime->world())});
      runtime->stepDraw(renderer);
      const bool started = runtime->sceneStarting();
      runtime->stepEnd();
      soak.peakEntities =
          std::max<std::uint64_t>(soak.peakEntities, liveEntityCount(runtime->world()));
      if (started) {
        storage.flush();
        checkSceneStart(runtime->world(), folder, soak);
        sceneSince = f;
      } else if (!o.randomInput && f - sceneSince > kStuckFrames) {
        soak.faults.push_back("stuck in " + runtime->world().sceneName() + " since frame " +
                              std::to_string(sceneSince));
      }
    }
    storage.flush();
    if (o.randomInput) checkNothingHeld(runtime->world(), soak);
  }
  for (const std::string& f : tornFiles(folder))
    soak.faults.push_back("at the end " + f + " is torn");
  if (soak.warmMb > 0 && soak.lastMb > soak.warmMb + kGrowthAllowedMb) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "memory grew from %.0f MB to %.0f MB after the warm-up",
                  soak.warmMb, soak.lastMb);
    soak.faults.push_back(buf);
  }
  fs::remove_all(folder, ec);
  std::printf("soak: %llu frames, %llu runs on %zu maps, peak entities %llu\n",
              static_cast<unsigned long long>(o.frames), static_cast<unsigned long long>(soak.runs),
              soak.mapsSeen.size(), static_cast<unsigned long long>(soak.peakEntities));
  std::printf("soak: memory %.0f MB after the warm-up, %.0f MB at the last run, peak %.0f MB\n",
              soak.warmMb, soak.lastMb, peakResidentMb());
  for (const std::string& f : soak.faults) std::printf("soak FAULT: %s\n", f.c_str());
  std::fflush(stdout);
  return soak.faults.empty() ? 0 : 1;
}

}  // namespace hop::app
