/*
 * Builds a runtime with the game installed first and the test scene added after it, and answers a
 * scene name with itself or an empty string.
 */
#include "app/scenes.hpp"

#include "app/test_scene.hpp"
#include "game/game.hpp"

namespace hop::app {

std::unique_ptr<engine::Runtime> makeRuntime(engine::Services services, std::uint64_t seed) {
  auto runtime = std::make_unique<engine::Runtime>(services, seed);
  game::installGame(*runtime);
  addTestScene(*runtime);
  return runtime;
}

std::string resolveScene(const engine::Runtime& runtime, const std::string& requested) {
  return runtime.hasScene(requested) ? requested : "";
}

}  // namespace hop::app
