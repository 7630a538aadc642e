#pragma once
// How an enemy reads the Spartan's pose: his current animation compared with the game-wide
// Pose variables the roster published for him.
#include "art/sprites.hpp"
#include "game/core/game_state.hpp"

namespace hop::game {

enum class Pose {
  none,
  hold,
  jump,
  fall,
  run,
  superCharge,
  superSwipe,
  superAirHold,
  superAir,
  attTop,
  attBottom
};

// The pose `shown` stands for, or none when it is none of the ten.
Pose poseOf(const GameState& s, art::SpriteId shown);

// Standing, running, jumping or falling: the poses an enemy's sword can reach him in.
bool openToSword(Pose p);

}  // namespace hop::game
