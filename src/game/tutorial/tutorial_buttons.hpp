#pragma once
// The buttons that end a demonstration. The first play's start button wakes after 60 frames,
// takes one press, stores the run's choice at the release and whitens the screen before the
// chosen map; the controls demonstration's back button fades out and hands the screen back
// to the options.
#include <string_view>

#include "game/frontend/choice_screen.hpp"
#include "game/ui/widget.hpp"

namespace hop::game {

struct StartButtonFields {
  double whiteAlpha = 0;
  double goBtn = 0;  // pressable
  double goR = 0;    // pressed, waiting for the release

  template <class F>
  void visit(F&& f) const {
    f("whiteAlpha", whiteAlpha);
    f("goBtn", goBtn);
    f("goR", goR);
  }
};

class StartButtonTut final : public ui::Widget {
 public:
  static constexpr std::string_view kKind = "startButtonTut";
  static constexpr Groups kGroups{Group::ui};
  enum class Timer { enableDelay, whiteOut, launchRun };
  StartButtonTut();

  void onCreate() override;
  void onTimer(int timer) override;
  void onTouchPressed(const engine::Touch& t) override;
  void onTouchReleased(const engine::Touch& t) override;
  // Its sprite in the world pass, under the tutorial's veil; its white-out over everything.
  void draw(engine::Draw& d) override { drawSelf(d); }
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 private:
  StartButtonFields v_;
};

class BackButtonControls final : public MenuBack {
 public:
  static constexpr std::string_view kKind = "backButtonControls";
  static constexpr Groups kGroups{Group::ui};

 protected:
  void act() override { leave(); }
  void followUp() override;
};

}  // namespace hop::game
