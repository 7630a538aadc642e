// hoplite: picks the backend from the command line and runs the game.
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/art_tools.hpp"
#include "app/catalog_listing.hpp"
#include "app/options.hpp"
#include "app/scenes.hpp"
#include "frontends/desktop/sdl_app.hpp"
#include "frontends/headless/headless.hpp"

int main(int argc, char** argv) {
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
    case Mode::gallery:
    case Mode::galleryAnim:
    case Mode::soundWav:
      return runArtTool(o);
    case Mode::desktop:
      break;
  }
  hop::platform::DesktopOptions desktop;
  desktop.saveDir = o.saveDir;
  desktop.fullscreen = o.fullscreen;
  std::string failure;
  const int status = hop::platform::runDesktop(desktop, [&](hop::engine::Services services) {
    auto runtime = makeRuntime(services, o.seedGiven ? o.seed : std::random_device{}());
    runtime->world().sound().setLogging(false);
    std::string scene = resolveScene(*runtime, o.scene);
    runtime->start(scene.empty() ? "test" : scene);
    return runtime;
  });
  return status;
}
