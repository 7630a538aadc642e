#pragma once
// The menu controller `menuInit`: it lives for the whole menu scene, loads the saved state,
// plays the menu music, draws the white veil that starts the scene and opens the menu's
// screens one at a time through its openers.
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

struct MenuFields {
  double whiteAlpha = 2;
  double musicLevel = 0.3;
  double soundLevel = 1;
  double fromRestart = 0;

  template <class F>
  void visit(F&& f) const {
    f("whiteAlpha", whiteAlpha);
    f("musicLevel", musicLevel);
    f("soundLevel", soundLevel);
    f("fromRestart", fromRestart);
  }
};

// The screen every menu widget belongs to.
inline constexpr std::string_view kMenuScreen = "menu";

class MenuInit final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "menuInit";
  static constexpr Groups kGroups{Group::control};
  enum class Timer {
    liftVeil,
    openTitle,
    reopenTitle,
    openCharacterSelect,
    openMapSelect,
    openPowerUpShop,
    openRankScreen,
    openOptions,
  };

  MenuInit();
  void onCreate() override;
  void onTimer(int timer) override;
  void draw(engine::Draw&) override {}
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;
  const MenuFields& fields() const { return v_; }

 private:
  void loadSaved();
  void readRestart();
  MenuFields v_;
};

// Arms `opener` of the scene's menu controller to 1 (the follow-up of a button that leads on).
void openNext(engine::World& world, MenuInit::Timer opener);

void buildMenuScene(engine::World& world);
std::vector<art::SpriteId> menuSceneSprites(const engine::World& world);

}  // namespace hop::game
