/*
 * Turns a drawn bow toward the Spartan, looses the arrow and then hands control back to its
 * archer. onCreate picks the right or left pair of timers once; the turning timer re-arms itself
 * each frame until release creates the arrow and stops it. releaseWatch then waits for the release
 * animation, and finish arms the archer's shotEnd and shotCheck. At each update the aim needs its
 * archer, found by id, to exist and still show the aiming body, or it removes itself.
 */
#include "game/enemies/arrow_aim.hpp"

#include <cmath>
#include <numbers>

#include "engine/exact_math.hpp"
#include "engine/tolerance.hpp"
#include "engine/world.hpp"
#include "game/core/depths.hpp"
#include "game/core/named_fields.hpp"
#include "game/enemies/archer.hpp"
#include "game/enemies/arrow.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr std::array<std::string_view, 6> kTimerNames{"aimRight",    "aimLeft",      "releaseRight",
                                                      "releaseLeft", "releaseWatch", "aimFinish"};
constexpr double kReleaseDoneFrame = 4;
constexpr int kHoldAfterRelease = 30;
constexpr int kNextShot = 120;

}  // namespace

ArrowAim::ArrowAim(engine::EntityId archer) {
  declareTimers(kTimerNames);
  v_.near = archer;
}

void ArrowAim::onCreate() {
  depth = depth::kShots;
  rotation = 0;
  const Archer* a = world().get<Archer>(v_.near);
  // With no archer it gets neither sprite nor timers, and its first update removes it.
  if (a == nullptr) return;
  setSprite(ArrowAim::kSprites[0], 0);
  facingLeft = a->decidedLeft();
  if (facingLeft) {
    arm(Timer::aimLeft, 1);
    arm(Timer::releaseLeft, kAimFrames);
  } else {
    arm(Timer::aimRight, 1);
    arm(Timer::releaseRight, kAimFrames);
  }
}

void ArrowAim::onTimer(int timer) {
  switch (static_cast<Timer>(timer)) {
    case Timer::aimRight:
      turnRight();
      break;
    case Timer::aimLeft:
      turnLeft();
      break;
    case Timer::releaseRight:
      release(false);
      break;
    case Timer::releaseLeft:
      release(true);
      break;
    case Timer::releaseWatch:
      watchRelease();
      break;
    case Timer::aimFinish:
      finish();
      break;
  }
}

// It rides its archer while the archer holds the bow up.
void ArrowAim::update() {
  const Archer* a = world().get<Archer>(v_.near);
  // A flinch changes the archer's sprite and so ends the aim here, before finish; flinch has then
  // armed the next shotCheck itself.
  if (a == nullptr || !a->aiming()) {
    remove();
    return;
  }
  x = a->x;
  y = a->y - kAbove;
}

double ArrowAim::pointing() const {
  return facingLeft ? rotation + 180 : rotation;
}

double ArrowAim::toTarget() const {
  const Spartan* p = spartan(world());
  // With no target it answers its own angle, so neither turn moves it.
  if (p == nullptr) return pointing();
  const double dx = p->x - x, dy = y - (p->y - kTargetAbove);  // up is positive
  double deg = engine::exact::atan2(dy, dx) * 180 / std::numbers::pi;
  // Brings atan2's -180 to 180 into 0 to 360: -170 becomes 190, which keeps the left half in one
  // piece from 90 to 270.
  if (deg < 0) deg += 360;
  return deg;
}

// Toward him only while he is on its right.
void ArrowAim::turnRight() {
  double p = toTarget();
  // Makes the right half run through 0 without a break: 350 becomes -10, just below level.
  if (engine::atLeast(p, 270)) p -= 360;
  if (engine::above(p, -90) && engine::below(p, 90)) {
    if (engine::below(rotation, p)) {
      rotation += kTurnStep;
    } else if (engine::above(rotation, p)) {
      rotation -= kTurnStep;
    }
  }
  arm(Timer::aimRight, 1);
}

// Drawn mirrored, it points along its angle plus 180.
void ArrowAim::turnLeft() {
  const double p = toTarget();
  if (engine::above(p, 90) && engine::below(p, 270)) {
    if (engine::below(rotation + 180, p)) {
      rotation += kTurnStep;
    } else if (engine::above(rotation + 180, p)) {
      rotation -= kTurnStep;
    }
  }
  arm(Timer::aimLeft, 1);
}

void ArrowAim::release(bool left) {
  if (left) {
    // The same heading as pointing(), a full turn less: a rotation of 10 points to 190 and is sent
    // as -170.
    world().create<ArrowL>(x, y, v_.near, rotation - 180);
    disarm(Timer::aimLeft);
  } else {
    world().create<Arrow>(x, y, v_.near, rotation);
    disarm(Timer::aimRight);
  }
  world().sound().play("snd_arrowShoot");
  setSprite(ArrowAim::kSprites[1], 0);
  if (const Archer* a = world().get<Archer>(v_.near)) facingLeft = a->decidedLeft();
  arm(Timer::releaseWatch, 1);
}

void ArrowAim::watchRelease() {
  if (!engine::atLeast(frame, kReleaseDoneFrame)) {
    arm(Timer::releaseWatch, 1);
    return;
  }
  // Freezes the picture on the frame reached while the 30 frames run out.
  animSpeed = 0;
  arm(Timer::aimFinish, kHoldAfterRelease);
}

void ArrowAim::finish() {
  if (Archer* a = world().get<Archer>(v_.near)) {
    a->arm(Archer::Timer::shotEnd, 1);
    a->arm(Archer::Timer::shotCheck, kNextShot);
  }
  remove();
}

void ArrowAim::describe(engine::Fields& f) const {
  listFields(f, v_);
  f.add("angle", rotation);
}

}  // namespace hop::game
