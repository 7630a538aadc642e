/*
 * Turns a list of argument words into an Options value or a message that says what is wrong.
 * parseOptions walks the words once from left to right, with small parsers for counts, sizes,
 * frame lists, screenshots and spawns, and stops at the first mistake. Checks that involve several
 * options wait until the walk is over, because options may come in any order. A web page's options
 * go through the same walk but are first held to a short list.
 */
#include "app/options.hpp"

#include <charconv>
#include <sstream>

#include "app/scenes.hpp"
#include "app/spawn_words.hpp"
#include "game/core/kind_registry.hpp"
#include "game/core/spawn_order.hpp"

namespace hop::app {

namespace {

// `out` may already be changed when this fails, as "12a" stores 12 before the end test. That does
// no harm here, since parseOptions then returns a message and drops the half-filled Options.
bool parseCount(const std::string& s, std::uint64_t& out) {
  if (s.empty()) return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  std::uint64_t a = 0, b = 0;
  // "1920x1080" splits at the first x into 1920 and 1080; "1x2x3" fails because "2x3" is not a
  // count. w and h are written only when both sides are in range.
  if (x == std::string::npos || !parseCount(s.substr(0, x), a) || !parseCount(s.substr(x + 1), b) ||
      a < 1 || b < 1 || a > 16384 || b > 16384) {
    return false;
  }
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// F1,F2,...: at least one whole number.
bool parseFrames(const std::string& s, std::vector<std::uint64_t>& out) {
  std::stringstream in(s);
  std::string item;
  // An empty item, as in "10,,20", fails in parseCount, while a comma at the very end is accepted
  // because getline finds nothing after it. Frames are appended in the order given, so repeating
  // an option adds to its list.
  while (std::getline(in, item, ',')) {
    std::uint64_t f = 0;
    if (!parseCount(item, f)) return false;
    out.push_back(f);
  }
  return !out.empty();
}

bool parseDumpAt(const std::string& s, Options& o) {
  // rfind with position 0 is a prefix test, and 6 is the length of "every:". "every:60" sets
  // dumpEvery to 60; 0 is refused, as it is no interval.
  if (s.rfind("every:", 0) == 0) return parseCount(s.substr(6), o.dumpEvery) && o.dumpEvery > 0;
  return parseFrames(s, o.dumpAt);
}

bool parseShot(const std::string& s, Options& o) {
  // Only the first colon splits, so a file name may contain more: "120:a:b.png" is frame 120 and
  // file "a:b.png".
  const auto colon = s.find(':');
  Screenshot shot;
  if (colon == std::string::npos || !parseCount(s.substr(0, colon), shot.frame)) return false;
  shot.file = s.substr(colon + 1);
  if (shot.file.empty()) return false;
  o.screenshots.push_back(shot);
  return true;
}

// FRAME:KIND:DX with a kind the game has; an empty message when it parsed.
std::string parseSpawn(const std::string& s, Options& o) {
  SpawnRequest r;
  // The words are parsed before the kind is checked, because r.kind is filled by that call. The
  // request is stored only when both succeed.
  if (std::string error = parseSpawnWords(s, r); !error.empty()) return error;
  if (std::string error = checkSpawnKind(r.kind); !error.empty()) return error;
  o.spawns.push_back(r);
  return {};
}

// What a replay sets itself; asking for them beside --replay is a mistake.
std::string replayConflict(const Options& o) {
  if (o.replayFile.empty()) return {};
  // Names only the first conflict found. The seed needs its own flag, since no seed value could
  // stand for "not given"; the scene is compared by value, so an explicit --scene startup passes.
  const char* given = !o.inputFile.empty()   ? "--input"
                      : o.seedGiven          ? "--seed"
                      : o.scene != "startup" ? "--scene"
                      : !o.spawns.empty()    ? "--spawn"
                      : !o.saveDir.empty()   ? "--save-dir"
                      : o.bot                ? "--bot"
                                             : nullptr;
  if (given) return std::string("--replay sets what ") + given + " would; leave " + given + " out";
  // Looks at the final mode, so --headless may stand before or after --replay, but a later option
  // that sets another mode brings this message.
  if (o.mode != Mode::headless)
    return "--replay plays a record in the headless runner: add --headless";
  return {};
}

// An option meant for the page must be listed here as well as have a branch in parseOptions;
// without this entry it is refused before the branches are tried.
bool pageOption(const std::string& a) {
  return a == "--scene" || a == "--seed" || a == "--renderer";
}

}  // namespace

std::string checkSpawnKind(const std::string& kind) {
  if (game::spawnableKind(kind)) return {};
  std::string kinds;
  // The list in the message comes from the registry, so a new kind with a spawn function appears
  // in it without a change here.
  for (const game::KindEntry& k : game::gameKinds().built()) {
    if (k.spawn != nullptr) kinds += (kinds.empty() ? "" : ", ") + std::string(k.name);
  }
  return "--spawn: '" + kind + "' is not a kind --spawn can bring (" + kinds + ")";
}

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args,
                                                OptionSource source) {
  Options o;
  // When an option is repeated, the last value wins, and so does the last option that sets a mode;
  // screenshots, spawns and frame lists add up instead.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (source == OptionSource::page && !pageOption(a)) return "unknown option '" + a + "'";
    // Takes the next word and moves `i` past it, so the loop does not read it as an option. The
    // word is taken whatever it looks like: "--input --stats" makes "--stats" the file name.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.mode = Mode::headless;
    } else if (a == "--catalog") {
      o.mode = Mode::catalog;
    } else if (a == "--help" || a == "-h") {
      o.mode = Mode::help;
    } else if (a == "--gallery") {
      if (!value(o.outFile)) return "--gallery needs an output file";
      o.mode = Mode::gallery;
    } else if (a == "--gallery-anim") {
      // The order of the two calls is the order of the words, NAME and then FILE; || stops at the
      // first one missing.
      if (!value(o.itemName) || !value(o.outFile)) return "--gallery-anim needs NAME FILE.png";
      o.mode = Mode::galleryAnim;
    } else if (a == "--sound-wav") {
      if (!value(o.itemName) || !value(o.outFile)) return "--sound-wav needs NAME FILE.wav";
      o.mode = Mode::soundWav;
    } else if (a == "--app-icon") {
      std::uint64_t size = 0;
      // SIZE is read and checked before FILE is taken, so in "--app-icon 512 icon.png" the 512 is
      // tested first. The upper limit also makes the cast to int exact.
      if (!value(v) || !parseCount(v, size) || size < 16 || size > 4096 || !value(o.outFile)) {
        return "--app-icon needs SIZE (16 to 4096 pixels) FILE.png";
      }
      o.iconSize = static_cast<int>(size);
      o.mode = Mode::appIcon;
    } else if (a == "--loudness") {
      o.mode = Mode::loudness;
    } else if (a == "--contrast") {
      o.mode = Mode::contrast;
    } else if (a == "--gallery-lineup") {
      if (!value(o.outFile)) return "--gallery-lineup needs an output file";
      o.mode = Mode::lineup;
    } else if (a == "--save-dir") {
      if (!value(o.saveDir) || o.saveDir.empty()) return "--save-dir needs a folder";
    } else if (a == "--seed") {
      if (!value(v) || !parseCount(v, o.seed)) return "--seed needs a whole number";
      // Lets replayConflict see a seed that equals the default.
      o.seedGiven = true;
    } else if (a == "--display") {
      if (!value(v) || !parseSize(v, o.displayW, o.displayH)) {
        return "--display needs WIDTHxHEIGHT in pixels, e.g. 1920x1080";
      }
    } else if (a == "--scene") {
      // The name is stored first and then tested by isSceneName, which lets parseOptions refuse an
      // unknown scene before any is started.
      if (!value(o.scene) || !isSceneName(o.scene)) {
        return "--scene needs startup, menu, map:0 to map:4 or test";
      }
    } else if (a == "--input") {
      if (!value(o.inputFile)) return "--input needs a file";
    } else if (a == "--frames") {
      if (!value(v) || !parseCount(v, o.frames) || o.frames < 1) {
        return "--frames needs a whole number of at least 1";
      }
      o.framesGiven = true;
    } else if (a == "--dump") {
      if (!value(o.dumpFile)) return "--dump needs a file";
    } else if (a == "--dump-at") {
      if (!value(v) || !parseDumpAt(v, o)) return "--dump-at needs F1,F2,... or every:N";
    } else if (a == "--screenshot-at") {
      if (!value(v) || !parseShot(v, o)) return "--screenshot-at needs FRAME:FILE.png";
    } else if (a == "--spawn") {
      if (!value(v)) return "--spawn needs FRAME:KIND:DX";
      if (std::string error = parseSpawn(v, o); !error.empty()) return error;
    } else if (a == "--record") {
      if (!value(o.recordFile) || o.recordFile.empty()) return "--record needs a file";
    } else if (a == "--replay") {
      if (!value(o.replayFile) || o.replayFile.empty()) return "--replay needs a file";
    } else if (a == "--digest-every") {
      if (!value(v) || !parseCount(v, o.digestEvery) || o.digestEvery < 1) {
        return "--digest-every needs a whole number of at least 1";
      }
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--soak") {
      o.mode = Mode::soak;
    } else if (a == "--random-input") {
      o.randomInput = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--stats-at") {
      if (!value(v) || !parseFrames(v, o.statsAt)) return "--stats-at needs F1,F2,...";
      // Asking for particular frames, or for a first frame, turns the statistics on, so --stats
      // need not be given too.
      o.stats = true;
    } else if (a == "--stats-from") {
      if (!value(v) || !parseCount(v, o.statsFrom)) return "--stats-from needs a frame number";
      o.stats = true;
    } else if (a == "--draw") {
      if (!value(v) || (v != "soft" && v != "none")) return "--draw needs soft or none";
      // The test above leaves only two words, so one comparison settles it; the on/off and up/down
      // options below work the same way.
      o.drawSoft = v == "soft";
    } else if (a == "--network") {
      if (!value(v) || (v != "on" && v != "off")) return "--network needs on or off";
      o.network = v == "on";
    } else if (a == "--board") {
      if (!value(v) || (v != "up" && v != "down")) return "--board needs up or down";
      o.boardUp = v == "up";
    } else if (a == "--board-url" && source == OptionSource::commandLine) {
      if (!value(v) || v.empty()) return "--board-url needs an http or https address";
      o.boardUrl = v;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--renderer" && source == OptionSource::page) {
      if (!value(v) || (v != "canvas" && v != "soft")) return "--renderer needs canvas or soft";
      o.softRenderer = v == "soft";
    } else {
      return "unknown option '" + a + "'";
    }
  }
  // Runs once all words are read, as --replay may come before or after the options it rules out.
  if (std::string conflict = replayConflict(o); !conflict.empty()) return conflict;
  return o;
}

