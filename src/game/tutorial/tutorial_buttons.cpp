/*
 * Runs the tutorial's closing buttons as a chain of flags and timers. The start button is inert
 * until enableDelay sets goBtn; a press trades goBtn for goR, and the release trades goR for the
 * whiteOut timer, which re-arms itself until the white is full and then arms launchRun. The back
 * button only adds its follow-up, which closes the controls demonstration.
 */
#include "game/tutorial/tutorial_buttons.hpp"

#include <algorithm>
#include <array>

#include "engine/draw.hpp"
#include "game/core/named_fields.hpp"
#include "game/frontend/power_shop.hpp"
#include "game/game.hpp"
#include "game/tutorial/tutorial.hpp"
#include "game/ui/fade.hpp"

namespace hop::game {

namespace {

constexpr int kEnableDelay = 60;
constexpr int kLaunchHold = 30;
constexpr double kPressDistance = 5;
constexpr double kWhiteStep = 0.1, kWhiteTop = 2;  // white in 10 frames, 2 in 20

}  // namespace

StartButtonTut::StartButtonTut() : Widget(kMenuScreen) {
  // Listed in the order of Timer, because onTimer casts the number it receives straight to that
  // enum.
  static constexpr std::array<std::string_view, 3> kNames{"enableDelay", "whiteOut", "launchRun"};
  declareTimers(kNames);
  setSprite("spr_startButton");
  animSpeed = 0;
  depth = tutorial_depth::kStart;
}

void StartButtonTut::onCreate() {
  placeOnScreen(state(world()).screen_width - 75, 35);
  arm(Timer::enableDelay, kEnableDelay);
}

void StartButtonTut::onTimer(int timer) {
  switch (static_cast<Timer>(timer)) {
    case Timer::enableDelay:
      v_.goBtn = 1;
      return;
    case Timer::whiteOut:
      // The value climbs to 2 while drawOverlay caps the opacity at 1, so steps 11 to 20 hold a
      // full white before kLaunchHold adds its 30 frames.
      if (ui::fadeStep(v_.whiteAlpha, kWhiteTop, kWhiteStep)) {
        arm(Timer::whiteOut, 1);
      } else {
        arm(Timer::launchRun, kLaunchHold);
      }
      return;
    case Timer::launchRun:
      launchMap(world());
      return;
  }
}

// One press in its life: it is never made pressable again.
void StartButtonTut::onTouchPressed(const engine::Touch& t) {
  if (v_.goBtn != 1 || !takePress(within(t, kPressDistance))) return;
  world().sound().play("snd_buttonPressPause");
  v_.goBtn = 0;
  setSprite("spr_startButtonDark");
  v_.goR = 1;
}

void StartButtonTut::onTouchReleased(const engine::Touch&) {
  // Ignores a release that follows no press on this button.
  if (v_.goR != 1) return;
  v_.goR = 0;
  arm(Timer::whiteOut, 1);
  saveRestartChoice(world());
  setSprite("spr_startButton");
}

void StartButtonTut::drawOverlay(engine::Draw& d) {
  if (!(v_.whiteAlpha > 0)) return;
  const GameState& s = state(world());
  d.rect(0, 0, s.screen_width, s.screen_height, {255, 255, 255}, std::min(1.0, v_.whiteAlpha));
}

void StartButtonTut::describe(engine::Fields& f) const {
  listFields(f, v_);
}

void BackButtonControls::followUp() {
  closeControlsDemo(world());
}

}  // namespace hop::game
