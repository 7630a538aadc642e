/*
 * Carries out the ring's decisions on a kind's own timers. keepRing measures the Spartan, asks
 * keepDistance for a move and arms or disarms the two walks; every path through it re-arms the
 * check, which keeps the polling going. startRangedAttack takes over from the walking by disarming
 * both walks and setting goAtt.
 */
#pragma once
// The ranged kinds' distance keeping on the enemy template: the wizard and the archer hold the
// Spartan inside a ring (distance_keeping.hpp) and differ only in the ring and their timers.
#include <cmath>
#include <string_view>

#include "engine/tolerance.hpp"
#include "game/enemies/enemy_template.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

// Level with him counts as right of him.
template <engine::TimerEnum T>
void EnemyTemplate::keepRing(const DistanceRing& ring, bool busy, T walkRight, T walkLeft, T check,
                             T slowDown) {
  // One frame under the 16-frame walking check, so a walk can start before the next check arms it
  // again.
  constexpr int kWalkDelay = 15;
  const Spartan* p = spartanNear();
  if (busy || p == nullptr) {
    arm(check, 1);
    return;
  }
  const bool leftOfHim = engine::below(x, p->x);
  // With x 100, him at 400 and facingLeft 0, both sides are true, so it faces him and a walkToward
  // arms walkRight.
  const bool facingHim = (v_.facingLeft == 0) == leftOfHim;
  const DistanceStep step = keepDistance(facingHim, std::abs(x - p->x), ring);
  const T toward = leftOfHim ? walkRight : walkLeft;
  const T away = leftOfHim ? walkLeft : walkRight;
  const auto stopWalking = [&] {
    disarm(walkRight);
    disarm(walkLeft);
    arm(slowDown, 1);
  };
  switch (step.move) {
    case DistanceMove::walkToward:
      arm(toward, kWalkDelay);
      disarm(away);
      break;
    case DistanceMove::backOff:
      arm(away, kWalkDelay);
      disarm(toward);
      break;
    case DistanceMove::turnToFace:
      // Decided before the hold pose is shown, since showAsDecided draws by this facing.
      decideFacing(!leftOfHim);
      showAsDecided(look().hold);
      stopWalking();
      break;
    case DistanceMove::stop:
      stopWalking();
      break;
    case DistanceMove::carryOn:
      break;
  }
  arm(check, step.nextCheck);
}

inline bool EnemyTemplate::spartanBetween(double nearest, double farthest) const {
  const Spartan* p = spartanNear();
  if (p == nullptr) return false;
  const double d = std::abs(x - p->x);
  return engine::above(d, nearest) && engine::below(d, farthest);
}

template <engine::TimerEnum T>
void EnemyTemplate::startRangedAttack(std::string_view sound, T slowDown, T walkRight, T walkLeft) {
  world().sound().play(sound);
  // While this is 1 the default holdsItsPose is true, so a landing leaves the attack pose alone.
  v_.goAtt = 1;
  arm(slowDown, 1);
  if (const Spartan* p = spartanNear()) decideFacing(!engine::below(x, p->x));
  showAsDecided(look().attack);
  frame = 0;
  animSpeed = 1;
  disarm(walkRight);
  disarm(walkLeft);
}

}  // namespace hop::game
