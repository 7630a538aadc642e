/*
 * Gives the world its shared game state, the callbacks for the globals dump and the picture shake,
 * and registers the scene builders. The state accessors read that same context back, so
 * installGame must run before them.
 */
#include "game/game.hpp"

#include <memory>
#include <string>

#include "game/core/map_scene.hpp"
#include "game/core/map_table.hpp"
#include "game/core/scene_sprites.hpp"
#include "game/frontend/menu_controller.hpp"
#include "game/frontend/startup.hpp"

namespace hop::game {

void installGame(engine::Runtime& runtime) {
  engine::World& world = runtime.world();
  auto gs = std::make_shared<GameState>();
  // Taken before gs is moved away; the callbacks use it for as long as the world holds the
  // context.
  GameState* raw = gs.get();
  world.setContext(std::move(gs));
  world.setGlobalsDescriber([raw, &world](engine::Fields& f) {
    raw->describe(f);
    // The music emitter s_emit: the track it plays and its gain.
    f.addText("s_emit", world.sound().music());
    f.add("s_emitGain", world.sound().musicGain());
  });
  world.setPictureShift([raw, &world] { return raw->effects.shakeAt(world.frame()); });
  for (int m = 0; m < kMapCount; ++m) {
    // The builder captures m by value, since it can run after the loop has ended; m = 2 gives
    // "map:2".
    runtime.addScene(
        "map:" + std::to_string(m), [m](engine::World& w) { buildMapScene(w, m); },
        mapSceneSprites);
  }
  runtime.addScene("startup", buildStartupScene);
  runtime.addScene("menu", buildMenuScene, menuSceneSprites);
}

GameState& state(engine::World& world) {
  return world.context<GameState>();
}
const GameState& state(const engine::World& world) {
  return world.context<GameState>();
}

void computeScreen(engine::World& world) {
  const engine::VirtualScreen v = engine::computeVirtualScreen(world.displayW(), world.displayH());
  state(world).setScreen(v);
  world.setVirtualScreen(v);
}

}  // namespace hop::game
