/*
 * Turns the text of an input script into events grouped by frame, and turns single events back
 * into such lines. Loading opens the file and hands the stream to parseInputScript, which strips
 * comments, splits each line into words and lets parseLine fill in one event. Errors travel as
 * strings, where an empty one means success, and the first bad line ends the parse. The caller
 * adds the line number and the loader adds the file name. formatInputEvent writes the same
 * grammar, so a change to one side needs the matching change to the other.
 */
#include "app/input_script.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/gamepad.hpp"

namespace hop::app {

using platform::InputEvent;
using platform::Key;

namespace {

// The whole word must be digits: "12a" stops the conversion before the end, "-1" does not start
// one, and a number over 64 bits gives an error code.
bool toCount(const std::string& s, std::uint64_t& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool toNumber(const std::string& s, double& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also accepts "inf" and "nan", which are no positions on the screen, hence the
  // isfinite test.
  return !s.empty() && ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool toKey(const std::string& s, Key& k) {
  static const std::pair<const char*, Key> names[] = {
      {"left", Key::left}, {"right", Key::right}, {"up", Key::up}, {"space", Key::space}};
  for (const auto& [n, key] : names) {
    if (s == n) {
      k = key;
      return true;
    }
  }
  return false;
}

bool toTouchType(const std::string& s, InputEvent::Type& t) {
  if (s == "down")
    t = InputEvent::Type::fingerDown;
  else if (s == "move")
    t = InputEvent::Type::fingerMove;
  else if (s == "up")
    t = InputEvent::Type::fingerUp;
  else
    return false;
  return true;
}

// `F pad BUTTON down|up` or `F pad removed`, read as the front ends' input tracker reads a
// pad: a button that holds a game key holds it, Start and B pressed are back, a pad pulled
// out is a lost focus. A back button going up means nothing (`none`).
std::string parsePad(const std::vector<std::string>& w, InputEvent& e, bool& none) {
  // Tested before the word count below, since this form has three words and the button form has
  // four.
  if (w.size() == 3 && w[2] == "removed") {
    e.type = InputEvent::Type::focusOut;
    return "";
  }
  if (w.size() != 4) return "expected: F pad BUTTON down|up or F pad removed";
  const auto button = platform::padButtonNamed(w[2]);
  if (!button)
    return "unknown pad button " + quoteWord(w[2]) + " (left, right, up, down, a, b, x, y, start)";
  if (w[3] != "down" && w[3] != "up") return "a pad button goes down or up, not " + quoteWord(w[3]);
  const bool down = w[3] == "down";
  // The game key is looked up first, so a button that has one never counts as back.
  if (const auto key = platform::padKey(*button)) {
    e.key = *key;
    e.type = down ? InputEvent::Type::keyDown : InputEvent::Type::keyUp;
  } else if (down && platform::padIsBack(*button)) {
    e.type = InputEvent::Type::back;
  } else {
    // Reached by the release of a back button, and by a button that is neither a key nor back. The
    // line is accepted but adds no event.
    none = true;
  }
  return "";
}

// One non-empty line without its comment; returns an error message or "". `none` is set when
// the line is sound but means nothing to the game.
std::string parseLine(const std::vector<std::string>& w, std::uint64_t& frame, InputEvent& e,
                      bool& none) {
  // Needs at least one word in `w`; parseInputScript skips empty lines before calling.
  if (!toCount(w[0], frame)) return "the frame " + quoteWord(w[0]) + " is not a whole number";
  if (w.size() < 2) return "missing event after the frame";
  if (w[1] == "key") {
    if (w.size() != 4) return "expected: F key left|right|up|space down|up";
    if (!toKey(w[2], e.key)) return "unknown key " + quoteWord(w[2]);
    if (w[3] == "down")
      e.type = InputEvent::Type::keyDown;
    else if (w[3] == "up")
      e.type = InputEvent::Type::keyUp;
    else
      return "a key goes down or up, not " + quoteWord(w[3]);
    return "";
  }
  if (w[1] == "focus") {
    if (w.size() != 3 || (w[2] != "out" && w[2] != "in")) return "expected: F focus out|in";
    e.type = w[2] == "out" ? InputEvent::Type::focusOut : InputEvent::Type::focusIn;
    return "";
  }
  if (w[1] == "pad") return parsePad(w, e, none);
  if (w[1] == "back") {
    if (w.size() != 2) return "expected: F back";
    e.type = InputEvent::Type::back;
    return "";
  }
  if (w[1] == "release") {
    if (w.size() != 3 || w[2] != "all") return "expected: F release all";
    e.type = InputEvent::Type::releaseAll;
    return "";
  }
  // `at` is the index of down, move or up. A touch line has it at 2 and five words in all; a
  // finger line has its number first, so it is at 3 with six words.
  std::size_t at = 2;
  if (w[1] == "touch") {
    // Number 0 belongs to the primary touch, which is why a finger line must start from 1.
    e.finger = 0;
    e.primary = true;
  } else if (w[1] == "finger") {
    std::uint64_t n = 0;
    // The size test has to come before w[2] is read, and the upper bound makes the cast to int
    // below exact.
    if (w.size() < 3 || !toCount(w[2], n) || n < 1 || n > 1000) {
      return "a finger number is a whole number from 1";
    }
    e.finger = static_cast<int>(n);
    e.primary = false;
    at = 3;
  } else {
    return "unknown event " + quoteWord(w[1]) +
           " (key, touch, finger, focus, back, release or pad)";
  }
  if (w.size() != at + 3) return "expected: down|move|up X Y";
  if (!toTouchType(w[at], e.type)) return "a touch goes down, move or up, not " + quoteWord(w[at]);
  if (!toNumber(w[at + 1], e.x) || !toNumber(w[at + 2], e.y)) return "X and Y must be numbers";
  return "";
}

}  // namespace

std::variant<InputScript, std::string> parseInputScript(std::istream& in) {
  InputScript script;
  std::string line;
  // Blank and comment lines are counted too, so the number in a message matches what a text editor
  // shows.
  for (int number = 1; std::getline(in, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splitting on white space also drops the carriage return of a file with Windows line ends.
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    std::uint64_t frame = 0;
    InputEvent e;
    bool none = false;
    const std::string error = parseLine(w, frame, e, none);
    if (!error.empty()) return "line " + std::to_string(number) + ": " + error;
    // Frames may stand in any order in the file, as the map sorts them. A line that means nothing
    // must not reach script[frame], which would create an empty entry for that frame.
    if (!none) script[frame].push_back(e);
  }
  return script;
}

std::variant<InputScript, std::string> loadInputScript(const std::filesystem::path& file) {
  const std::string name = "the input file '" + file.string() + "'";
  std::error_code ec;
  // Asked first because on some systems a folder opens like a file and fails only when read. With
  // `ec` a failed query does not throw; it counts as no folder and the open below decides.
  if (std::filesystem::is_directory(file, ec)) return name + " is a folder";
  std::ifstream in(file);
  if (!in) return "cannot read " + name;
  auto parsed = parseInputScript(in);
  // A read that fails part way (EIO, EISDIR) sets the bad bit; what came before is not the
  // whole script.
  if (in.bad()) return "reading " + name + " failed";
  // Looked at only after the bad bit, since a line cut short by a failed read could otherwise be
  // blamed on the script's author.
  if (auto* error = std::get_if<std::string>(&parsed)) return file.string() + ": " + *error;
  return parsed;
}

// Pad lines do not come back as pad lines: parsePad has already made them key, back or focus
// events, and they are written as such. X and Y must be finite for the line to be read again.
std::string formatInputEvent(std::uint64_t frame, const InputEvent& e) {
  // Indexed by the key's enum value, so the order here must be that of platform::Key.
  static constexpr const char* kKeys[] = {"left", "right", "up", "space"};
  const auto number = [](double v) {
    char buf[32];
    // to_chars without a precision writes the shortest text that reads back as exactly the same
    // double.
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? p : buf);
  };
  std::string line = std::to_string(frame) + " ";
  switch (e.type) {
    case InputEvent::Type::keyDown:
    case InputEvent::Type::keyUp:
      return line + "key " + kKeys[static_cast<int>(e.key)] +
             (e.type == InputEvent::Type::keyDown ? " down" : " up");
    case InputEvent::Type::fingerDown:
    case InputEvent::Type::fingerMove:
    case InputEvent::Type::fingerUp: {
      line += e.primary ? "touch " : "finger " + std::to_string(e.finger) + " ";
      const char* what = e.type == InputEvent::Type::fingerDown   ? "down"
                         : e.type == InputEvent::Type::fingerMove ? "move"
                                                                  : "up";
      return line + what + " " + number(e.x) + " " + number(e.y);
    }
    case InputEvent::Type::releaseAll:
      return line + "release all";
    case InputEvent::Type::focusOut:
      return line + "focus out";
    case InputEvent::Type::focusIn:
      return line + "focus in";
    case InputEvent::Type::back:
      return line + "back";
  }
  return line + "back";
}

std::string quoteWord(std::string_view word) {
  constexpr std::size_t kShown = 40;
  std::string out = "'";
  for (const char c : word.substr(0, kShown)) {
    // Plain char may be signed; without the cast a byte of 0x80 or more would be negative and
    // print as more than two hex digits.
    const auto byte = static_cast<unsigned char>(c);
    // Escaping the quote and the backslash keeps the end of the word clear and tells a real
    // backslash from an escape such as \x09 for a tab.
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
  out += '\'';
  if (word.size() > kShown) out += "... (" + std::to_string(word.size()) + " bytes)";
  return out;
}

}  // namespace hop::app
