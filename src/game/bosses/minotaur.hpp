#pragma once
// `bossMinator`, the minotaur, boss of the Countryside: quicker and lower than the rock monster,
// with a later, longer swing, and a super attack that sends two shock waves along the ground.
#include <array>
#include <string_view>

#include "game/bosses/boss_template.hpp"
#include "game/bosses/shock_wave.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

inline constexpr BossKind kMinotaur = [] {
  BossKind k;
  k.look = {"minotaurHold", "minotaurJump",      "minotaurFall",
            "minotaurRun",  "minotaurAttBottom", "minotaurAttBottom2"};
  k.xSpeedStart = 1.5;
  k.barYDist = 80;
  k.swingRecover = 69;
  k.attackEndFrame = 34;
  k.swingStrike = {23, 29};
  k.firstBlow = {{{26, 29}, {}}};
  k.chargeSound = "snd_minatorChargeSuper";
  k.swingCharge = "snd_minatorChargeSwipe";
  k.swingChargeFrame = 10;
  k.cues = {{{false, 26, "snd_rockBossHitGround"},
             {false, 22, "snd_minatorSwipe"},
             {true, 28, "snd_rockBossHitGround"}}};
  return k;
}();

class BossMinator final : public BossTemplate {
 public:
  static constexpr std::string_view kKind = "bossMinator";
  static constexpr Groups kGroups{Group::enemy, Group::boss, Group::parrier, Group::arrowTarget,
                                  Group::crowdsHeavies};
  static constexpr auto kSprites = kMinotaur.look;

  BossMinator();

 private:
  void superFrame() override;
};

class BossMinatorBlast final : public ShockWave {
 public:
  static constexpr std::string_view kKind = "bossMinatorBlast";
  BossMinatorBlast() : ShockWave(engine::kindOf<BossMinator>()) {}
};

}  // namespace hop::game
