#pragma once
// `fireball`: one of the three shots of a flyer's attack, 15 a frame along the flyer's aim but
// never within 40 degrees of straight up. It bursts 2 frames after it first touches a ground
// (not the high platform) and strikes the Spartan at once on contact; 300 frames end it.
// `fireballBlast` is the flash it leaves: drawn only, gone at its frame 12.
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/projectile.hpp"

namespace hop::game {

class Fireball final : public Projectile {
 public:
  static constexpr std::string_view kKind = "fireball";
  static constexpr Groups kGroups{Group::hostileShot, Group::fire};
  static constexpr std::array<std::string_view, 1> kSprites{"fireball"};
  enum class Timer { fireballExpire, fireballBurst };
  static constexpr double kSpeed = 15;
  static constexpr int kLife = 300;

  explicit Fireball(engine::EntityId maker = engine::kNoEntity, double angle = 0);

  // The way it flies for an aim of `angle`: nothing within 40 degrees of straight up.
  static double clampedAngle(double angle);
  bool touchedGround() const { return v_.goHitOnce == 0; }

  void onCreate() override;
  void onTimer(int timer) override;
  void onContact(engine::Entity& other) override;
  void describe(engine::Fields& f) const override;

 private:
  void burst();

  struct FireballFields {
    engine::EntityId near = engine::kNoEntity;  // its flyer
    double goHitOnce = 1;
    template <class F>
    void visit(F&& f) const {
      f("near", near);
      f("goHitOnce", goHitOnce);
    }
  };
  FireballFields v_;
  double angle_;
};

class FireballBlast final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "fireballBlast";
  static constexpr Groups kGroups{Group::burst};
  static constexpr std::array<std::string_view, 1> kSprites{"fireballBlast"};
  static constexpr double kGoneFrame = 12;

  void onCreate() override;
  void update() override;
};

}  // namespace hop::game
