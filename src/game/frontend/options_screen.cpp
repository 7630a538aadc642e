/*
 * Adapts the sound slider and music switch to the menu by giving each an OptionsFade. Their timers
 * drive its step(), the base classes read the result through opacity(), and an option removes
 * itself once step() returns true. The back button starts the fade-out by calling leave() on them,
 * then its followUp() reopens the title.
 */
#include "game/frontend/options_screen.hpp"

#include <array>

#include "engine/draw.hpp"
#include "game/core/named_fields.hpp"
#include "game/frontend/screen_moves.hpp"
#include "game/game.hpp"
#include "game/tutorial/tutorial.hpp"
#include "game/ui/fade.hpp"
#include "game/ui/label.hpp"

namespace hop::game {

namespace {

constexpr int kFadeInDelay = 15;
// In the order of OptionsFade::Timer, whose values are used as timer indexes.
constexpr std::array<std::string_view, 2> kFadeTimers{"fadeIn", "leave"};

}  // namespace

// Moves theAlpha one step toward 1 or 0 and arms the same timer again until the target is reached.
// Only the end of the fade-out returns true.
bool OptionsFade::step(engine::Entity& e, int timer) {
  if (static_cast<Timer>(timer) == Timer::fadeIn) {
    if (ui::fadeStep(theAlpha, 1, ui::kPanelFadeStep)) e.armIndex(timer, 1);
    return false;
  }
  if (ui::fadeStep(theAlpha, 0, ui::kPanelFadeStep)) {
    // Both timers change the same theAlpha, so a fade-in still running would work against the
    // fade-out.
    e.armIndex(static_cast<int>(Timer::fadeIn), 0);
    e.armIndex(timer, 1);
    return false;
  }
  return true;
}

SoundLevelOptions::SoundLevelOptions() : SoundSlider(kMenuScreen) {
  declareTimers(kFadeTimers);
}

void SoundLevelOptions::onCreate() {
  SoundSlider::onCreate();
  armIndex(static_cast<int>(OptionsFade::Timer::fadeIn), kFadeInDelay);
}

void SoundLevelOptions::onTimer(int timer) {
  if (fade_.step(*this, timer)) remove();
}

// The caption is drawn at full strength for as long as the slider is there.
void SoundLevelOptions::drawOverlay(engine::Draw& d) {
  SoundSlider::drawOverlay(d);
  const GameState& s = state(world());
  const double cx = s.screen_width * 0.5, cy = s.screen_height * 0.5;
  d.rect(cx - 100, cy - 82, cx + 100, cy - 52, {0, 0, 0}, 0.7);
  ui::drawLabel(d, {art::Font::body, platform::HAlign::center, {255, 255, 255}}, "Sound levels", cx,
                cy - 80);
}

void SoundLevelOptions::describe(engine::Fields& f) const {
  SoundSlider::describe(f);
  f.add("theAlpha", fade_.theAlpha);
}

MusicLevelOptions::MusicLevelOptions() : MusicSwitch(kMenuScreen) {
  declareTimers(kFadeTimers);
}

void MusicLevelOptions::onCreate() {
  MusicSwitch::onCreate();
  armIndex(static_cast<int>(OptionsFade::Timer::fadeIn), kFadeInDelay);
}

void MusicLevelOptions::onTimer(int timer) {
  if (fade_.step(*this, timer)) remove();
}

void MusicLevelOptions::describe(engine::Fields& f) const {
  f.add("theAlpha", fade_.theAlpha);
}

Controls::Controls()
    : MenuButton(kMenuScreen, {"spr_controlsBtn", "spr_controlsBtnDark", 0, ui::kPanelFadeStep}) {}

void Controls::place() {
  // Measured from the right edge, so the button keeps its corner at any screen width.
  placeOnScreen(state(world()).screen_width - 125, 30);
}

// Enabled again before the demonstration freezes it, so it is usable at once on the way back.
void Controls::act() {
  buttonFields().goBtn = 1;
  openControlsDemo(world());
}

void BackButtonOptions::act() {
  engine::World& w = world();
  leaveEach<SoundLevelOptions, MusicLevelOptions, Controls>(w);
  // Only the controls button is disabled; the two sound options stay usable while they fade.
  disableEach<Controls>(w);
  leave();
}

void openOptions(engine::World& w) {
  w.create<BackButtonOptions>(0, 0);
  w.create<SoundLevelOptions>(0, 0);
  w.create<MusicLevelOptions>(0, 0);
  w.create<Controls>(0, 0);
}

}  // namespace hop::game
