#include "frontends/web/web_pads.hpp"

#include <emscripten/html5.h>

#include <array>
#include <utility>

namespace hop::platform {

namespace {

constexpr int kMaxPads = 4;

// The standard mapping's button numbers.
constexpr std::array<std::pair<PadButton, int>, kPadButtonCount> kStandard{{
    {PadButton::a, 0},
    {PadButton::b, 1},
    {PadButton::x, 2},
    {PadButton::y, 3},
    {PadButton::start, 9},
    {PadButton::up, 12},
    {PadButton::down, 13},
    {PadButton::left, 14},
    {PadButton::right, 15},
}};

PadSample sampleOf(const EmscriptenGamepadEvent& g) {
  PadSample s;
  s.connected = g.connected != 0;
  for (const auto& [button, index] : kStandard) {
    if (index < g.numButtons) s.buttons[static_cast<std::size_t>(button)] = g.digitalButton[index];
  }
  if (g.numAxes > 0) s.stickX = g.axis[0];
  return s;
}

}  // namespace

void pollGamepads(WebInput& input) {
  // Pages without the Gamepad API, or without a pad yet, say so here; the game plays on.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < kMaxPads; ++i) {
    EmscriptenGamepadEvent g{};
    const bool read =
        i < count && emscripten_get_gamepad_status(i, &g) == EMSCRIPTEN_RESULT_SUCCESS;
    input.pad(i, read ? sampleOf(g) : PadSample{});
  }
}

}  // namespace hop::platform