// This text is written by hand and not derived from the branches above, so a new command line
// option has to be added here too.
std::string usage() {
  return "usage:\n"
         "  hoplite [--save-dir DIR] [--seed N] [--scene NAME] [--fullscreen] [--record FILE]\n"
         "          [--board-url URL]\n"
         "  hoplite --headless [--save-dir DIR] [--seed N] [--display WxH]\n"
         "          [--scene startup|menu|map:N|test] [--input FILE] [--frames N]\n"
         "          [--dump FILE] [--dump-at F1,F2,...|every:N]\n"
         "          [--screenshot-at F:FILE.png ...] [--spawn F:KIND:DX ...] [--stats]\n"
         "          [--stats-at F1,F2,...] [--stats-from F]\n"
         "          [--draw none|soft] [--network on|off] [--board up|down] [--board-url URL]\n"
         "          [--record FILE] [--digest-every N] [--bot]\n"
         "  hoplite --headless --replay FILE [--frames N] [--dump FILE] [--dump-at ...]\n"
         "          [--digest-every N] [--stats] [--draw none|soft] [--screenshot-at ...]\n"
         "  hoplite --soak [--frames N] [--seed N] [--random-input]\n"
         "          (the bot, or random input, run after run; checked after every run)\n"
         "  hoplite --catalog\n"
         "  hoplite --gallery FILE.png | --gallery-anim NAME FILE.png\n"
         "  hoplite --gallery-lineup FILE.png | --contrast\n"
         "  hoplite --sound-wav NAME FILE.wav | --loudness\n"
         "  hoplite --app-icon SIZE FILE.png\n";
}

}  // namespace hop::app
