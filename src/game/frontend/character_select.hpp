/*
 * Ties the shared choice-screen widgets to the Spartan choice. The arrows change the selection and
 * report it to SelectButton through select(), while the pictures read it for themselves.
 * SelectButton and BackButton clear the screen in confirm() and act(), and name the next one in
 * followUp().
 */
#pragma once
// Character select: the eight Spartans browsed with two arrows, each one's idle animation and
// stats card, a locked one unlocked for 300 coins, an unlocked one confirmed toward map select.
#include <array>
#include <string_view>

#include "game/frontend/choice_screen.hpp"

namespace hop::game {

extern const Choice kSpartanChoice;

class SelectCharacter final : public ChoicePicture {
 public:
  static constexpr std::string_view kKind = "selectCharacter";
  static constexpr Groups kGroups{Group::ui};
  SelectCharacter();
  void drawOverlay(engine::Draw& d) override;
};

// Needs no link to SelectCharacter: both look up the same chosen index in each update().
class SelectStats final : public ChoicePicture {
 public:
  static constexpr std::string_view kKind = "selectStats";
  static constexpr Groups kGroups{Group::ui};
  SelectStats();
};

class SelectButton final : public ChoiceSelect {
 public:
  static constexpr std::string_view kKind = "select";
  static constexpr Groups kGroups{Group::ui};
  SelectButton() : ChoiceSelect(kSpartanChoice) {}

 protected:
  void confirm() override;
  // The next screen is reached through a timer of MenuInit, so this button does not build it
  // itself.
  void followUp() override { openNext(world(), MenuInit::Timer::openMapSelect); }
};

class LeftButton final : public ChoiceArrow {
 public:
  static constexpr std::string_view kKind = "leftButton";
  static constexpr Groups kGroups{Group::ui};
  // The step's sign also picks the left or right sprites in ChoiceArrow, so it must agree with the
  // side given by the offset.
  LeftButton() : ChoiceArrow(kSpartanChoice, -1, -110) {}

 protected:
  // Looked up when needed, so the arrow keeps no pointer to a button that may be gone.
  ChoiceSelect* select() override;
};

class RightButton final : public ChoiceArrow {
 public:
  static constexpr std::string_view kKind = "rightButton";
  static constexpr Groups kGroups{Group::ui};
  RightButton() : ChoiceArrow(kSpartanChoice, 1, 110) {}

 protected:
  ChoiceSelect* select() override;
};

class BackButton final : public MenuBack {
 public:
  static constexpr std::string_view kKind = "backButton";
  static constexpr Groups kGroups{Group::ui};

 protected:
  void act() override;
  void followUp() override { openNext(world(), MenuInit::Timer::reopenTitle); }
};

void openCharacterSelect(engine::World& world);

}  // namespace hop::game
