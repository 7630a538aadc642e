#pragma once
// What a gamepad means to the game, shared by every front end and the input script: the stick
// or the pad's arrows run, A (and the pad's up) jumps, X attacks (held for the super), Start
// and B are the back key (the pause icon while running, Resume on the pause menu's first page,
// back or No on the others). Pulling a pad out mid-run pauses the game like a lost focus.
#include <array>
#include <optional>
#include <string_view>

#include "platform/input.hpp"

namespace hop::platform {

enum class PadButton { left, right, up, down, a, b, x, y, start };
inline constexpr int kPadButtonCount = 9;

// The game key a button holds, if any.
std::optional<Key> padKey(PadButton b);
// Whether pressing the button is the back key.
bool padIsBack(PadButton b);
// "left", "right", "up", "down", "a", "b", "x", "y", "start".
std::optional<PadButton> padButtonNamed(std::string_view name);

// A pad as a front end that polls (the browser) reads it each frame.
struct PadSample {
  bool connected = false;
  std::array<bool, kPadButtonCount> buttons{};  // by PadButton
  double stickX = 0;                            // -1 full left to 1 full right
};

// How far the stick must lean (of 1) before it holds a direction, and how far back it must
// come before it lets go, so a stick resting near the edge does not chatter.
inline constexpr double kStickHold = 0.5, kStickLetGo = 0.35;

}  // namespace hop::platform
