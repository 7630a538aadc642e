#pragma once
// `bossCyclops`, the cyclops, boss of the Forest: a silent phase start and a super attack that
// throws nothing, a long double blow that can strike the Spartan twice.
#include <array>
#include <string_view>

#include "game/bosses/boss_template.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

inline constexpr BossKind kCyclops = [] {
  BossKind k;
  k.look = {"cyclopsHold", "cyclopsJump",      "cyclopsFall",
            "cyclopsRun",  "cyclopsAttBottom", "cyclopsAttBottom2"};
  k.xSpeedStart = 1.5;
  k.swingRecover = 74;
  k.attackEndFrame = 36;
  k.swingStrike = {23, 28};
  k.superRecover = 105;
  k.superAttackEnd = 100;
  k.firstBlow = {{{17, 23}, {32, 32}}};
  k.secondBlow = {33, 40};
  k.chargeSound = "";
  k.swingCharge = "snd_heavycharge";
  k.swingChargeFrame = 5;
  k.cues = {{{false, 23, "snd_heavySwing"},
             {false, 27, "snd_heavyHitGround"},
             {true, 16, "snd_heavySwing"},
             {true, 32, "snd_heavySwing"},
             {true, 22, "snd_heavyHitGround"},
             {true, 40, "snd_heavyHitGround"}}};
  return k;
}();

class BossCyclops final : public BossTemplate {
 public:
  static constexpr std::string_view kKind = "bossCyclops";
  static constexpr Groups kGroups{Group::enemy, Group::boss, Group::parrier, Group::arrowTarget};
  static constexpr auto kSprites = kCyclops.look;

  BossCyclops();
};

}  // namespace hop::game
