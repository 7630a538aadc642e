#pragma once
// `rockMonsterBlast`: a rock the rock and volcano monsters bring down. It falls unseen and
// harmless until it lands, then hurts the Spartan once for 3 and crumbles 14 frames later.
// While it falls a shadow on the surface below shows where it will land (drawing only).
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/falling_blast.hpp"

namespace hop::game {

class RockMonsterBlast final : public FallingBlast {
 public:
  static constexpr std::string_view kKind = "rockMonsterBlast";
  static constexpr Groups kGroups{Group::hostileShot};
  static constexpr std::array<std::string_view, 1> kSprites{"rockMonsterBlast"};

  explicit RockMonsterBlast(engine::EntityId maker = engine::kNoEntity);

  // One rock at x, from the top of the scene.
  static void dropAt(engine::World& world, double x, engine::EntityId maker);

  void draw(engine::Draw& d) override;

 private:
  // The top of the surface it will land on, or false when there is none below it.
  bool surfaceBelow(double& top) const;
};

}  // namespace hop::game
