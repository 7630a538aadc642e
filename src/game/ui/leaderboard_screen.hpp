#pragma once
// The leaderboard screen that show() opens over the results: the device's ten best of both
// boards side by side, with where the online top ten goes (and "offline" when there is no
// connection), and a back button that closes it. It has a screen of its own on the stack, so
// nothing beneath reacts while it is up.
#include <string_view>
#include <vector>

#include "engine/device_boards.hpp"
#include "game/ui/buttons.hpp"

namespace hop::game::ui {

inline constexpr std::string_view kLeaderboardScreen = "leaderboard";

struct LeaderboardScreenFields {
  double rankEntries = 0;  // how many places each board of the device shows
  double bestEntries = 0;
  double offline = 0;

  template <class F>
  void visit(F&& f) const {
    f("rankEntries", rankEntries);
    f("bestEntries", bestEntries);
    f("offline", offline);
  }
};

class LeaderboardScreen final : public Widget {
 public:
  static constexpr std::string_view kKind = "leaderboardScreen";
  static constexpr Groups kGroups{Group::ui};
  LeaderboardScreen() : Widget(kLeaderboardScreen) {}

  const LeaderboardScreenFields& fields() const { return v_; }
  const std::vector<engine::BoardEntry>& rankBoard() const { return rank_; }
  const std::vector<engine::BoardEntry>& bestBoard() const { return best_; }
  void onCreate() override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 private:
  LeaderboardScreenFields v_;
  std::vector<engine::BoardEntry> rank_, best_;
};

class LeaderboardBack final : public PressButton {
 public:
  static constexpr std::string_view kKind = "leaderboardBack";
  static constexpr Groups kGroups{Group::ui};
  LeaderboardBack() : PressButton(kLeaderboardScreen, "spr_backBtn") {}
  void onCreate() override;
  void onBack() override;

 private:
  void act() override;
};

// Asks the leaderboard to show the boards and opens the screen over whatever is up.
void showBoards(engine::World& world);

}  // namespace hop::game::ui
