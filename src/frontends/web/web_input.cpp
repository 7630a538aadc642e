/*
 * Looks up browser key codes in a small table and passes the matches to the input tracker, which
 * queues the events. The return value of key() tells the caller whether the game claims the key.
 */
#include "frontends/web/web_input.hpp"

#include <array>
#include <cstddef>

namespace hop::platform {

namespace {

struct CodeKey {
  std::string_view code;
  Key key;
};

// Codes name the key's place, so the letters stay put on any keyboard layout. A code's index
// here is the physical key it stands for.
constexpr std::array<CodeKey, 9> kCodes{{{"ArrowLeft", Key::left},
                                         {"KeyA", Key::left},
                                         {"ArrowRight", Key::right},
                                         {"KeyD", Key::right},
                                         {"ArrowUp", Key::up},
                                         {"KeyW", Key::up},
                                         {"Space", Key::space},
                                         {"KeyJ", Key::space},
                                         {"KeyK", Key::space}}};

std::optional<std::size_t> codeIndex(std::string_view code) {
  for (std::size_t i = 0; i < kCodes.size(); ++i) {
    if (kCodes[i].code == code) return i;
  }
  return std::nullopt;
}

}  // namespace

void WebInput::setGeometry(double cssW, double cssH, double virtualW, double virtualH) {
  tracker_.setLetterbox(fitLetterbox(cssW, cssH, virtualW, virtualH));
}

std::optional<Key> WebInput::keyFor(std::string_view code) {
  const auto i = codeIndex(code);
  if (!i) return std::nullopt;
  return kCodes[*i].key;
}

bool WebInput::key(std::string_view code, bool down, bool repeat) {
  // Back fires once per press; repeats and the release do nothing but are still claimed from the
  // page.
  if (code == "Escape" || code == "BrowserBack") {
    if (down && !repeat) tracker_.back();
    return true;
  }
  const auto i = codeIndex(code);
  if (!i) return false;
  // The index goes along with the key, so ArrowLeft (0) and KeyA (1) reach the tracker as two
  // separate holds on left.
  tracker_.key(static_cast<int>(*i), kCodes[*i].key, down, repeat);
  return true;
}

}  // namespace hop::platform
