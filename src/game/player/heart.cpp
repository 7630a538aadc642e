#include "game/player/heart.hpp"

#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr PickupLook kHeartLook{"spr_heart", "spr_healthCoinExplode", "snd_health", 10, 8};

}  // namespace

Heart::Heart() : Pickup(kHeartLook) {}

bool Heart::fliesLeft(const Spartan* p) const {
  return p != nullptr && p->facingLeft;
}

// A heart keeps its motion while it bursts; at full health it is used up for nothing.
void Heart::reward(Spartan& p) {
  p.heal(kHealing);
}

}  // namespace hop::game
