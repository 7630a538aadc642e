// hoplite: the desktop game, or from the command line the headless runner and the art tools.
#include <exception>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/art_tools.hpp"
#include "app/catalog_listing.hpp"
#include "app/options.hpp"
#include "app/replay.hpp"
#include "app/scenes.hpp"
#include "frontends/desktop/sdl_app.hpp"
#include "frontends/headless/headless.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Sprite frames are made on the loader's thread and freed on the game's once uploaded: in
// glibc's default tuning the freed blocks stay in that thread's arena, tens of megabytes
// the process never gives back. Large blocks mapped on their own go back when freed.
void returnFreedPicturesToTheSystem() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}

// How a desktop run begins, for its record: the seed, the scene, the window's size and the
// saved files as they are before the game reads them.
hop::app::Replay recordStart(const hop::engine::Services& services, std::uint64_t seed,
                             const std::string& scene) {
  hop::app::Replay start;
  start.seed = seed;
  start.scene = scene;
  start.displayW = static_cast<int>(services.displayW);
  start.displayH = static_cast<int>(services.displayH);
  try {
    start.files = hop::app::readSavedFiles(services.storage->folder());
  } catch (const std::exception&) {
    // No save folder: the run starts from no saved files, as the replay will.
  }
  return start;
}

int run(int argc, char** argv) {
  using namespace hop::app;
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = parseOptions(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "hoplite: " << *error << "\n" << usage();
    return 2;
  }
  const Options& o = std::get<Options>(parsed);
  switch (o.mode) {
    case Mode::help:
      std::cout << usage();
      return 0;
    case Mode::catalog:
      listCatalog(std::cout);
      return 0;
    case Mode::headless:
      return runHeadless(o);
    case Mode::soak:
      return runSoak(o);
    case Mode::gallery:
    case Mode::galleryAnim:
    case Mode::soundWav:
    case Mode::appIcon:
    case Mode::loudness:
    case Mode::contrast:
    case Mode::lineup:
      return runArtTool(o);
    case Mode::desktop:
      break;
  }
  // Only the long-lived game: short runs are faster reusing what they freed.
  returnFreedPicturesToTheSystem();
  hop::platform::DesktopOptions desktop;
  desktop.saveDir = o.saveDir;
  desktop.boardUrl = o.boardUrl;
  desktop.fullscreen = o.fullscreen;
  std::optional<Recorder> recorder;
  std::uint64_t frames = 0;
  const hop::engine::World* world = nullptr;
  if (!o.recordFile.empty()) {
    desktop.onStepInput = [&](std::uint64_t frame, const hop::platform::InputFrame& input) {
      recorder->add(frame, input, static_cast<int>(world->displayW()),
                    static_cast<int>(world->displayH()));
      frames = frame + 1;
    };
  }
  const int status = hop::platform::runDesktop(desktop, [&](hop::engine::Services services) {
    const std::uint64_t seed = o.seedGiven ? o.seed : std::random_device{}();
    auto runtime = makeRuntime(services, seed);
    runtime->world().sound().setLogging(false);
    std::string scene = resolveScene(*runtime, o.scene);
    if (scene.empty()) scene = "test";
    if (!o.recordFile.empty()) recorder.emplace(recordStart(services, seed, scene));
    world = &runtime->world();
    runtime->start(scene);
    return runtime;
  });
  if (recorder) {
    if (std::string error; !recorder->save(o.recordFile, frames, error)) {
      std::cerr << "hoplite: " << error << "\n";
      return status == 0 ? 1 : status;
    }
  }
  return status;
}

}  // namespace

// Nothing thrown ends the process without a word: a failure is said and the status is 1.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "hoplite: stopped: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "hoplite: stopped by an unknown failure\n";
  }
  return 1;
}
