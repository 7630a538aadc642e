/*
 * Turns the saved rank into board values and answers a press on a leaderboard button.
 * readBoardValues has to run before askForBoards, which posts the fields as they stand; without it
 * the posts would carry the initial zeros. A refused press posts nothing and only raises an alpha,
 * which drawBoardNotices shows until the caller has faded it.
 */
#include "game/ui/board_ask.hpp"

#include "game/game.hpp"
#include "game/ui/label.hpp"
#include "game/ui/leaderboard_screen.hpp"
#include "game/ui/rank_panel.hpp"

namespace hop::game::ui {

void readBoardValues(engine::World& world, BoardAskFields& v) {
  const SavedRank r = readSavedRank(world);
  v.myRank = r.myRank;
  v.myBest = r.myBest;
  v.myEXP = r.myEXP;
  v.rankUpload = rankBoardValue(r.myRank, r.myEXP);
}

BoardNotice askForBoards(engine::World& world, BoardAskFields& v) {
  platform::Leaderboard& board = world.leaderboard();
  if (!board.networkPresent()) {
    v.NIAlpha = 1;
    return BoardNotice::offline;
  }
  if (!board.serviceAvailable()) {
    v.LUAlpha = 1;
    return BoardNotice::unavailable;
  }
  board.post(kRankBoard, v.rankUpload,
             "rank " + wholeText(v.myRank) + " exp " + wholeText(v.myEXP));
  // Both posts come before showBoards, because the screen reads the device's boards once, when it
  // is created.
  board.post(kBestBoard, v.myBest, "");
  showBoards(world);
  return BoardNotice::none;
}

void drawBoardNotices(engine::Draw& d, const engine::World& world, const BoardAskFields& v) {
  const GameState& s = state(world);
  const double cx = s.screen_width * 0.5, cy = s.screen_height * 0.5;
  drawNotice(d, "Leaderboard Unavailable", 320, cx, cy, v.LUAlpha);
  drawNotice(d, "No Internet Connection", 310, cx, cy, v.NIAlpha);
}

}  // namespace hop::game::ui
