#pragma once
// The start-up scene: one white screen for 30 frames that sets up the virtual screen, empties
// the coin count, clears the restart flag of the last session and moves on to the menu.
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

class StartingOfGame final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "startingOfGame";
  static constexpr Groups kGroups{Group::control};
  enum class Timer { toMenu };
  static constexpr int kFrames = 30;

  StartingOfGame();
  void onCreate() override;
  void onTimer(int timer) override;
  void draw(engine::Draw&) override {}
  void drawOverlay(engine::Draw& d) override;
};

void buildStartupScene(engine::World& world);

}  // namespace hop::game
