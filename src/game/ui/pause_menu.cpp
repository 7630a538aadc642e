/*
 * Swaps the pages of the pause menu by creating and removing button widgets; the page that is open
 * is simply the set of buttons that exist. PauseResume and YesBtn hand control back to the run
 * through PauseButton, while No and the options' back button rebuild the first page with
 * openPauseMenu().
 */
#include "game/ui/pause_menu.hpp"

#include "engine/world.hpp"
#include "game/core/coin_banking.hpp"
#include "game/core/run_controller.hpp"
#include "game/game.hpp"
#include "game/ui/label.hpp"
#include "game/ui/pause_button.hpp"
#include "game/ui/sound_options.hpp"

namespace hop::game::ui {

namespace {

void click(engine::World& world) {
  world.sound().play("snd_buttonPressPause");
}

template <class K>
void create(engine::World& world) {
  world.create<K>(world.view().x, world.view().y);
}

// Removes the calling button too, so the three act() methods that use it call it last.
void closeFirstPage(engine::World& world) {
  removeAll<PauseResume>(world);
  removeAll<PauseOptions>(world);
  removeAll<PauseQuit>(world);
}

}  // namespace

void openPauseMenu(engine::World& world) {
  create<PauseResume>(world);
  create<PauseOptions>(world);
  create<PauseQuit>(world);
}

void PauseResume::act() {
  click(world());
  if (PauseButton* b = pauseButton(world())) b->resume();
  closeFirstPage(world());
}

void PauseResume::onBack() {
  if (takeBack()) act();
}

void PauseOptions::act() {
  engine::World& w = world();
  click(w);
  openSoundOptions(w, screen());
  create<OptionsBack>(w);
  closeFirstPage(w);
}

void PauseQuit::act() {
  engine::World& w = world();
  // The coins are banked on the press of Quit itself, before Yes or No is chosen.
  bankCoins(w);
  click(w);
  create<YesBtn>(w);
  create<NoBtn>(w);
  closeFirstPage(w);
}

YesBtn::YesBtn() : PressButton("pause", "spr_pauseYes") {
  static constexpr std::array<std::string_view, 1> kTimerNames{"confirmQuit"};
  declareTimers(kTimerNames);
}

// The run goes on for the two frames until the death sequence, which nothing can pause.
void YesBtn::act() {
  engine::World& w = world();
  click(w);
  if (PauseButton* b = pauseButton(w)) {
    b->confirmQuit();
    b->resume();
  }
  // Only No goes here: this button has to live until its own timer fires, and onTimer() then
  // removes it.
  removeAll<NoBtn>(w);
  arm(Timer::confirmQuit, 1);
}

void YesBtn::onTimer(int) {
  if (RunController* c = runController(world())) {
    c->requestDeath();
    c->dropTitleCard();
  }
  remove();
}

void YesBtn::drawOverlay(engine::Draw& d) {
  // Once Yes is pressed the run shows again; the button goes with the death sequence.
  if (armed(Timer::confirmQuit)) return;
  const GameState& s = state(world());
  drawLabel(d, {art::Font::body, platform::HAlign::center, {255, 255, 255}}, "Quit?",
            s.screen_width * 0.5, s.screen_height * 0.5 - 50);
  drawSprite(d, 1);
}

void NoBtn::act() {
  engine::World& w = world();
  click(w);
  removeAll<YesBtn>(w);
  openPauseMenu(w);
  remove();
}

void NoBtn::onBack() {
  // Claiming the back first matters because act() creates a PauseResume, which answers back as
  // well; unclaimed, one back could both close this page and resume the run.
  if (takeBack()) act();
}

void OptionsBack::act() {
  engine::World& w = world();
  click(w);
  closeSoundOptions(w);
  openPauseMenu(w);
  remove();
}

void OptionsBack::onBack() {
  if (takeBack()) act();
}

}  // namespace hop::game::ui
