#include "game/player/heart.hpp"

#include "game/player/spartan.hpp"

namespace hop::game {

Heart::Heart() : Pickup(kLook) {}

bool Heart::fliesLeft(const Spartan* p) const {
  return p != nullptr && p->facingLeft;
}

// A heart keeps its motion while it bursts; at full health it is used up for nothing.
void Heart::reward(Spartan& p) {
  p.heal(kHealing);
}

}  // namespace hop::game
