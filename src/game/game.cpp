#include "game/game.hpp"

#include <memory>

namespace hop::game {

void installGame(engine::Runtime& runtime) {
  engine::World& world = runtime.world();
  auto gs = std::make_shared<GameState>();
  GameState* raw = gs.get();
  world.setContext(std::move(gs));
  world.setGlobalsDescriber([raw](engine::Fields& f) { raw->describe(f); });
}

GameState& state(engine::World& world) { return world.context<GameState>(); }

void computeScreen(engine::World& world) {
  const engine::VirtualScreen v = engine::computeVirtualScreen(world.displayW(), world.displayH());
  state(world).setScreen(v);
  world.setVirtualScreen(v);
}

}  // namespace hop::game
