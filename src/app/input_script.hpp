#pragma once
// The headless runner's input file: one event a line,
//   F key left|right|up|space down|up
//   F touch down|move|up X Y        (the primary touch; also a finger for the touch zones)
//   F finger N down|move|up X Y     (further fingers, N >= 1: zones only)
// F is the global frame whose input phase receives the event; X, Y are overlay units.
// '#' starts a comment; lines for one frame apply in file order.
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/input.hpp"

namespace hop::app {

using InputScript = std::map<std::uint64_t, std::vector<platform::InputEvent>>;

// The whole script, or "line N: what is wrong".
std::variant<InputScript, std::string> parseInputScript(std::istream& in);

}  // namespace hop::app
