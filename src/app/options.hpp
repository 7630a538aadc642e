#pragma once
// The options of every front end: the command line of the desktop and headless runs, and the
// browser page's address (?scene=, ?seed=, ?renderer=), which the page hands over as the same
// `--name value` words.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hop::app {

enum class Mode {
  desktop,
  headless,
  soak,
  catalog,
  gallery,
  galleryAnim,
  soundWav,
  loudness,
  contrast,
  lineup,
  appIcon,
  help
};

struct Screenshot {
  std::uint64_t frame = 0;
  std::string file;
};

// One enemy brought in at a global frame, `dx` from the Spartan, as the director brings one.
struct SpawnRequest {
  std::uint64_t frame = 0;
  std::string kind;
  double dx = 0;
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
  bool framesGiven = false;
  std::string dumpFile;
  std::vector<std::uint64_t> dumpAt;  // empty with dumpEvery 0: every frame
  std::uint64_t dumpEvery = 0;
  std::vector<Screenshot> screenshots;
  std::vector<SpawnRequest> spawns;
  bool stats = false;
  std::vector<std::uint64_t> statsAt;  // --stats-at: frames whose own costs are listed
  std::uint64_t statsFrom = 0;         // --stats-from: the first frame the figures count
  std::string recordFile;              // --record: the run's input and how it began
  std::string replayFile;              // --replay: a recorded run, played again
  std::uint64_t digestEvery = 0;       // --digest-every: a state digest line every N frames
  bool bot = false;                    // --bot: the scripted player gives the input
  bool randomInput = false;            // --soak --random-input: senseless input instead of the bot
  bool drawSoft = false;               // --draw soft: every frame drawn by the software renderer
  bool network = true;                 // headless: the faked answers of the leaderboard service
  bool boardUp = true;
  std::string boardUrl;  // the online board's address; empty: leaderboard.cfg decides
  bool fullscreen = false;
  bool softRenderer = false;  // the page's ?renderer=soft
  std::string outFile;        // gallery, sound WAV, app icon
  int iconSize = 0;           // the app icon's width and height in pixels
  std::string itemName;       // animation or sound name
};

// Where the words come from: the page takes only --scene, --seed and --renderer canvas|soft.
enum class OptionSource { commandLine, page };

// The options, or a message saying what is wrong with them.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args,
                                                OptionSource source = OptionSource::commandLine);

std::string usage();

// Empty when the game can bring `kind` in by --spawn; otherwise a message listing those it can.
std::string checkSpawnKind(const std::string& kind);

}  // namespace hop::app
