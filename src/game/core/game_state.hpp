#pragma once
// The game-wide variables: one record for the whole process, shared by every entity.
#include "engine/fields.hpp"
#include "engine/screen.hpp"

namespace hop::game {

struct GameState {
  // The virtual screen, computed at start-up, at every menu entry and at run start.
  double screenSize = 600;
  double screenW = 0, screenH = 0;
  double aspectRatio = 0;
  double screen_width = 600;
  double screen_height = 337.5;

  void setScreen(const engine::VirtualScreen& v);
  void describe(engine::Fields& f) const;
};

}  // namespace hop::game
