#pragma once
// `bossLion`, the lion, boss of the City: the fastest boss, with the minotaur's shock waves a
// frame later. It can be stopped up to frame 31 of its own animation, through its whole strike
// window, where the other bosses stand their ground from frame 16.
#include <array>
#include <string_view>

#include "game/bosses/boss_template.hpp"
#include "game/bosses/shock_wave.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

inline constexpr BossKind kLion = [] {
  BossKind k;
  k.look = {"lionHold", "lionJump", "lionFall", "lionRun", "lionAttBottom", "lionAttBottom2"};
  k.xSpeedStart = 2;
  k.knockbackFactor = 1.5;
  k.ownFrameLimit = 32;
  k.swingRecover = 69;
  k.attackEndFrame = 34;
  k.swingStrike = {23, 29};
  k.firstBlow = {{{26, 29}, {}}};
  k.chargeSound = "snd_lionChargeSuper";
  k.swingCharge = "snd_minatorChargeSwipe";
  k.swingChargeFrame = 5;
  k.cues = {{{false, 28, "snd_rockBossHitGround"},
             {false, 22, "snd_minatorSwipe"},
             {true, 29, "snd_rockBossHitGround"}}};
  return k;
}();

class BossLion final : public BossTemplate {
 public:
  static constexpr std::string_view kKind = "bossLion";
  static constexpr Groups kGroups{Group::enemy, Group::boss, Group::parrier, Group::arrowTarget};
  static constexpr auto kSprites = kLion.look;

  BossLion();

 private:
  void superFrame() override;
};

class BossLionBlast final : public ShockWave {
 public:
  static constexpr std::string_view kKind = "bossLionBlast";
  BossLionBlast() : ShockWave(engine::kindOf<BossLion>()) {}
};

}  // namespace hop::game
