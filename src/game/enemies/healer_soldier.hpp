#pragma once
// `healthEnemy`, the healer soldier: a harmless soldier carrying a heart, sent when the
// Spartan's health runs low. It walks toward him once; every blow after that turns it to flee.
// It never swings. For 120 frames after a blow it cannot leave the arena; otherwise it may
// walk out past the map ends. Killed, it drops one heart and no coins.
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/enemy_template.hpp"

namespace hop::game {

class HealerSoldier final : public EnemyTemplate {
 public:
  static constexpr std::string_view kKind = "healthEnemy";
  static constexpr Groups kGroups{Group::enemy, Group::healer};
  static constexpr EnemyLook kLook{"healerHold", "healerJump", "healerFall", "healerRun", ""};
  static constexpr auto kSprites = kLook.names();
  enum class Timer {
    gravityTick,
    recoverAndFace,
    walkRight,
    walkLeft,
    lightDamage,
    heavyDamage,
    slowDown,
    moveTick,
    releaseMap
  };
  static constexpr int kConfinement = 120;

  HealerSoldier();

  bool cantLeaveMap() const { return h_.cantLeaveMap == 1; }
  void describe(engine::Fields& f) const override;

 private:
  void recoverAndFace() override;
  void reacted(Reaction r, bool caughtFresh) override;
  bool parryWindowOpen() const override;
  bool heldInArena() const override { return h_.cantLeaveMap == 1; }
  void dropLoot() override;
  void onKindTimer(int timer) override;

  // Its own named fields, after the template's.
  struct HealerFields {
    double goFirst = 1;  // the first decision walks toward him
    double cantLeaveMap = 0;
    template <class F>
    void visit(F&& f) const {
      f("goFirst", goFirst);
      f("cantLeaveMap", cantLeaveMap);
    }
  };
  HealerFields h_;
};

// Drops a healer in at the top of the scene, one to one and a half screen widths to either
// side of the Spartan at `spartanX`.
HealerSoldier& sendHealer(engine::World& world, double spartanX);

}  // namespace hop::game
