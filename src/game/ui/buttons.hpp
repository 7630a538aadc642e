#pragma once
// The buttons over a run. A press button (the pause menu) acts in the frame a press of the
// primary touch begins inside its sprite's box, with no fade. A fading button (the results
// screen) fades in and out by 0.1 a frame and takes presses only while `goTouch` is 1, which it
// becomes one frame after it is fully shown.
#include <array>
#include <string_view>

#include "game/ui/widget.hpp"

namespace hop::game::ui {

class PressButton : public Widget {
 public:
  PressButton(std::string_view screen, std::string_view spriteName);
  void onTouchPressed(const engine::Touch& t) override;
  void drawOverlay(engine::Draw& d) override { drawSprite(d, 1); }

 protected:
  virtual void act() = 0;
};

class FadingButton : public Widget {
 public:
  enum class Timer { fadeIn, fadeOut };
  FadingButton(std::string_view screen, std::string_view spriteName);

  void fadeIn(int frames) { armIndex(0, frames); }
  void fadeOut(int frames) { armIndex(1, frames); }
  void setTouchable(bool on) { goTouch_ = on ? 1 : 0; }
  bool touchable() const { return goTouch_ == 1; }

  void onCreate() override;
  void onTimer(int timer) override;
  void onTouchPressed(const engine::Touch& t) override;
  void drawOverlay(engine::Draw& d) override { drawSprite(d, alpha); }
  void describe(engine::Fields& f) const override;

 protected:
  // Its place from the screen centre, taken at creation.
  virtual std::array<double, 2> offset() const = 0;
  virtual void act() = 0;
  // Once fully shown: takes touches (the leaderboard button reads the rank first).
  virtual void shown() { goTouch_ = 1; }
  // Once fully hidden.
  virtual void hidden() {}
  // Timers a kind adds after fadeIn and fadeOut.
  virtual void onOwnTimer(int /*timer*/) {}

 private:
  double goTouch_ = 0;
};

}  // namespace hop::game::ui
