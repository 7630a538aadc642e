#pragma once
// `wizardBlast`: one of the five blasts a wizard's cast drops. It falls unseen at 15 a frame
// until it meets the ground (the high platform only while the Spartan's flag for it is up),
// then shows itself, sounds two frames later and goes at its animation's frame 7. Landed, it
// hurts the Spartan once, pushing him toward its own side; falling, it never hurts.
#include <string_view>

#include "engine/tolerance.hpp"
#include "game/core/kind_groups.hpp"
#include "game/enemies/projectile.hpp"

namespace hop::game {

class WizardBlast final : public Projectile {
 public:
  static constexpr std::string_view kKind = "wizardBlast";
  static constexpr Groups kGroups{Group::hostileShot};
  static constexpr double kFallSpeed = 15;

  explicit WizardBlast(engine::EntityId maker = engine::kNoEntity);

  bool landed() const { return engine::atLeast(alpha, 1); }
  bool mayHurt() const { return v_.goOnce == 1; }

  void onCreate() override;
  void update() override;
  void onContact(engine::Entity& other) override;
  void describe(engine::Fields& f) const override;

 private:
  void land();

  struct BlastFields {
    double goOnce = 1;  // until it has hurt him
    template <class F>
    void visit(F&& f) const {
      f("goOnce", goOnce);
    }
  };
  BlastFields v_;
};

}  // namespace hop::game
