#pragma once
// `timer`, the run clock: still through the title card, then one second of game time per 60
// frames into the game-wide minutes and seconds. It draws nothing; the pause button shows it.
#include <string_view>

#include "engine/entity.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

class RunClock final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "timer";
  static constexpr Groups kGroups{Group::control};
  enum class Timer { clockTick };
  RunClock();
  void onCreate() override;
  void onTimer(int timer) override;
};

}  // namespace hop::game
