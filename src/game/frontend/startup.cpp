/*
 * Building the scene resets the state's screens and creates one entity, whose creation prepares
 * the session and arms the timer that changes to the menu.
 */
#include "game/frontend/startup.hpp"

#include <array>

#include "engine/draw.hpp"
#include "engine/ini_store.hpp"
#include "game/core/depths.hpp"
#include "game/game.hpp"

namespace hop::game {

StartingOfGame::StartingOfGame() {
  static constexpr std::array<std::string_view, 1> kNames{"toMenu"};
  declareTimers(kNames);
  depth = depth::kScreenTop;
}

void StartingOfGame::onCreate() {
  // Must run before the first drawOverlay, which takes the size of its white rectangle from the
  // state.
  computeScreen(world());
  state(world()).coinBank = 0;
  {
    engine::IniAccess ini(world().storage(), "restart.ini");
    ini.write("restart", "goRestart", 0);
  }
  arm(Timer::toMenu, kFrames);
}

void StartingOfGame::onTimer(int) {
  world().changeScene("menu");
}

void StartingOfGame::drawOverlay(engine::Draw& d) {
  const GameState& s = state(world());
  d.rect(0, 0, s.screen_width, s.screen_height, {255, 255, 255}, 1);
}

void buildStartupScene(engine::World& world) {
  state(world).screens.reset();
  world.setBackground({255, 255, 255});
  world.create<StartingOfGame>(0, 0);
}

}  // namespace hop::game
