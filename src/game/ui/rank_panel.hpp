#pragma once
// `rank`, the rank and experience panel: on the results screen it turns the run's score into
// EXP that runs visibly into the bar, gains ranks (a coin bonus every fifth), saves the rank
// and posts both boards; in the menu it only shows the rank. `bonusCoin` shows a fifth rank's
// coins and pays them.
#include <string>
#include <string_view>

#include "engine/world.hpp"
#include "game/ui/widget.hpp"

namespace hop::game::ui {

// Board identifiers (configuration values).
inline constexpr std::string_view kRankBoard = "rank";
inline constexpr std::string_view kBestBoard = "best";

struct RankFields {
  double addEXP = 0;
  double myRank = 1;
  double myEXP = 0;
  double maxEXP = 2000;
  double myBest = 0;
  double rankUpload = 0;
  double goEXPSound = 0;
  double resultsMode = 0;  // 1 in a map scene, 0 in the menu

  template <class F>
  void visit(F&& f) const {
    f("addEXP", addEXP);
    f("myRank", myRank);
    f("myEXP", myEXP);
    f("maxEXP", maxEXP);
    f("myBest", myBest);
    f("rankUpload", rankUpload);
    f("goEXPSound", goEXPSound);
    f("resultsMode", resultsMode);
  }
};

// "rank.ini"'s values; one not a number reads as its default.
struct SavedRank {
  double myRank = 1, myEXP = 0, maxEXP = 2000, myBest = 0;
};
SavedRank readSavedRank(engine::World& world);
// The rank board's value for a rank and the EXP inside it.
double rankBoardValue(double rank, double exp);

class RankPanel final : public Widget {
 public:
  static constexpr std::string_view kKind = "rank";
  static constexpr Groups kGroups{Group::ui};
  enum class Timer { expTick, fadeIn, transferStep, rankUp, showBonus, fadeOut };
  RankPanel();

  const RankFields& fields() const { return v_; }
  void fadeIn(int frames) { arm(Timer::fadeIn, frames); }
  void fadeOut(int frames) { arm(Timer::fadeOut, frames); }
  // The bonus display has ended: the next bar starts.
  void bonusDone();
  bool resultsMode() const { return v_.resultsMode == 1; }

  void onCreate() override;
  void onTimer(int timer) override;
  void update() override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 private:
  void transferStep();
  void finishTransfer();
  void gainRank();
  void saveBar();

  RankFields v_;
  bool bestThisRun_ = false;
  // The rank and EXP behind `rankUpload`: the detail posted with it names the same values.
  std::string uploadDetail_;
};

struct BonusFields {
  double bonusAmount = 0;
  double whiteAlpha = 0;

  template <class F>
  void visit(F&& f) const {
    f("bonusAmount", bonusAmount);
    f("whiteAlpha", whiteAlpha);
  }
};

class BonusCoin final : public Widget {
 public:
  static constexpr std::string_view kKind = "bonusCoin";
  static constexpr Groups kGroups{Group::ui};
  enum class Timer { fadeIn, fadeOut };
  explicit BonusCoin(engine::EntityId panel);

  void onCreate() override;
  void onTimer(int timer) override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 private:
  BonusFields v_;
  engine::EntityId panel_;
};

}  // namespace hop::game::ui
