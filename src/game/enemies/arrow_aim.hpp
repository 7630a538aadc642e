#pragma once
// `arrowAim`: the bow an archer holds up once its draw is done. It rides 48 above the archer's
// feet and turns 0.7 degrees a frame toward a point 50 above the Spartan's feet, starting
// level; after 30 frames it looses an arrow along its angle, holds the release pose 30 frames
// and tells its archer the shot is over. It goes at once if its archer stops aiming.
#include <array>
#include <string_view>

#include "engine/entity.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

class ArrowAim final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "arrowAim";
  static constexpr Groups kGroups{Group::effect};
  static constexpr std::array<std::string_view, 2> kSprites{"archerAim", "archerAimRelease"};
  enum class Timer { aimRight, aimLeft, releaseRight, releaseLeft, releaseWatch, aimFinish };
  static constexpr double kTurnStep = 0.7;
  static constexpr int kAimFrames = 30;
  static constexpr double kAbove = 48;        // above its archer's feet
  static constexpr double kTargetAbove = 50;  // above his feet

  explicit ArrowAim(engine::EntityId archer = engine::kNoEntity);

  engine::EntityId archer() const { return v_.near; }
  // The angle it points along (its drawn angle, plus 180 when it aims left).
  double pointing() const;

  void onCreate() override;
  void onTimer(int timer) override;
  void update() override;
  void describe(engine::Fields& f) const override;

 private:
  // The way to the point above him, 0 to 360 degrees.
  double toTarget() const;
  void turnRight();
  void turnLeft();
  void release(bool left);
  void watchRelease();
  void finish();

  struct AimFields {
    engine::EntityId near = engine::kNoEntity;  // its archer
    template <class F>
    void visit(F&& f) const {
      f("near", near);
    }
  };
  AimFields v_;
};

}  // namespace hop::game
