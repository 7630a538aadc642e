#pragma once
// `coin`: one coin of the run's coinBank. It flies away from the Spartan.
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/player/pickup.hpp"

namespace hop::game {

class Coin final : public Pickup {
 public:
  static constexpr std::string_view kKind = "coin";
  static constexpr Groups kGroups{Group::pickup};
  Coin();

 private:
  bool fliesLeft(const Spartan* p) const override;
  void reward(Spartan& p) override;
};

}  // namespace hop::game
