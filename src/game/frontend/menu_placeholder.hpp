#pragma once
// The menu scene until the front end is built: a plain screen that says where the player is,
// so restart and quit on the results screen have a scene to go to.
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

class MenuPlaceholder final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "menuPlaceholder";
  static constexpr Groups kGroups{Group::ui};
  void onCreate() override;
  void draw(engine::Draw&) override {}
  void drawOverlay(engine::Draw& d) override;
};

void buildMenuPlaceholder(engine::World& world);

}  // namespace hop::game
