#include "game/player/camera.hpp"

#include "engine/tolerance.hpp"
#include "game/core/named_fields.hpp"
#include "game/game.hpp"

namespace hop::game {

namespace {

constexpr double kDropShare = 0.25;  // closing in downward
constexpr double kRiseShare = 0.05;  // closing in upward
constexpr double kFallCatch = 60;    // how far below before it takes his fall speed

}  // namespace

// Starts at rest on him, so the first picture already shows him where he will stand.
void Camera::onCreate() {
  v_.distY = state(world()).screen_height - 100;
  const engine::Entity* p = world().get(follow_);
  if (p != nullptr) x = p->x + (p->facingLeft ? -v_.distX : v_.distX);
  placeView();
}

void Camera::update() {
  const engine::Entity* p = world().get(follow_);
  if (p == nullptr || !p->active()) return;
  moveTowards(p->x + (p->facingLeft ? -v_.distX : v_.distX));
  if (engine::below(y, p->y)) {
    v_.velocity = kDropShare * (p->y - y);
  } else if (engine::above(y, p->y)) {
    v_.velocity = -kRiseShare * (y - p->y);
  }
  const double fall = -p->vspeed;
  if (engine::above(p->y - y, kFallCatch) && engine::above(fall, v_.velocity)) v_.velocity = fall;
  placeView();
  y += v_.velocity;
}

void Camera::moveTowards(double targetX) {
  if (engine::below(x + v_.moveSpeedX, targetX)) {
    x += v_.moveSpeedX;
  } else if (engine::above(x - v_.moveSpeedX, targetX)) {
    x -= v_.moveSpeedX;
  } else {
    x = targetX;
  }
}

void Camera::placeView() {
  engine::View& v = world().view();
  v.x = x - 0.5 * state(world()).screen_width;
  v.y = y - v_.distY;
}

void Camera::describe(engine::Fields& f) const {
  listFields(f, v_);
}

}  // namespace hop::game
