/*
 * Translates pad buttons into game keys or the back key, and script names into buttons, using
 * fixed tables without state.
 */
#include "platform/gamepad.hpp"

#include <array>
#include <utility>

namespace hop::platform {

std::optional<Key> padKey(PadButton b) {
  switch (b) {
    case PadButton::left:
      return Key::left;
    case PadButton::right:
      return Key::right;
    case PadButton::up:
    case PadButton::a:
      return Key::up;
    case PadButton::x:
      return Key::space;
    // Start and B land here because `padIsBack` answers for them; down and Y have no key.
    default:
      return std::nullopt;
  }
}

bool padIsBack(PadButton b) {
  return b == PadButton::start || b == PadButton::b;
}

std::optional<PadButton> padButtonNamed(std::string_view name) {
  // The size follows `kPadButtonCount`: an extra pair does not compile, while a missing one would
  // leave an empty name that stands for `left`.
  static constexpr std::array<std::pair<std::string_view, PadButton>, kPadButtonCount> kNames{{
      {"left", PadButton::left},
      {"right", PadButton::right},
      {"up", PadButton::up},
      {"down", PadButton::down},
      {"a", PadButton::a},
      {"b", PadButton::b},
      {"x", PadButton::x},
      {"y", PadButton::y},
      {"start", PadButton::start},
  }};
  for (const auto& [n, b] : kNames) {
    if (n == name) return b;
  }
  return std::nullopt;
}

}  // namespace hop::platform
