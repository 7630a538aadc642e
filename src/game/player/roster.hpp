#pragma once
// The eight Spartans: each one's fighting numbers and his animation for each of the ten
// poses, the one-run power-ups that add to them, and where the run reads both.
#include <array>
#include <string_view>

#include "art/sprites.hpp"
#include "game/core/game_state.hpp"
#include "platform/storage.hpp"

namespace hop::game {

inline constexpr int kSpartanCount = 8;

struct SpartanStats {
  double attackDamage1 = 1, attackDamage2 = 5;
  double fastAttTime = 10;  // frames before a new swing may cut into the current one
  double lungeSpeed = 5;    // forward speed of a swing
  double jumpSpeed = 8;
  double xSpeedStart = 4;  // running speed
};

// Bought in the shop; each lasts one run.
struct PowerUps {
  bool agility = false;       // "purchase150"
  bool attackSpeed = false;   // "purchase200"
  bool attackDamage = false;  // "purchase250"
};

// One Spartan's animation for each pose.
struct PoseSet {
  art::SpriteId hold = art::kNoSprite, jump = art::kNoSprite, fall = art::kNoSprite,
                run = art::kNoSprite, superCharge = art::kNoSprite, superSwipe = art::kNoSprite,
                superAirHold = art::kNoSprite, superAir = art::kNoSprite, attTop = art::kNoSprite,
                attBottom = art::kNoSprite;
};

// A Spartan number read from a saved file: whole numbers 0 to 7 as they are, anything else 0.
int validSpartan(double value);
const SpartanStats& rosterStats(int spartan);
// His ten animations; a pose the catalog lacks falls back to Spartan 0's.
PoseSet rosterPoses(int spartan);
// The roster values with the power-ups in effect added.
SpartanStats withPowerUps(SpartanStats s, const PowerUps& p);

// "selectCharacter.ini" "select" "character", default 0.
int readChosenSpartan(platform::Storage& storage);
// Reads the three purchases from "powerUp.ini" and clears them, in one access: a power-up
// lasts the run it was read for.
PowerUps takePowerUps(platform::Storage& storage);

// Copies the poses into the game-wide Pose variables.
void publishPoses(GameState& s, const PoseSet& p);
// The name of the game-wide Pose variable `sprite` is, or empty when it is none of them.
std::string_view poseName(const PoseSet& p, art::SpriteId sprite);

}  // namespace hop::game
