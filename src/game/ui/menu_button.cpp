/*
 * Carries a menu button through its life: fade in, enable, press, release, fade out, remove. goBtn
 * admits a press and goR remembers it until the release, so at most one of them is set by this
 * code at a time. The leave and dismiss timers share one fade and differ only in whether
 * followUp() runs before removal.
 */
#include "game/ui/menu_button.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/world.hpp"
#include "game/core/named_fields.hpp"
#include "game/ui/fade.hpp"

namespace hop::game::ui {

namespace {
constexpr int kFadeInDelay = 15;
constexpr double kShakeFrames = 14, kShakeWidth = 4;
}  // namespace

MenuButton::MenuButton(std::string_view screen, const MenuButtonLook& look)
    : Widget(screen), look_(look) {
  static constexpr std::array<std::string_view, 3> kTimerNames{"fadeIn", "leave", "dismiss"};
  declareTimers(kTimerNames);
  setSprite(look_.sprite);
  animSpeed = 0;
  alpha = 0;
}

void MenuButton::onCreate() {
  place();
  armIndex(static_cast<int>(Timer::fadeIn), kFadeInDelay);
}

void MenuButton::onTimer(int timer) {
  const auto t = static_cast<Timer>(timer);
  if (t == Timer::fadeIn) {
    // With a step of 0.2 the fade fires on frames 15 to 19 after creation, and the firing on frame
    // 20 enables the button.
    if (fadeStep(alpha, 1, look_.fadeStep)) {
      armIndex(timer, 1);
    } else {
      v_.goBtn = 1;
    }
    return;
  }
  fadeOut(t);
}

// Going away wins over a fade-in still under way.
void MenuButton::fadeOut(Timer t) {
  if (fadeStep(alpha, 0, look_.fadeStep)) {
    armIndex(static_cast<int>(Timer::fadeIn), 0);
    armIndex(static_cast<int>(t), 1);
    return;
  }
  if (t == Timer::leave) followUp();
  remove();
}

void MenuButton::onTouchPressed(const engine::Touch& t) {
  if (v_.goBtn != 1 || !takePress(within(t, look_.pressDistance))) return;
  world().sound().play("snd_buttonPressPause");
  v_.goBtn = 0;
  v_.goR = 1;
  setSprite(look_.darkSprite);
}

void MenuButton::onTouchReleased(const engine::Touch&) {
  if (v_.goR != 1) return;
  v_.goR = 0;
  setSprite(look_.sprite);
  act();
}

void MenuButton::shake() {
  shakeFrom_ = world().frame();
  shaking_ = true;
}

// A few quick swings that die away.
double MenuButton::shakeOffset() const {
  if (!shaking_) return 0;
  const double n = static_cast<double>(world().frame() - shakeFrom_);
  if (n >= kShakeFrames) return 0;
  // Each frame advances a quarter turn while the width shrinks evenly: about 3.4 at frame 0, 2.0
  // at frame 1, and nothing from frame 14. The added 1 keeps the quarter turns off the sine's
  // zeros.
  return kShakeWidth * (1 - n / kShakeFrames) * std::sin(n * std::numbers::pi / 2 + 1);
}

void MenuButton::describe(engine::Fields& f) const {
  f.add("alpha", alpha);
  listFields(f, v_);
}

}  // namespace hop::game::ui
