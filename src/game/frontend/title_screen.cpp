/*
 * Offsets from the centre are multiplied by the vertical scale, so the spacing follows the screen.
 * One act serves all the buttons, which are told apart by address.
 */
#include "game/frontend/title_screen.hpp"

#include "game/frontend/choice_screen.hpp"
#include "game/game.hpp"
#include "game/ui/widget.hpp"

namespace hop::game {

namespace {

template <class K>
void dismissUnless(engine::World& w, const ui::MenuButton& self) {
  K* k = ui::findAny<K>(w);
  // Every button runs the same three calls, so the pressed one must be skipped, or it would be
  // dismissed right after its own leave.
  if (k == nullptr || k == &self) return;
  k->disable();
  k->dismiss();
}

}  // namespace

Title::Title() : MenuButton(kMenuScreen, {"spr_title", "spr_title"}) {}

void Title::place() {
  placeFromCentre(0, -100 * verticalScale(state(world())));
}

TitleButton::TitleButton(std::string_view normal, std::string_view dark, double dy,
                         MenuInit::Timer next)
    : MenuButton(kMenuScreen, {normal, dark}), dy_(dy), next_(next) {}

void TitleButton::place() {
  placeFromCentre(0, dy_ * verticalScale(state(world())));
}

void TitleButton::act() {
  engine::World& w = world();
  leave();
  dismissUnless<StartBtn>(w, *this);
  dismissUnless<LeaderboardBtn>(w, *this);
  dismissUnless<OptionsBtn>(w, *this);
  if (Title* t = ui::findAny<Title>(w)) t->leave();
}

}  // namespace hop::game
