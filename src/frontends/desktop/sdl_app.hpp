#pragma once
// The desktop backend: opens the window, the renderer, the audio device and the save folder,
// then runs the game at a fixed 60 logic steps per second whatever the display's refresh rate,
// until the window is closed.
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime.hpp"

namespace hop::platform {

struct DesktopOptions {
  std::string saveDir;  // empty: SDL's per-user folder for the game
  int width = 1280, height = 720;
  bool fullscreen = false;
  // Told each step's frame and input (--record).
  std::function<void(std::uint64_t frame, const platform::InputFrame&)> onStepInput;
  std::string boardUrl;  // the online board's address, or "" for leaderboard.cfg's
};

using RuntimeFactory = std::function<std::unique_ptr<engine::Runtime>(engine::Services)>;

// Returns the process exit status: 0 after a normal quit, non-zero when no window opens or
// `makeRuntime` gives nothing.
int runDesktop(const DesktopOptions& options, const RuntimeFactory& makeRuntime);

}  // namespace hop::platform
