/*
 * Gives buttons their press test and, for the fading kind, two self-re-arming timers that move
 * alpha and call shown() or hidden() in the firing after the last step. Neither fade clears
 * goTouch_; setTouchable(false) does that.
 */
#include "game/ui/buttons.hpp"

#include "game/ui/fade.hpp"

namespace hop::game::ui {

PressButton::PressButton(std::string_view screen, std::string_view spriteName) : Widget(screen) {
  setSprite(spriteName);
  animSpeed = 0;
}

void PressButton::onTouchPressed(const engine::Touch& t) {
  if (takePress(within(t, 0))) act();
}

FadingButton::FadingButton(std::string_view screen, std::string_view spriteName) : Widget(screen) {
  static constexpr std::array<std::string_view, 2> kTimerNames{"fadeIn", "fadeOut"};
  declareTimers(kTimerNames);
  setSprite(spriteName);
  animSpeed = 0;
  alpha = 0;
}

void FadingButton::onCreate() {
  const auto [dx, dy] = offset();
  placeFromCentre(dx, dy);
}

void FadingButton::onTimer(int timer) {
  switch (timer) {
    case static_cast<int>(Timer::fadeIn):
      if (fadeStep(alpha, 1, kPanelFadeStep)) {
        fadeIn(1);
      } else {
        shown();
      }
      break;
    case static_cast<int>(Timer::fadeOut):
      if (fadeStep(alpha, 0, kPanelFadeStep)) {
        fadeOut(1);
        // Stops a fade-in still under way; with equal steps in opposite directions the two timers
        // would undo each other and neither would finish.
        fadeIn(0);
      } else {
        hidden();
      }
      break;
    default:
      onOwnTimer(timer);
  }
}

void FadingButton::onTouchPressed(const engine::Touch& t) {
  if (goTouch_ == 1 && takePress(within(t, 0))) act();
}

void FadingButton::describe(engine::Fields& f) const {
  f.add("alpha", alpha);
  f.add("goTouch", goTouch_);
}

}  // namespace hop::game::ui
