#pragma once
// The title screen: the game's title over three buttons (start, leaderboards, options). The
// button pressed leaves toward its screen; the other two are disabled and dismissed and the
// title leaves with it.
#include <array>
#include <string_view>

#include "game/frontend/menu_controller.hpp"
#include "game/ui/menu_button.hpp"

namespace hop::game {

// Fades in like a button and leaves with the screen; it takes no press.
class Title final : public ui::MenuButton {
 public:
  static constexpr std::string_view kKind = "title";
  static constexpr Groups kGroups{Group::ui};
  Title();
  void onTouchPressed(const engine::Touch&) override {}
  bool pressable() const override { return false; }

 protected:
  void place() override;
  void act() override {}
};

// A title button: where it stands and which opener its follow-up arms.
class TitleButton : public ui::MenuButton {
 public:
  TitleButton(std::string_view normal, std::string_view dark, double dy, MenuInit::Timer next);

 protected:
  void place() override;
  void act() override;
  void followUp() override { openNext(world(), next_); }

 private:
  double dy_;
  MenuInit::Timer next_;
};

class StartBtn final : public TitleButton {
 public:
  static constexpr std::string_view kKind = "startBtn";
  static constexpr Groups kGroups{Group::ui};
  StartBtn()
      : TitleButton("spr_startBtn", "spr_startBtnDark", 110, MenuInit::Timer::openCharacterSelect) {
  }
};

class LeaderboardBtn final : public TitleButton {
 public:
  static constexpr std::string_view kKind = "leaderboardBtn";
  static constexpr Groups kGroups{Group::ui};
  LeaderboardBtn()
      : TitleButton("spr_leaderboardsBtn", "spr_leaderboardsBtnDark", 60,
                    MenuInit::Timer::openRankScreen) {}
};

class OptionsBtn final : public TitleButton {
 public:
  static constexpr std::string_view kKind = "optionsBtn";
  static constexpr Groups kGroups{Group::ui};
  OptionsBtn()
      : TitleButton("spr_optionsBtn", "spr_optionsBtnDark", 10, MenuInit::Timer::openOptions) {}
};

inline constexpr std::array<std::string_view, 7> kTitleSprites{"spr_title",
                                                               "spr_startBtn",
                                                               "spr_startBtnDark",
                                                               "spr_leaderboardsBtn",
                                                               "spr_leaderboardsBtnDark",
                                                               "spr_optionsBtn",
                                                               "spr_optionsBtnDark"};

}  // namespace hop::game
