#include "game/player/coin.hpp"

#include "engine/tolerance.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

Coin::Coin() : Pickup(kLook) {}

// Level with him counts as right of him.
bool Coin::fliesLeft(const Spartan* p) const {
  return p != nullptr && engine::below(x, p->x);
}

// A coin stops where it is caught.
void Coin::reward(Spartan&) {
  state(world()).coinBank += 1;
  speed = 0;
}

}  // namespace hop::game
