#pragma once
// `healthBar`: the small meter that floats above an enemy or boss and shows its health. It is
// drawn in the world, so it moves with its owner; once the owner is gone it draws nothing and
// removes itself at its next check.
#include <array>
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

// Where a bar stands and how full it is, for an owner as it stands now.
struct BarShape {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double fraction = 0;  // 0 to 1
};

class HealthBar final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "healthBar";
  static constexpr Groups kGroups{Group::effect};
  enum class Timer { ownerCheck };
  static constexpr platform::Color kEmpty{128, 0, 0};
  static constexpr platform::Color kFull{255, 0, 0};

  // `yDist`: height of the bar's top above the owner's feet; `multAmount`: percent of a full
  // bar per point of the owner's health.
  HealthBar(engine::EntityId owner, double yDist, double multAmount);

  engine::EntityId owner() const { return v_.near; }
  // The bar for its owner now; false when the owner is gone (nothing is drawn then).
  bool shape(BarShape& out) const;

  void onCreate() override;
  void onTimer(int timer) override;
  void update() override;
  void draw(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 private:
  const engine::Entity* ownerEntity() const;

  // Its named fields, in the dump's order.
  struct BarFields {
    engine::EntityId near = engine::kNoEntity;  // the owner
    double yDist = 0;
    double multAmount = 0;
    template <class F>
    void visit(F&& f) const {
      f("near", near);
      f("yDist", yDist);
      f("multAmount", multAmount);
    }
  };
  BarFields v_;
};

}  // namespace hop::game
