#pragma once
// `bossMinatorBlast` and `bossLionBlast`: the shock waves the minotaur's and the lion's super
// attacks send sliding along the ground, away from the boss that made them, 2 a frame for 30
// frames. Each hurts the Spartan once, from its first frame, whatever he is doing and whether
// or not it is on the ground, pushing him its way.
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/projectile.hpp"

namespace hop::game {

class ShockWave : public Projectile {
 public:
  static constexpr Groups kGroups{Group::hostileShot};
  static constexpr std::array<std::string_view, 1> kSprites{"spr_bossMinatorBlast"};

  bool travelsRight() const { return travelsRight_; }
  bool mayHurt() const { return v_.goOnce == 1; }

  void onCreate() override;
  void update() override;
  void onContact(engine::Entity& other) override;
  void describe(engine::Fields& f) const override;

 protected:
  // `boss` is the kind whose nearest one decides its way, looked up once.
  explicit ShockWave(engine::KindId boss);

 private:
  struct WaveFields {
    double goOnce = 1;  // until it has hurt him
    engine::EntityId near = engine::kNoEntity;
    template <class F>
    void visit(F&& f) const {
      f("goOnce", goOnce);
      f("near", near);
    }
  };
  WaveFields v_;
  engine::KindId boss_;
  bool travelsRight_ = true;
};

// Two waves at its feet: 70 ahead of a boss and 50 behind it.
void sendShockWaves(engine::World& world, const engine::Entity& boss,
                    void (*create)(engine::World&, double x, double y));

}  // namespace hop::game
