#pragma once
// The base of every on-screen control: a place given from the screen centre (or a corner),
// the screen it belongs to, hit tests against its sprite's box, and drawing in the overlay.
// The entity itself sits in the world at the view's position plus its place, so it covers
// the spot wherever the view stands; it draws only in the overlay.
#include <string_view>

#include "engine/draw.hpp"
#include "engine/entity.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game::ui {

class Widget : public engine::Entity {
 public:
  explicit Widget(std::string_view screen);
  void draw(engine::Draw&) override {}

  // Where it stands on the virtual screen (overlay units, origin top left).
  double screenX() const { return sx_; }
  double screenY() const { return sy_; }

 protected:
  // Places it `dx`, `dy` from the screen centre (y downward).
  void placeFromCentre(double dx, double dy);
  // Places it at a point of the virtual screen.
  void placeOnScreen(double px, double py);
  // The touch lies within `distance` of the box of `sprite` shown at its place.
  bool within(const engine::Touch& t, double distance) const;
  bool within(const engine::Touch& t, double distance, double px, double py) const;
  // Takes this frame's press when its screen is on top, nobody took the press yet and `hit`.
  bool takePress(bool hit);
  // Takes this frame's back when its screen is on top and nobody took it yet.
  bool takeBack();
  // Its sprite at its place (`dx` to the right of it) at `opacity`.
  void drawSprite(engine::Draw& d, double opacity, double dx = 0) const;
  std::string_view screen() const { return screen_; }

 private:
  std::string_view screen_;
  double sx_ = 0, sy_ = 0;
};

// Removes every entity of kind K, frozen or not.
template <engine::HasKind K>
void removeAll(engine::World& world);

// The first entity of kind K, frozen or not; nullptr when there is none.
template <engine::HasKind K>
K* findAny(const engine::World& world);

}  // namespace hop::game::ui

#include "engine/world.hpp"

namespace hop::game::ui {

template <engine::HasKind K>
void removeAll(engine::World& world) {
  for (const auto& e : world.entities()) {
    if (!e->removed() && e->kind() == engine::kindOf<K>()) world.remove(*e);
  }
}

template <engine::HasKind K>
K* findAny(const engine::World& world) {
  for (const auto& e : world.entities()) {
    if (!e->removed() && e->kind() == engine::kindOf<K>()) return static_cast<K*>(e.get());
  }
  return nullptr;
}

}  // namespace hop::game::ui
