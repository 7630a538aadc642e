#pragma once
// What the two leaderboard buttons (the results screen's and the menu's rank screen's) share:
// the rank and best score they post, read from the saved rank, and the answer to a press,
// which is a notice when there is no connection or no service and otherwise the two posts and
// the boards shown. Each notice is shown fully for 60 frames and faded out in 10.
#include <string_view>

#include "engine/draw.hpp"
#include "engine/world.hpp"

namespace hop::game::ui {

struct BoardAskFields {
  double LUAlpha = 0, NIAlpha = 0;
  double myRank = 0, myBest = 0, myEXP = 0, rankUpload = 0;

  template <class F>
  void visit(F&& f) const {
    f("LUAlpha", LUAlpha);
    f("NIAlpha", NIAlpha);
    f("myRank", myRank);
    f("myBest", myBest);
    f("myEXP", myEXP);
    f("rankUpload", rankUpload);
  }
};

enum class BoardNotice { none, unavailable, offline };
inline constexpr int kNoticeHold = 60;

// Reads the saved rank into the values a press posts.
void readBoardValues(engine::World& world, BoardAskFields& v);
// Answers a press; no network beats an unavailable service. Returns the notice raised (its
// alpha is 1 now; the caller arms its fade kNoticeHold frames on).
BoardNotice askForBoards(engine::World& world, BoardAskFields& v);
// Both notices at their alphas, around the screen centre.
void drawBoardNotices(engine::Draw& d, const engine::World& world, const BoardAskFields& v);

}  // namespace hop::game::ui
