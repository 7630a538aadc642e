#pragma once
// A recorded run: a header saying how the run began (version, seed, scene, display, the
// runner's spawns and leaderboard answers, the saved files as they were) and the run's input
// in the --input format. Every header line starts with '#', so the file also reads as an
// input script; a last line `# end CHECKSUM` covers every byte before it, so a damaged or cut
// record is refused instead of replaying a different run.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/input_script.hpp"
#include "app/options.hpp"

namespace hop::app {

inline constexpr int kReplayVersion = 1;

struct SavedFile {
  std::string name;  // a bare file name in the save folder
  std::string text;  // its bytes
};

// The display a frame's input phase sees from then on (a desktop window resized).
struct DisplayChange {
  std::uint64_t frame = 0;
  int w = 0, h = 0;
};

struct Replay {
  std::uint64_t seed = 1;
  std::string scene = "startup";
  int displayW = 1920, displayH = 1080;
  std::uint64_t frames = 0;
  bool network = true, boardUp = true;
  std::string roster;  // the chosen Spartan and power-ups, as the saved files say (for people)
  std::vector<SpawnRequest> spawns;
  std::vector<SavedFile> files;
  std::vector<DisplayChange> displays;
  InputScript input;
};

// The record's text, ending with its checksum line.
std::string formatReplay(const Replay& replay);

// The record, or what is wrong with it ("line N: ...").
std::variant<Replay, std::string> parseReplay(std::string_view text);
std::variant<Replay, std::string> loadReplay(const std::filesystem::path& file);

// A saved file's name safe to write in a folder: letters, digits, '.', '_' and '-', not
// starting with '.'.
bool safeSavedName(std::string_view name);

// The saved files of `folder` (its .ini files and their .bak copies), by name.
std::vector<SavedFile> readSavedFiles(const std::filesystem::path& folder);

// Writes `files` into `folder`; false with a message when one cannot be written.
bool writeSavedFiles(const std::filesystem::path& folder, const std::vector<SavedFile>& files,
                     std::string& error);

// The replay's settings over `o`: its seed, scene, display, frames (unless `o` asks for fewer),
// spawns and leaderboard answers.
void applyReplay(const Replay& replay, Options& o);

}  // namespace hop::app

namespace hop::app {

// Gathers a run's input as it arrives, with the display each frame saw, and writes the record.
class Recorder {
 public:
  // `start` holds how the run began; its input is added frame by frame.
  explicit Recorder(Replay start) : r_(std::move(start)) {}
  void add(std::uint64_t frame, const platform::InputFrame& input, int displayW, int displayH);
  // Writes the record of frames 0 to `frames` - 1; false with a message when it cannot.
  bool save(const std::filesystem::path& file, std::uint64_t frames, std::string& error);

 private:
  Replay r_;
};

}  // namespace hop::app
