#pragma once
// The scenes a front end can start: a runtime with the game and the runner's test scene, the
// names a command line or a page address may ask for, and the scene started for a name.
#include <memory>
#include <string>

#include "engine/runtime.hpp"

namespace hop::app {

// startup, menu, map:0 to map:4 or test; a name may be one before the game builds its scene.
inline bool isSceneName(const std::string& s) {
  if (s == "startup" || s == "menu" || s == "test") return true;
  return s.size() == 5 && s.rfind("map:", 0) == 0 && s[4] >= '0' && s[4] <= '4';
}

std::unique_ptr<engine::Runtime> makeRuntime(engine::Services services, std::uint64_t seed);

// The scene to start for a requested name; empty when the runtime has no such scene.
std::string resolveScene(const engine::Runtime& runtime, const std::string& requested);

}  // namespace hop::app
