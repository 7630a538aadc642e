/*
 * Turns a run into a text record and back. Recorder gathers input in a Replay and saves it through
 * formatReplay, which writes the header, the input and a digest of both. parseReplay compares that
 * digest before it reads a single header line, then hands the body to the input script parser. The
 * saved files travel in the header as escaped text; readSavedFiles and writeSavedFiles move them
 * between a folder and the list a Replay holds. applyReplay lays a read record over the options.
 */
#include "app/replay.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/hex_digest.hpp"
#include "app/scenes.hpp"
#include "app/spawn_words.hpp"
#include "engine/ini_text.hpp"

namespace hop::app {

namespace {

constexpr std::string_view kMagic = "# hoplite replay ";
constexpr std::string_view kEnd = "# end ";

// A saved file's bytes on one line: printable ASCII as is, '\' and the rest escaped.
std::string escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (b >= 0x20 && b < 0x7f) {
      out += c;
    } else {
      // Backslash, x, two digits and the closing zero fill the five bytes: a tab becomes \x09.
      // Using the unsigned b keeps a byte above 0x7f from being sign-extended into more digits.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", b);
      out += buf;
    }
  }
  return out;
}

// Lower case only, as escape writes its digits; -1 for any other character.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The inverse of escape. It appends to `out`, so the part read before a bad escape stays there
// when it returns false.
bool unescape(std::string_view in, std::string& out) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    if (i + 1 >= in.size()) return false;
    const char k = in[++i];
    if (k == '\\') {
      out += '\\';
    } else if (k == 'n') {
      out += '\n';
    } else if (k == 'x' && i + 2 < in.size() && hexDigit(in[i + 1]) >= 0 &&
               hexDigit(in[i + 2]) >= 0) {
      // For \x41 this gives 4 * 16 + 1 = 65, an 'A'. The condition above has made sure that both
      // digits lie inside the text.
      out += static_cast<char>(hexDigit(in[i + 1]) * 16 + hexDigit(in[i + 2]));
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// Takes digits only and needs all of them used: 12a stops at the 'a' and fails, though `out` then
// holds 12. An empty text, a sign and a number past 64 bits fail too.
bool toCount(std::string_view s, std::uint64_t& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Each side must be 1 to 16384, which also keeps the casts to int in range. `w` and `h` change
// only when both sides pass.
bool toSize(std::string_view s, int& w, int& h) {
  const auto x = s.find('x');
  std::uint64_t a = 0, b = 0;
  if (x == std::string_view::npos || !toCount(s.substr(0, x), a) || !toCount(s.substr(x + 1), b) ||
      a < 1 || b < 1 || a > 16384 || b > 16384) {
    return false;
  }
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// Builds the roster line from the saved files' own values. A missing file, section or key counts
// as 0.
std::string rosterOf(const std::vector<SavedFile>& files) {
  const auto value = [&](std::string_view file, std::string_view section, std::string_view key) {
    for (const SavedFile& f : files) {
      if (f.name != file) continue;
      const engine::ParsedIni ini = engine::parseIni(f.text);  // kept while its value is read
      const double* v = ini.document.find(section, key);
      return v ? *v : 0.0;
    }
    return 0.0;
  };
  char buf[96];
  // Four %g figures of at most 13 characters, 21 fixed characters and the closing zero make 74,
  // within the 96.
  std::snprintf(buf, sizeof buf, "spartan %g power-ups %g %g %g",
                value("selectCharacter.ini", "select", "character"),
                value("powerUp.ini", "power", "purchase150"),
                value("powerUp.ini", "power", "purchase200"),
                value("powerUp.ini", "power", "purchase250"));
  return buf;
}

// One header line after its "# "; an error message or "".
std::string headerLine(std::string_view line, Replay& r, bool& body) {
  // Without a space, find gives npos: substr then takes the whole line as the word, and `rest` is
  // empty.
  const auto space = line.find(' ');
  const std::string_view word = line.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
  if (word == "seed") return toCount(rest, r.seed) ? "" : "the seed is not a whole number";
  if (word == "scene") {
    r.scene = std::string(rest);
    return isSceneName(r.scene) ? "" : "the scene " + quoteWord(rest) + " is not one the game has";
  }
  if (word == "display") {
    return toSize(rest, r.displayW, r.displayH) ? "" : "the display is not WIDTHxHEIGHT";
  }
  if (word == "frames") {
    return toCount(rest, r.frames) && r.frames > 0 ? "" : "the frame count is not a whole number";
  }
  // One branch for both switches: the word picks its pair of values here and the field it sets
  // below.
  if (word == "network" || word == "board") {
    const std::string_view yes = word == "network" ? "on" : "up";
    const std::string_view no = word == "network" ? "off" : "down";
    if (rest != yes && rest != no)
      return std::string(word) + " is neither " + std::string(yes) + " nor " + std::string(no);
    (word == "network" ? r.network : r.boardUp) = rest == yes;
    return "";
  }
  // Kept as text and not checked. formatReplay works the line out again from the files and does
  // not write this field back.
  if (word == "roster") {
    r.roster = std::string(rest);
    return "";
  }
  if (word == "spawn") {
    SpawnRequest s;
    if (std::string error = parseSpawnWords(std::string(rest), s); !error.empty()) return error;
    r.spawns.push_back(s);
    return "";
  }
  if (word == "file") {
    // The name ends at the first space, so further spaces belong to the text. A line with no space
    // after the name gives a file with empty text.
    const auto gap = rest.find(' ');
    SavedFile f;
    f.name = std::string(rest.substr(0, gap));
    if (!safeSavedName(f.name)) return "a saved file's name " + quoteWord(f.name) + " is unsafe";
    if (gap != std::string_view::npos && !unescape(rest.substr(gap + 1), f.text)) {
      return "the saved file " + f.name + " is badly escaped";
    }
    r.files.push_back(std::move(f));
    return "";
  }
  if (word == "input") {
    // From the next line on, parseReplay stops sending lines here and treats them as input.
    body = true;
    return "";
  }
  return "unknown header line " + quoteWord(line);
}

// `F display WxH` in the body; false when the line is something else.
bool displayLine(std::string_view line, Replay& r, std::string& error) {
  // Reads, for example, `120 display 1280x720`. A true result only says that the line is meant as
  // a display line; the caller must still look at `error`.
  std::istringstream words{std::string(line)};
  std::string f, what, size;
  if (!(words >> f >> what) || what != "display") return false;
  DisplayChange d;
  std::string extra;
  if (!(words >> size) || (words >> extra) || !toCount(f, d.frame) || !toSize(size, d.w, d.h)) {
    error = "expected: F display WIDTHxHEIGHT";
  }
  r.displays.push_back(d);
  return true;
}

std::string lineError(int number, const std::string& what) {
  return "line " + std::to_string(number) + ": " + what;
}

}  // namespace

// Without a slash among the allowed characters and with no dot in front, a name can be neither a
// path nor '..'.
bool safeSavedName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

std::string formatReplay(const Replay& r) {
  std::string out = std::string(kMagic) + std::to_string(kReplayVersion) + "\n";
  out += "# seed " + std::to_string(r.seed) + "\n";
  out += "# scene " + r.scene + "\n";
  out += "# display " + std::to_string(r.displayW) + "x" + std::to_string(r.displayH) + "\n";
  out += "# frames " + std::to_string(r.frames) + "\n";
  out += std::string("# network ") + (r.network ? "on" : "off") + "\n";
  out += std::string("# board ") + (r.boardUp ? "up" : "down") + "\n";
  out += "# roster " + rosterOf(r.files) + "\n";
  for (const SpawnRequest& s : r.spawns) {
    char dx[32];
    // to_chars writes the shortest text that reads back as the same double, so a replayed spawn
    // stands exactly where the recorded one did.
    const auto [p, ec] = std::to_chars(dx, dx + sizeof dx, s.dx);
    out += "# spawn " + std::to_string(s.frame) + ":" + s.kind + ":" +
           std::string(dx, ec == std::errc() ? p : dx) + "\n";
  }
  for (const SavedFile& f : r.files) out += "# file " + f.name + " " + escape(f.text) + "\n";
  out += "# input\n";
  // Merges two lists that must both run in rising frame order. A display change goes before the
  // input of its own frame, and the loop at the end writes those left over. Changes at 5 and 40
  // with input at 5 and 20 come out as display 5, input 5, input 20, display 40.
  auto display = r.displays.begin();
  for (const auto& [frame, events] : r.input) {
    for (; display != r.displays.end() && display->frame <= frame; ++display) {
      out += std::to_string(display->frame) + " display " + std::to_string(display->w) + "x" +
             std::to_string(display->h) + "\n";
    }
    for (const platform::InputEvent& e : events) out += formatInputEvent(frame, e) + "\n";
  }
  for (; display != r.displays.end(); ++display) {
    out += std::to_string(display->frame) + " display " + std::to_string(display->w) + "x" +
           std::to_string(display->h) + "\n";
  }
  // The sum builds a new string, so hexDigest sees `out` without the end line: the same bytes that
  // parseReplay digests.
  return out + std::string(kEnd) + hexDigest(out) + "\n";
}

std::variant<Replay, std::string> parseReplay(std::string_view text) {
  if (text.substr(0, kMagic.size()) != kMagic) {
    return std::string("not a hoplite replay (it does not begin with '# hoplite replay')");
  }
  // The checksum line is the last; what it covers ends just before it.
  const auto endAt = text.rfind(kEnd);
  // A saved file's text can hold these same words, so the last match is the one taken, and it must
  // stand at the start of a line.
  if (endAt == std::string_view::npos || (endAt > 0 && text[endAt - 1] != '\n')) {
    return std::string("the replay has no end line: it was cut short or damaged");
  }
  const std::string_view sum = text.substr(endAt + kEnd.size());
  // The rest of the text must be the digest and one newline exactly, so bytes added after the end
  // line are refused as well.
  if (sum != hexDigest(text.substr(0, endAt)) + "\n") {
    return std::string("the replay's checksum does not match: it was damaged or edited");
  }
  Replay r;
  std::string inputText;
  bool body = false;
  int number = 0;
  std::istringstream in{std::string(text.substr(0, endAt))};
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (number == 1) {
      std::uint64_t version = 0;
      if (!toCount(std::string_view(line).substr(kMagic.size()), version) ||
          version != kReplayVersion) {
        return lineError(number, "replay version " + quoteWord(line.substr(kMagic.size())) +
                                     "; this build reads version " +
                                     std::to_string(kReplayVersion));
      }
    } else if (!body) {
      if (line.rfind("# ", 0) != 0) return lineError(number, "the header ends without '# input'");
      if (std::string e = headerLine(std::string_view(line).substr(2), r, body); !e.empty()) {
        return lineError(number, e);
      }
    } else if (std::string e; displayLine(line, r, e)) {
      if (!e.empty()) return lineError(number, e);
      line.clear();
    }
    // Header and display lines read as blank input lines, so the input's line numbers hold.
    inputText += (body && line.rfind("#", 0) != 0 ? line : std::string()) + "\n";
  }
  if (!body) return std::string("the replay has no '# input' line");
  // The count starts at 0 and headerLine accepts only more than that, so 0 means that no frames
  // line came. Other header words may be absent and then leave Replay's defaults.
  if (r.frames == 0) return std::string("the replay's header gives no frame count");
  std::istringstream input(inputText);
  auto parsed = parseInputScript(input);
  if (auto* error = std::get_if<std::string>(&parsed)) return *error;
  r.input = std::move(std::get<InputScript>(parsed));
  return r;
}

std::variant<Replay, std::string> loadReplay(const std::filesystem::path& file) {
  const std::string name = "the replay '" + file.string() + "'";
  std::error_code ec;
  // On some systems a folder opens like a file and fails only when read, so it gets its own
  // message first.
  if (std::filesystem::is_directory(file, ec)) return name + " is a folder";
  // Binary, because the checksum covers the exact bytes, line ends included.
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read " + name;
  std::stringstream s;
  s << in.rdbuf();
  if (in.bad()) return "reading " + name + " failed";
  auto parsed = parseReplay(s.str());
  if (auto* error = std::get_if<std::string>(&parsed)) return file.string() + ": " + *error;
  return parsed;
}

std::vector<SavedFile> readSavedFiles(const std::filesystem::path& folder) {
  std::vector<SavedFile> files;
  std::error_code ec;
  // With `ec` passed, a folder that cannot be opened gives no entries instead of an exception, and
  // the result is an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const bool saved = name.ends_with(".ini") || name.ends_with(".ini.bak");
    if (!saved || !safeSavedName(name) || !entry.is_regular_file(ec)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    files.push_back({name, s.str()});
  }
  // A folder is listed in no set order; sorting makes the same files give the same record and the
  // same checksum.
  std::sort(files.begin(), files.end(),
            [](const SavedFile& a, const SavedFile& b) { return a.name < b.name; });
  return files;
}

bool writeSavedFiles(const std::filesystem::path& folder, const std::vector<SavedFile>& files,
                     std::string& error) {
  // Stops at the first failure and leaves the files already written in place. The folder must
  // exist, since opening a stream does not create it.
  for (const SavedFile& f : files) {
    if (!safeSavedName(f.name)) {
      error = "unsafe saved file name " + quoteWord(f.name);
      return false;
    }
    std::ofstream out(folder / f.name, std::ios::binary | std::ios::trunc);
    out << f.text;
    // Flushing here brings out a write error, such as a full disk, which the stream's destructor
    // would drop without a word.
    if (!out.flush()) {
      error = "cannot write the saved file '" + (folder / f.name).string() + "'";
      return false;
    }
  }
  return true;
}

void applyReplay(const Replay& r, Options& o) {
  o.seed = r.seed;
  o.seedGiven = true;
  o.scene = r.scene;
  o.displayW = r.displayW;
  o.displayH = r.displayH;
  // Of a record of 600 frames, a request for 200 plays 200, and a request for 900 or none at all
  // plays 600.
  if (!o.framesGiven || o.frames > r.frames) o.frames = r.frames;
  o.network = r.network;
  o.boardUp = r.boardUp;
  o.spawns = r.spawns;
}

}  // namespace hop::app

namespace hop::app {

void Recorder::add(std::uint64_t frame, const platform::InputFrame& input, int displayW,
                   int displayH) {
  // The last size noted, or the starting one while there are no changes, so an entry is added only
  // when the size differs. Calls must come in rising frame order, because formatReplay merges the
  // changes by frame.
  const int lastW = r_.displays.empty() ? r_.displayW : r_.displays.back().w;
  const int lastH = r_.displays.empty() ? r_.displayH : r_.displays.back().h;
  if (displayW != lastW || displayH != lastH) r_.displays.push_back({frame, displayW, displayH});
  // Comes after the display check, so a resize in a frame without input is still recorded, while
  // that frame gets no input entry.
  if (input.events.empty()) return;
  auto& events = r_.input[frame];
  events.insert(events.end(), input.events.begin(), input.events.end());
}

bool Recorder::save(const std::filesystem::path& file, std::uint64_t frames, std::string& error) {
  // The count is known only once the run is over, and it must be above 0 for parseReplay to take
  // the record back.
  r_.frames = frames;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << formatReplay(r_);
  if (!out.flush()) {
    error = "cannot write the record '" + file.string() + "'";
    return false;
  }
  return true;
}

}  // namespace hop::app
