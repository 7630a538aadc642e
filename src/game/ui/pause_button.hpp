#pragma once
// `pauseBtn`, one per run: the pause icon in the top-left corner with the run clock beside it,
// and, while paused, the dimmed picture of the moment of pausing with the health, coins and
// clock drawn again over it. The icon, Escape or back, and the platform's word that the game
// lost focus or went to the background all pause a live run the same way.
#include <string_view>

#include "game/ui/widget.hpp"

namespace hop::game::ui {

inline constexpr std::string_view kPauseScreen = "pause";

struct PauseFields {
  double goPause = 1;  // 1 while the game runs (the icon reacts), 0 while paused
  double myHealth = 100;
  double quitConfirmed = 0;  // Yes was pressed: the run ends, nothing pauses it again

  template <class F>
  void visit(F&& f) const {
    f("goPause", goPause);
    f("myHealth", myHealth);
    f("quitConfirmed", quitConfirmed);
  }
};

class PauseButton final : public Widget {
 public:
  static constexpr std::string_view kKind = "pauseBtn";
  static constexpr Groups kGroups{Group::ui};
  PauseButton();

  const PauseFields& fields() const { return v_; }
  bool paused() const { return v_.goPause == 0; }
  // The run is live: not paused, not over, no quit confirmed.
  bool live() const;
  // Resume (and Yes): the game runs again.
  void resume();
  void confirmQuit() { v_.quitConfirmed = 1; }

  void onTouchPressed(const engine::Touch& t) override;
  void onFocusLost() override;
  void onBack() override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 private:
  double iconX() const;
  void pause(bool withSound);
  void takeSnapshot();
  void drawRunning(engine::Draw& d) const;
  void drawPaused(engine::Draw& d) const;
  void drawClock(engine::Draw& d, double x1, double y1, double x2, double y2) const;

  PauseFields v_;
};

// The pause button of the scene, frozen or not; nullptr when there is none.
PauseButton* pauseButton(const engine::World& world);

}  // namespace hop::game::ui
