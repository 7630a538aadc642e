#pragma once
// The command line.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hop::app {

enum class Mode { desktop, headless, catalog, gallery, galleryAnim, soundWav, help };

struct Screenshot {
  std::uint64_t frame = 0;
  std::string file;
};

struct Options {
  Mode mode = Mode::desktop;
  std::string saveDir;
  std::uint64_t seed = 1;
  bool seedGiven = false;
  int displayW = 1920, displayH = 1080;
  std::string scene = "startup";
  std::string inputFile;
  std::uint64_t frames = 600;
  std::string dumpFile;
  std::vector<std::uint64_t> dumpAt;  // empty with dumpEvery 0: every frame
  std::uint64_t dumpEvery = 0;
  std::vector<Screenshot> screenshots;
  bool stats = false;
  bool fullscreen = false;
  std::string outFile;   // gallery, sound WAV
  std::string itemName;  // animation or sound name
};

// The options, or a message saying what is wrong with the command line.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);

std::string usage();

}  // namespace hop::app
