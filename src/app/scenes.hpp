#pragma once
// Builds a runtime with the game and the runner's test scene, and picks the scene to start.
#include <memory>
#include <string>

#include "engine/runtime.hpp"

namespace hop::app {

std::unique_ptr<engine::Runtime> makeRuntime(engine::Services services, std::uint64_t seed);

// The scene to start for a requested name: the launch scene falls back to the first map
// while the game has no start-up scene. Empty when the name is not a scene.
std::string resolveScene(const engine::Runtime& runtime, const std::string& requested);

}  // namespace hop::app
