#pragma once
// `results`, the results screen the death sequence opens over the frozen run: a white flash
// that clears, the panel with the run's coins, time, kills and score, the rank panel, and
// four buttons that fade in once the EXP transfer has ended (restart, quit, sound options,
// leaderboards). A save that failed during the run is told beside the values.
#include <string_view>

#include "game/ui/board_ask.hpp"
#include "game/ui/buttons.hpp"

namespace hop::game::ui {

inline constexpr std::string_view kResultsScreen = "results";

struct ResultsFields {
  double alpha = 0;  // the panel's
  double whiteAlpha = 1;

  template <class F>
  void visit(F&& f) const {
    f("alpha", alpha);
    f("whiteAlpha", whiteAlpha);
  }
};

class Results final : public Widget {
 public:
  static constexpr std::string_view kKind = "results";
  static constexpr Groups kGroups{Group::ui};
  enum class Timer { clearFlash, fadeIn, fadeOut };
  Results();

  const ResultsFields& fields() const { return v_; }
  void fadeIn(int frames) { arm(Timer::fadeIn, frames); }
  void fadeOut(int frames) { arm(Timer::fadeOut, frames); }

  void onCreate() override;
  void onTimer(int timer) override;
  void update() override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 private:
  void drawValues(engine::Draw& d, double cx, double top) const;
  ResultsFields v_;
};

class RestartButton final : public FadingButton {
 public:
  static constexpr std::string_view kKind = "restartButton";
  static constexpr Groups kGroups{Group::ui};
  RestartButton() : FadingButton(kResultsScreen, "spr_restartBtn") {}

 private:
  std::array<double, 2> offset() const override;
  void act() override;
};

class QuitButton final : public FadingButton {
 public:
  static constexpr std::string_view kKind = "quitButton";
  static constexpr Groups kGroups{Group::ui};
  QuitButton() : FadingButton(kResultsScreen, "spr_quitBtn") {}

 private:
  std::array<double, 2> offset() const override;
  void act() override;
};

class OptionsButtonDeath final : public FadingButton {
 public:
  static constexpr std::string_view kKind = "optionsButtonDeath";
  static constexpr Groups kGroups{Group::ui};
  OptionsButtonDeath() : FadingButton(kResultsScreen, "spr_optionsDeathBtn") {}

 private:
  std::array<double, 2> offset() const override;
  void act() override;
  void hidden() override;
};

using LeaderboardDeathFields = BoardAskFields;

class LeaderboardDeath final : public FadingButton {
 public:
  static constexpr std::string_view kKind = "leaderboardDeath";
  static constexpr Groups kGroups{Group::ui};
  enum class Timer { fadeIn, fadeOut, fadeUnavailableNotice, fadeOfflineNotice };
  LeaderboardDeath();

  const LeaderboardDeathFields& fields() const { return v_; }
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 private:
  std::array<double, 2> offset() const override;
  void act() override;
  void shown() override;
  void onOwnTimer(int timer) override;
  LeaderboardDeathFields v_;
};

class ResultsBack final : public PressButton {
 public:
  static constexpr std::string_view kKind = "resultsBack";
  static constexpr Groups kGroups{Group::ui};
  ResultsBack() : PressButton(kResultsScreen, "spr_backBtn") {}
  void onCreate() override { placeOnScreen(70, 25); }
  void onBack() override;

 private:
  void act() override;
};

// The rank panel's transfer has ended: the four buttons fade in `frames` later.
void armResultsButtons(engine::World& world, int frames);

}  // namespace hop::game::ui
