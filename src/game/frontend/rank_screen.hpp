#pragma once
// The menu's rank screen: the rank panel without a score to add, a leaderboard button that
// posts the saved rank and best score and shows the boards (or tells why it cannot), and the
// back button to the title.
#include <array>
#include <string_view>

#include "game/frontend/choice_screen.hpp"
#include "game/ui/board_ask.hpp"

namespace hop::game {

class ShowRank final : public ui::MenuButton {
 public:
  static constexpr std::string_view kKind = "showRank";
  static constexpr Groups kGroups{Group::ui};
  // After fadeIn, leave and dismiss.
  enum class NoticeTimer { fadeUnavailableNotice = 3, fadeOfflineNotice };
  ShowRank();
  const ui::BoardAskFields& board() const { return v_; }

  void onCreate() override;
  void onTimer(int timer) override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 protected:
  void place() override;
  void act() override;

 private:
  ui::BoardAskFields v_;
};

class BackButtonRank final : public MenuBack {
 public:
  static constexpr std::string_view kKind = "backButtonRank";
  static constexpr Groups kGroups{Group::ui};

 protected:
  void act() override;
  void followUp() override { openNext(world(), MenuInit::Timer::reopenTitle); }
};

void openRankScreen(engine::World& world);

inline constexpr std::array<std::string_view, 2> kRankScreenSprites{"spr_globalRank",
                                                                    "spr_globalRankDark"};

}  // namespace hop::game
