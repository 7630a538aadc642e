#pragma once
// `wizardBlast`: one of the five blasts a wizard's cast drops; it takes 1 health.
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/falling_blast.hpp"

namespace hop::game {

class WizardBlast final : public FallingBlast {
 public:
  static constexpr std::string_view kKind = "wizardBlast";
  static constexpr Groups kGroups{Group::hostileShot};

  explicit WizardBlast(engine::EntityId maker = engine::kNoEntity);
};

}  // namespace hop::game
