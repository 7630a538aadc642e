/*
 * Builds the Spartan screen from the shared choice widgets, with kSpartanChoice naming the
 * setting, files and layout they use. Confirming and going back take the screen down in the same
 * way: the pressed button leaves, the pictures and arrows leave with it, and the other button is
 * dismissed.
 */
#include "game/frontend/character_select.hpp"

#include "game/frontend/screen_moves.hpp"
#include "game/game.hpp"

namespace hop::game {

namespace {

// Indexed by the chosen Spartan, as is kStats; both lists must keep the same order and match the
// count of 8 below.
constexpr std::array<std::string_view, 8> kIdle{
    "spr_normHold", "spr_coolHold",   "spr_spearHold",     "spr_axeHold",
    "spr_maceHold", "spr_purpleHold", "spr_playerLegHold", "spr_medHold"};
constexpr std::array<std::string_view, 8> kStats{"spr_stats0", "spr_stats1", "spr_stats2",
                                                 "spr_stats3", "spr_stats4", "spr_stats5",
                                                 "spr_stats6", "spr_stats7"};

}  // namespace

const Choice kSpartanChoice{
    Choice::Which::spartan,
    8,
    "selectCharacter.ini",
    "character",
    "characterLock.ini",
    "character",
    "unlocked",
    false,
    {{-50, -20, 50, 0}, {-35, 90, 35, 112}, "Locked", -20, -10, 91, 20, 101}};

SelectCharacter::SelectCharacter() : ChoicePicture(kSpartanChoice, kIdle, 0, 1) {}

void SelectCharacter::drawOverlay(engine::Draw& d) {
  drawPicture(d);
  if (alpha > 0) drawCaption(d, state(world()), "Select Spartan", 100, alpha);
}

SelectStats::SelectStats() : ChoicePicture(kSpartanChoice, kStats, 50, 1.2) {}

void SelectButton::confirm() {
  // Fetched before leave(), so the later calls do not go through a button that is already leaving.
  engine::World& w = world();
  leave();
  leaveEach<LeftButton, RightButton, MenuCoinCount, SelectCharacter, SelectStats>(w);
  dismissEach<BackButton>(w);
  disableEach<LeftButton, RightButton, BackButton>(w);
}

ChoiceSelect* LeftButton::select() {
  // Null when there is no select button; the arrow checks for that before reporting a change.
  return ui::findAny<SelectButton>(world());
}

ChoiceSelect* RightButton::select() {
  return ui::findAny<SelectButton>(world());
}

void BackButton::act() {
  engine::World& w = world();
  leave();
  leaveEach<LeftButton, RightButton, MenuCoinCount, SelectCharacter, SelectStats>(w);
  dismissEach<SelectButton>(w);
  disableEach<LeftButton, RightButton, SelectButton>(w);
}

void openCharacterSelect(engine::World& w) {
  w.create<LeftButton>(0, 0);
  w.create<RightButton>(0, 0);
  w.create<BackButton>(0, 0);
  w.create<MenuCoinCount>(0, 0);
  w.create<SelectCharacter>(0, 0);
  w.create<SelectStats>(0, 0);
  w.create<SelectButton>(0, 0);
}

}  // namespace hop::game
