#include "game/player/camera.hpp"

#include "engine/tolerance.hpp"
#include "game/game.hpp"

namespace hop::game {

namespace {

constexpr double kDropShare = 0.25;  // closing in downward
constexpr double kRiseShare = 0.05;  // closing in upward
constexpr double kFallCatch = 60;    // how far below before it takes his fall speed

}  // namespace

// Starts at rest on him, so the first picture already shows him where he will stand.
void Camera::onCreate() {
  distY_ = state(world()).screen_height - 100;
  const engine::Entity* p = world().get(follow_);
  if (p != nullptr) x = p->x + (p->facingLeft ? -distX_ : distX_);
  placeView();
}

void Camera::update() {
  const engine::Entity* p = world().get(follow_);
  if (p == nullptr || !p->active()) return;
  moveTowards(p->x + (p->facingLeft ? -distX_ : distX_));
  if (engine::below(y, p->y)) {
    velocity_ = kDropShare * (p->y - y);
  } else if (engine::above(y, p->y)) {
    velocity_ = -kRiseShare * (y - p->y);
  }
  const double fall = -p->vspeed;
  if (engine::above(p->y - y, kFallCatch) && engine::above(fall, velocity_)) velocity_ = fall;
  placeView();
  y += velocity_;
}

void Camera::moveTowards(double targetX) {
  if (engine::below(x + moveSpeedX_, targetX)) {
    x += moveSpeedX_;
  } else if (engine::above(x - moveSpeedX_, targetX)) {
    x -= moveSpeedX_;
  } else {
    x = targetX;
  }
}

void Camera::placeView() {
  engine::View& v = world().view();
  v.x = x - 0.5 * state(world()).screen_width;
  v.y = y - distY_;
}

void Camera::describe(engine::Fields& f) const {
  f.add("distX", distX_);
  f.add("moveSpeedX", moveSpeedX_);
  f.add("distY", distY_);
  f.add("velocity", velocity_);
}

}  // namespace hop::game
