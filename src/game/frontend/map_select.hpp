#pragma once
// Map select: the five maps browsed with two arrows, each one's preview under its name plate,
// a locked one unlocked for 300 coins, an unlocked one confirmed toward the power-up shop.
#include <string_view>

#include "game/frontend/choice_screen.hpp"

namespace hop::game {

extern const Choice kMapChoice;

class SelectTheMap final : public ChoicePicture {
 public:
  static constexpr std::string_view kKind = "selectTheMap";
  static constexpr Groups kGroups{Group::ui};
  SelectTheMap();
  void drawOverlay(engine::Draw& d) override;
};

class SelectMap final : public ChoiceSelect {
 public:
  static constexpr std::string_view kKind = "selectMap";
  static constexpr Groups kGroups{Group::ui};
  SelectMap() : ChoiceSelect(kMapChoice) {}

 protected:
  void confirm() override;
  void followUp() override { openNext(world(), MenuInit::Timer::openPowerUpShop); }
};

class LeftButtonMap final : public ChoiceArrow {
 public:
  static constexpr std::string_view kKind = "leftButtonMap";
  static constexpr Groups kGroups{Group::ui};
  LeftButtonMap() : ChoiceArrow(kMapChoice, -1, -150) {}

 protected:
  ChoiceSelect* select() override;
};

class RightButtonMap final : public ChoiceArrow {
 public:
  static constexpr std::string_view kKind = "rightButtonMap";
  static constexpr Groups kGroups{Group::ui};
  RightButtonMap() : ChoiceArrow(kMapChoice, 1, 150) {}

 protected:
  ChoiceSelect* select() override;
};

class BackButtonMap final : public MenuBack {
 public:
  static constexpr std::string_view kKind = "backButtonMap";
  static constexpr Groups kGroups{Group::ui};

 protected:
  void act() override;
  void followUp() override { openNext(world(), MenuInit::Timer::openCharacterSelect); }
};

void openMapSelect(engine::World& world);

}  // namespace hop::game
