#pragma once
// `rockMonster`, the boss of the Shoreline and the pattern for every boss: the boss template
// with the template's own numbers. Its super attack is a ground slam that brings rocks down on
// both sides of it.
#include <array>
#include <string_view>

#include "game/bosses/boss_template.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

// The rock monster's numbers, which the volcano monster shares.
inline constexpr BossKind kRockMonster = [] {
  BossKind k;
  k.look = {"rockMonsterHold", "rockMonsterJump",      "rockMonsterFall",
            "rockMonsterRun",  "rockMonsterAttBottom", "rockMonsterAttBottom2"};
  k.cues = {{{false, 23, "snd_rockBossHitGround"}}};
  return k;
}();

class RockMonster final : public BossTemplate {
 public:
  static constexpr std::string_view kKind = "rockMonster";
  static constexpr Groups kGroups{Group::enemy, Group::boss, Group::parrier, Group::arrowTarget,
                                  Group::crowdsHeavies};
  static constexpr auto kSprites = kRockMonster.look;

  RockMonster();

 private:
  void superFrame() override;
};

// The ground slam: rocks 100, 140 and 180 to either side at its frames 23, 25 and 27.
void groundSlam(engine::World& world, const engine::Entity& boss);

}  // namespace hop::game
