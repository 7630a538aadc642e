// The headless runner built with emscripten for node: the browser build's compiler and
// libraries playing a replay, so its digests can be checked against the native builds'.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "frontends/headless/headless.hpp"

int main(int argc, char** argv) {
  using namespace hop::app;
  try {
    auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) {
      std::cerr << "hoplite: " << *error << "\n";
      return 2;
    }
    const Options& o = std::get<Options>(parsed);
    if (o.mode != Mode::headless) {
      std::cerr << "hoplite: the node build runs --headless only\n";
      return 2;
    }
    return runHeadless(o);
  } catch (const std::exception& e) {
    std::cerr << "hoplite: stopped: " << e.what() << "\n";
  }
  return 1;
}
