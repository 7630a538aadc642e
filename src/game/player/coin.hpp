#pragma once
// `coin`: one coin of the run's coinBank. It flies away from the Spartan.
#include <string_view>

#include "game/player/pickup.hpp"

namespace hop::game {

class Coin final : public Pickup {
 public:
  static constexpr std::string_view kKind = "coin";
  Coin();

 private:
  bool fliesLeft(const Spartan* p) const override;
  void reward(Spartan& p) override;
};

}  // namespace hop::game
