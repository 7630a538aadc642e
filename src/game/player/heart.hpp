#pragma once
// `heart`: 10 health, up to the maximum. It flies the way the Spartan faces.
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/player/pickup.hpp"

namespace hop::game {

class Heart final : public Pickup {
 public:
  static constexpr std::string_view kKind = "heart";
  static constexpr Groups kGroups{Group::pickup};
  static constexpr double kHealing = 10;
  static constexpr PickupLook kLook{"spr_heart", "spr_healthCoinExplode", "snd_health", 10,
                                    8,           {255, 150, 170}};
  static constexpr std::array<std::string_view, 2> kSprites{kLook.sprite, kLook.burstSprite};
  Heart();

 private:
  bool fliesLeft(const Spartan* p) const override;
  void reward(Spartan& p) override;
};

}  // namespace hop::game
