#pragma once
// `enemyNew`, the sword soldier: the enemy template as it stands, with its sword. It drops in
// beside the arena, walks up to the Spartan, swings, and on frame 6 of the swing strikes him
// if he is standing, running, jumping or falling.
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/enemy_template.hpp"

namespace hop::game {

class SwordSoldier final : public EnemyTemplate {
 public:
  static constexpr std::string_view kKind = "enemyNew";
  static constexpr Groups kGroups{Group::enemy, Group::arrowTarget};
  static constexpr EnemyLook kLook{"enemyHold", "enemyJump", "enemyFall", "enemyRun",
                                   "enemyAttBottom"};
  static constexpr auto kSprites = kLook.names();
  using Timer = EnemyTimer;
  SwordSoldier();

 private:
  void strike(Spartan& p) override;
};

}  // namespace hop::game
