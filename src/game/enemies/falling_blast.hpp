#pragma once
// A blast dropped from the top of the scene: the wizard's and the rock monster's. It falls
// unseen at 15 a frame until it meets the ground (the high platform only while the Spartan's
// flag for it is up), then shows itself, sounds at its animation's frame 1 and goes at frame 7.
// Landed, it hurts the Spartan once, pushing him toward its own side; falling, it never hurts.
#include <string_view>

#include "engine/tolerance.hpp"
#include "game/enemies/projectile.hpp"

namespace hop::game {

class FallingBlast : public Projectile {
 public:
  static constexpr double kFallSpeed = 15;

  bool landed() const { return engine::atLeast(alpha, 1); }
  bool mayHurt() const { return v_.goOnce == 1; }

  void onCreate() override;
  void update() override;
  void onContact(engine::Entity& other) override;
  void describe(engine::Fields& f) const override;

 protected:
  FallingBlast(engine::EntityId maker, std::string_view spriteName, const HitParams& hit);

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
  std::string_view spriteName_;
};

}  // namespace hop::game
