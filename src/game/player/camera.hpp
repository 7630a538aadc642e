#pragma once
// `camera`: what the view follows. It leads the Spartan by distX in the way he faces, closing
// in sideways by at most moveSpeedX per frame; vertically it drops quickly to him, rises
// slowly after him and keeps up with a fast fall. At rest his feet are 100 units above the
// bottom of the view.
#include <array>
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

class Camera final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "camera";
  static constexpr Groups kGroups{Group::control};
  explicit Camera(engine::EntityId follow) : follow_(follow) {}

  void onCreate() override;
  void update() override;
  void describe(engine::Fields& f) const override;

  double velocity() const { return v_.velocity; }

 private:
  void moveTowards(double targetX);
  void placeView();

  engine::EntityId follow_;
  // Its named fields, with their start values, in the dump's order.
  struct CameraFields {
    double distX = 60;
    double moveSpeedX = 25;
    double distY = 0;
    double velocity = 0;  // downward, world units per frame
    template <class F>
    void visit(F&& f) const {
      f("distX", distX);
      f("moveSpeedX", moveSpeedX);
      f("distY", distY);
      f("velocity", velocity);
    }
  };
  CameraFields v_;
};

}  // namespace hop::game
