// hoplite-art-tool: the `hoplite` command's art tools (--app-icon, --gallery, ...) built by
// emscripten to run under node, so the browser build draws the page's icons with the game's
// own art code without needing a native compiler.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/art_tools.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
  using namespace hop::app;
  try {
    auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) {
      std::cerr << "hoplite-art-tool: " << *error << "\n";
      return 2;
    }
    const Options& o = std::get<Options>(parsed);
    if (o.mode != Mode::appIcon && o.mode != Mode::gallery && o.mode != Mode::galleryAnim &&
        o.mode != Mode::soundWav) {
      std::cerr << "hoplite-art-tool: only the art tools run here (--app-icon, --gallery, "
                   "--gallery-anim, --sound-wav)\n";
      return 2;
    }
    return runArtTool(o);
  } catch (const std::exception& e) {
    std::cerr << "hoplite-art-tool: stopped: " << e.what() << "\n";
  }
  return 1;
}
