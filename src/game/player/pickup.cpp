/*
 * Carries a pickup from its scatter through flight, landing and blinking to its removal. Timers
 * that re-arm themselves drive the arc, the wait for landing, the blink and the burst, while
 * contacts stop the flight or start the burst. The steps share speed: zero tells the landing spin
 * that the flight is over. Subclasses choose the side it flies to and the reward.
 */
#include "game/player/pickup.hpp"

#include <algorithm>

#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/core/grounds.hpp"
#include "game/core/map_ends.hpp"
#include "game/core/named_fields.hpp"
#include "game/effects/effects.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr int kCollectDelay = 30;
constexpr int kExpiryStart = 900;
constexpr int kExpireAfterBlinkStart = 300;
constexpr double kBlinkStep = 0.2;
// The rise runs past full opacity to 1.2, so each way takes five steps of 0.2 and one turning
// frame, which makes the twelve-frame cycle.
constexpr double kBlinkLow = 0.2, kBlinkHigh = 1.2;
constexpr double kArcGain = 0.05;
constexpr double kLyingAnimSpeed = 0.5;
constexpr double kBurstAnimSpeed = 0.5;
constexpr double kMapEndSlack = 10;
constexpr double kMapEndDropSpeed = 3;

bool isLandingKind(engine::KindId k) {
  return k == engine::kindOf<Floor>() || k == engine::kindOf<GrassFloor>() ||
         k == engine::kindOf<FloorPiece>() || k == engine::kindOf<RaisedBlock>() ||
         k == engine::kindOf<NarrowBlock>();
}

}  // namespace

Pickup::Pickup(const PickupLook& look) : look_(look) {
  static constexpr std::array<std::string_view, 8> kTimerNames{
      "collectDelay", "arcStep", "landSpin", "expiryStart",
      "blinkOut",     "blinkIn", "expire",   "burstEnd"};
  declareTimers(kTimerNames);
}

void Pickup::onCreate() {
  depth = depth::kPickups;
  arm(Timer::collectDelay, kCollectDelay);
  engine::Random& r = world().random();
  y += r.uniform(-20, look_.scatterDown);
  x += r.uniform(-10, 10);
  // Both ranges point upward, since 90 is straight up: 115 to 135 leans left, 45 to 75 leans
  // right.
  direction = fliesLeft(spartan(world())) ? r.uniform(115, 135) : r.uniform(45, 75);
  speed = r.uniform(4, 5.5);
  arm(Timer::arcStep, 1);
  arm(Timer::landSpin, 1);
  setSprite(look_.sprite, world().cosmeticRandom().uniform(1, 9));
  arm(Timer::expiryStart, kExpiryStart);
}

void Pickup::onTimer(int timer) {
  switch (static_cast<Timer>(timer)) {
    case Timer::collectDelay:
      v_.canCollect = 1;
      break;
    case Timer::arcStep:
      stepArc();
      break;
    case Timer::landSpin:
      stepLandSpin();
      break;
    case Timer::expiryStart:
      arm(Timer::blinkOut, 1);
      // Left alone, a pickup lasts 900 + 300 = 1200 frames, blinking for the last 300.
      arm(Timer::expire, kExpireAfterBlinkStart);
      break;
    case Timer::blinkOut:
      stepBlinkOut();
      break;
    case Timer::blinkIn:
      stepBlinkIn();
      break;
    case Timer::expire:
      remove();
      break;
    case Timer::burstEnd:
      stepBurstEnd();
      break;
  }
}

// Bends the flight towards straight down (270, or -90 going right) and speeds it up.
void Pickup::stepArc() {
  // Leftward flight turns by 3.5 up to 180 and by 2 after it: from 120, 18 steps give 183 and 44
  // more reach 270, where min stops the overshoot. At 270 no branch applies, but the speed still
  // grows.
  if (engine::above(direction, 90) && engine::below(direction, 270)) {
    direction = std::min(270.0, direction + (engine::above(direction, 180) ? 2 : 3.5));
  } else if (engine::atMost(direction, 90) && engine::above(direction, -90)) {
    direction = std::max(-90.0, direction - 3.5);
  } else if (engine::above(direction, 270) && engine::atMost(direction, 360)) {
    direction = std::max(270.0, direction - 2);
  }
  speed += kArcGain;
  arm(Timer::arcStep, 1);
}

void Pickup::stepLandSpin() {
  // A coin caught in flight also ends the wait here, as its reward zeroes the speed; the burst
  // animates at the same 0.5, so nothing visible changes.
  if (engine::near(speed, 0)) {
    animSpeed = kLyingAnimSpeed;
    return;
  }
  arm(Timer::landSpin, 1);
}

// Opaque down to 0.2 and back, a cycle every 12 frames.
void Pickup::stepBlinkOut() {
  if (engine::above(alpha, kBlinkLow)) {
    alpha -= kBlinkStep;
    arm(Timer::blinkOut, 1);
  } else {
    arm(Timer::blinkIn, 1);
  }
}

void Pickup::stepBlinkIn() {
  if (engine::below(alpha, kBlinkHigh)) {
    alpha += kBlinkStep;
    arm(Timer::blinkIn, 1);
  } else {
    arm(Timer::blinkOut, 1);
  }
}

void Pickup::stepBurstEnd() {
  if (engine::atLeast(frame, look_.burstEndFrame)) {
    remove();
    return;
  }
  arm(Timer::burstEnd, 1);
}

void Pickup::update() {
  holdInsideMapEnds();
}

// Past an end it drops straight down there: beyond the left end, inside the right one.
void Pickup::holdInsideMapEnds() {
  const FieldBounds b = fieldBounds(world());
  if (!b.found) return;
  if (engine::below(x, b.left - kMapEndSlack)) {
    dropAt(b.left);
  } else if (engine::above(x, b.right + kMapEndSlack)) {
    dropAt(b.right);
  }
}

void Pickup::dropAt(double atX) {
  disarm(Timer::arcStep);
  direction = 270;
  speed = kMapEndDropSpeed;
  // Lands at most 10 left of the end, within the slack, so the next update does not drop it again:
  // for an end at 0, x falls between -10 and 0.
  x = atX - world().random().uniform(0, kMapEndSlack);
}

void Pickup::onContact(engine::Entity& other) {
  if (isLandingKind(other.kind())) {
    // Only a moving pickup shows the effect, so further contacts while it lies there do not repeat
    // it.
    if (!engine::near(speed, 0)) showLanding(*this, look_.sparkle);
    speed = 0;
    // A running arc would add 0.05 to the speed and set the pickup moving again.
    disarm(Timer::arcStep);
    return;
  }
  if (other.kind() != engine::kindOf<Spartan>() || v_.canCollect != 1) return;
  auto& p = static_cast<Spartan&>(other);
  engine::Rect mine;
  // The contact alone is not enough: the pickup's box must also touch the Spartan's bodyBox.
  if (!world().boxOf(*this, mine) || !engine::World::touching(mine, p.bodyBox())) return;
  pickUp(p);
}

// The arc, if still running, goes on: a pickup caught in flight drifts on while it bursts.
void Pickup::pickUp(Spartan& p) {
  // Contacts during the burst then fail the canCollect test in onContact, so the reward is given
  // once.
  v_.canCollect = 0;
  reward(p);
  setSprite(look_.burstSprite, 0);
  animSpeed = kBurstAnimSpeed;
  arm(Timer::burstEnd, 1);
  world().sound().play(look_.sound);
}

void Pickup::describe(engine::Fields& f) const {
  listFields(f, v_);
  f.add("direction", direction);
  f.add("speed", speed);
}

}  // namespace hop::game
