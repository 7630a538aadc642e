/*
 * Keeps a control's place in two forms: overlay coordinates, used by hit tests and drawing, and a
 * world position derived from them. Presses and back go through the screen stack in the game
 * state, keyed by frame number, so that widgets share one claim per frame.
 */
#include "game/ui/widget.hpp"

#include "engine/world.hpp"
#include "game/core/depths.hpp"
#include "game/game.hpp"

namespace hop::game::ui {

Widget::Widget(std::string_view screen) : screen_(screen) {
  depth = depth::kScreen;
}

void Widget::placeFromCentre(double dx, double dy) {
  const GameState& s = state(world());
  placeOnScreen(s.screen_width * 0.5 + dx, s.screen_height * 0.5 + dy);
}

void Widget::placeOnScreen(double px, double py) {
  sx_ = px;
  sy_ = py;
  // Taken from the view at this moment; a later move of the view does not update it.
  x = world().view().x + px;
  y = world().view().y + py;
}

bool Widget::within(const engine::Touch& t, double distance) const {
  return within(t, distance, sx_, sy_);
}

bool Widget::within(const engine::Touch& t, double distance, double px, double py) const {
  if (sprite == art::kNoSprite) return false;
  const art::Box& b = art::SpriteCatalog::instance().info(sprite).box;
  return t.overlayX >= px + b.left - distance && t.overlayX <= px + b.right + distance &&
         t.overlayY >= py + b.top - distance && t.overlayY <= py + b.bottom + distance;
}

bool Widget::takePress(bool hit) {
  ScreenStack& stack = state(world()).screens;
  // A miss returns before claiming anything, leaving the press for another widget.
  if (!hit || !stack.pressFree(screen_, world().frame())) return false;
  stack.takePress(world().frame());
  return true;
}

bool Widget::takeBack() {
  return state(world()).screens.takeBack(screen_, world().frame());
}

void Widget::drawSprite(engine::Draw& d, double opacity, double dx) const {
  // Written as a negation so that a NaN opacity is refused too.
  if (sprite == art::kNoSprite || !(opacity > 0)) return;
  d.sprite(sprite, frame, sx_ + dx, sy_, opacity);
}

}  // namespace hop::game::ui
