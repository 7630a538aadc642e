#pragma once
// The headless runner's input file: one event a line,
//   F key left|right|up|space down|up
//   F touch down|move|up X Y        (the primary touch; also a finger for the touch zones)
//   F finger N down|move|up X Y     (further fingers, N >= 1: zones only)
// F is the global frame whose input phase receives the event; X, Y are overlay units.
//   F focus out|in, F back, F release all, F pad BUTTON down|up, F pad removed
// '#' starts a comment; lines for one frame apply in file order.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input.hpp"

namespace hop::app {

using InputScript = std::map<std::uint64_t, std::vector<platform::InputEvent>>;

// The whole script, or "line N: what is wrong" (a bad word is quoted short and escaped).
std::variant<InputScript, std::string> parseInputScript(std::istream& in);

// The script in a file, or what is wrong with it; a folder or a file that cannot be read
// is an error, never an empty script.
std::variant<InputScript, std::string> loadInputScript(const std::filesystem::path& file);

// One event as the line that reads back as it. A finger that is not the primary touch keeps
// its number, so it must be 1 or more.
std::string formatInputEvent(std::uint64_t frame, const platform::InputEvent& e);

// `word` in quotes for a message: at most its first 40 bytes, anything but printable ASCII
// escaped, and its length when cut.
std::string quoteWord(std::string_view word);

}  // namespace hop::app
