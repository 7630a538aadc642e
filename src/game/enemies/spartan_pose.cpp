/*
 * Turns the sprite the Spartan shows into a pose by comparing it with the sprites held in the game
 * state.
 */
#include "game/enemies/spartan_pose.hpp"

#include <array>
#include <utility>

namespace hop::game {

Pose poseOf(const GameState& s, art::SpriteId shown) {
  // Tested first, or a state sprite that is itself kNoSprite would match.
  if (shown == art::kNoSprite) return Pose::none;
  const std::array<std::pair<art::SpriteId, Pose>, 10> poses{{
      {s.playerHold, Pose::hold},
      {s.playerJump, Pose::jump},
      {s.playerFall, Pose::fall},
      {s.playerRun, Pose::run},
      {s.playerSuperCharge, Pose::superCharge},
      {s.playerSuperSwipe, Pose::superSwipe},
      {s.playerSuperAirHold, Pose::superAirHold},
      {s.playerSuperAir, Pose::superAir},
      {s.playerAttTop, Pose::attTop},
      {s.playerAttBottom, Pose::attBottom},
  }};
  // The first match wins, so of two poses sharing a sprite the earlier is returned.
  for (const auto& [sprite, pose] : poses) {
    if (sprite == shown) return pose;
  }
  return Pose::none;
}

bool openToSword(Pose p) {
  return p == Pose::hold || p == Pose::run || p == Pose::jump || p == Pose::fall;
}

}  // namespace hop::game
