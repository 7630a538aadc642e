#pragma once
// `coin`: one coin of the run's coinBank. It flies away from the Spartan.
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/player/pickup.hpp"

namespace hop::game {

class Coin final : public Pickup {
 public:
  static constexpr std::string_view kKind = "coin";
  static constexpr Groups kGroups{Group::pickup};
  static constexpr PickupLook kLook{"spr_coin", "spr_coinExplode", "snd_coinGrab", 50,
                                    9,          {255, 226, 110}};
  static constexpr std::array<std::string_view, 2> kSprites{kLook.sprite, kLook.burstSprite};
  Coin();

 private:
  bool fliesLeft(const Spartan* p) const override;
  void reward(Spartan& p) override;
};

}  // namespace hop::game
