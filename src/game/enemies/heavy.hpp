#pragma once
// `heavyNew`, the heavy: a slow, armoured brute on the enemy template. Its swing is long and
// telegraphed (60 frames at half speed, with a charge sound) and strikes hard whatever the
// Spartan is doing. Its armour, `hitCount`, lets it flinch only so often: at 0 it answers the
// next blow with a counter-swing and then stops flinching until the armour refills. It is never
// juggled, carried, slammed or parried. Its death drops seven coins and lets flyers come again.
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/enemy_template.hpp"

namespace hop::game {

class Heavy final : public EnemyTemplate {
 public:
  static constexpr std::string_view kKind = "heavyNew";
  static constexpr Groups kGroups{Group::enemy, Group::parrier, Group::arrowTarget,
                                  Group::crowdsHeavies};
  using Timer = EnemyTimer;
  static constexpr double kFullArmour = 16;

  Heavy();

  double hitCount() const { return h_.hitCount; }
  void setHitCount(double count) { h_.hitCount = count; }
  bool chargeSounding() const { return h_.goStop == 1; }
  // A blow on spent armour shows as a glint, not a flash.
  StrikeLook strikeLook() const override;

  void update() override;
  // Its figure, and while its armour is spent (hit count below 0) a glint on its helmet, so a
  // player sees it will not flinch. Drawing only.
  void draw(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 private:
  void swingOver() override;
  void reactToSpartan(Spartan& p) override;
  void strike(Spartan& p) override;
  void died() override;
  // Its own kind, and the rock monster and the minotaur.
  bool crowdsWith(const engine::Entity& other) const override;

  // A frame of his normal swing: flinch, counter-swing or stand it, and be knocked back.
  void armourBlow(const Spartan& p);
  void counterSwing(const Spartan& p);
  void launch(const Spartan& p);
  void landingThrow(const Spartan& p);
  // Knocked back along his facing and hurt two frames later.
  void knockBack(const Spartan& p);
  bool ownFrameBelowLimit() const;
  void soundTheSwing();

  struct HeavyFields {
    double hitCount = kFullArmour;
    double goStop = 0;  // the charge sound of this swing may still be playing
    template <class F>
    void visit(F&& f) const {
      f("hitCount", hitCount);
      f("goStop", goStop);
    }
  };
  HeavyFields h_;
};

}  // namespace hop::game
