#include "game/core/game_state.hpp"

namespace hop::game {

void GameState::setScreen(const engine::VirtualScreen& v) {
  screenSize = v.screenSize;
  screenW = v.screenW;
  screenH = v.screenH;
  aspectRatio = v.aspectRatio;
  screen_width = v.screen_width;
  screen_height = v.screen_height;
}

void GameState::describe(engine::Fields& f) const {
  f.add("screenSize", screenSize);
  f.add("screenW", screenW);
  f.add("screenH", screenH);
  f.add("aspectRatio", aspectRatio);
  f.add("screen_width", screen_width);
  f.add("screen_height", screen_height);
}

}  // namespace hop::game
