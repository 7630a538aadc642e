#pragma once
// `volMonster`, the boss of the Volcano: the rock monster with its own look, a rock dropped
// ahead of every swing, a hit counter only its own swings refill, and no harm from turned-back
// arrows (it is neither a parrier nor an arrow target).
#include <array>
#include <string_view>

#include "game/bosses/boss_template.hpp"
#include "game/bosses/rock_monster.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

inline constexpr BossKind kVolMonster = [] {
  BossKind k = kRockMonster;
  k.look = {"volMonsterHold", "volMonsterJump",      "volMonsterFall",
            "volMonsterRun",  "volMonsterAttBottom", "volMonsterAttBottom2"};
  return k;
}();

class VolMonster final : public BossTemplate {
 public:
  static constexpr std::string_view kKind = "volMonster";
  static constexpr Groups kGroups{Group::enemy, Group::boss};
  static constexpr auto kSprites = kVolMonster.look;

  VolMonster();

 private:
  void swingFrame() override;
  void superFrame() override;
};

}  // namespace hop::game
