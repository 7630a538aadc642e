/*
 * Builds a scene with a single entity that writes "Menu" in white, centred across the screen and
 * placed 30 above its middle.
 */
#include "game/frontend/menu_placeholder.hpp"

#include "engine/draw.hpp"
#include "game/game.hpp"
#include "game/ui/label.hpp"

namespace hop::game {

void MenuPlaceholder::onCreate() {
  computeScreen(world());
}

void MenuPlaceholder::drawOverlay(engine::Draw& d) {
  const GameState& s = state(world());
  ui::drawLabel(d, {art::Font::title, platform::HAlign::center, {255, 255, 255}}, "Menu",
                s.screen_width * 0.5, s.screen_height * 0.5 - 30);
}

void buildMenuPlaceholder(engine::World& world) {
  // Clears the screens left by the previous scene; none is opened here, as no widget needs one.
  state(world).screens.reset();
  world.setBackground({20, 40, 70});
  world.create<MenuPlaceholder>(0, 0);
}

}  // namespace hop::game
