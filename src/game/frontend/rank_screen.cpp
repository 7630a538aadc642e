#include "game/frontend/rank_screen.hpp"

#include "game/core/depths.hpp"
#include "game/core/named_fields.hpp"
#include "game/frontend/screen_moves.hpp"
#include "game/game.hpp"
#include "game/ui/fade.hpp"
#include "game/ui/rank_panel.hpp"

namespace hop::game {

namespace {
constexpr int kPanelFadeInDelay = 15;
}  // namespace

ShowRank::ShowRank()
    : MenuButton(kMenuScreen, {"spr_globalRank", "spr_globalRankDark", kChoicePressDistance,
                               ui::kPanelFadeStep}) {
  static constexpr std::array<std::string_view, 2> kNames{"fadeUnavailableNotice",
                                                          "fadeOfflineNotice"};
  declareTimers(kNames);
  // Its notices cover the rank panel, which draws over the screen's buttons.
  depth = depth::kScreenTop - 1;
}

void ShowRank::onCreate() {
  MenuButton::onCreate();
  ui::readBoardValues(world(), v_);
}

void ShowRank::place() {
  placeFromCentre(0, 75 * verticalScale(state(world())));
}

// Usable again at once: it can be pressed as often as the player likes.
void ShowRank::act() {
  buttonFields().goBtn = 1;
  switch (ui::askForBoards(world(), v_)) {
    case ui::BoardNotice::offline:
      armIndex(static_cast<int>(NoticeTimer::fadeOfflineNotice), ui::kNoticeHold);
      break;
    case ui::BoardNotice::unavailable:
      armIndex(static_cast<int>(NoticeTimer::fadeUnavailableNotice), ui::kNoticeHold);
      break;
    case ui::BoardNotice::none:
      break;
  }
}

void ShowRank::onTimer(int timer) {
  if (timer == static_cast<int>(NoticeTimer::fadeUnavailableNotice)) {
    if (ui::fadeStep(v_.LUAlpha, 0, ui::kPanelFadeStep)) armIndex(timer, 1);
    return;
  }
  if (timer == static_cast<int>(NoticeTimer::fadeOfflineNotice)) {
    if (ui::fadeStep(v_.NIAlpha, 0, ui::kPanelFadeStep)) armIndex(timer, 1);
    return;
  }
  MenuButton::onTimer(timer);
}

void ShowRank::drawOverlay(engine::Draw& d) {
  MenuButton::drawOverlay(d);
  ui::drawBoardNotices(d, world(), v_);
}

void ShowRank::describe(engine::Fields& f) const {
  MenuButton::describe(f);
  listFields(f, v_);
}

// The panel fades out by its own steps of 0.1; the leaderboard button goes with it, a fade-in
// still under way stopped, so it never steps up again over the title.
void BackButtonRank::act() {
  engine::World& w = world();
  leave();
  if (ui::RankPanel* r = ui::findAny<ui::RankPanel>(w)) r->fadeOut(1);
  dismissEach<ShowRank>(w);
  disableEach<ShowRank>(w);
}

void openRankScreen(engine::World& w) {
  w.create<ui::RankPanel>(w.view().x, w.view().y).fadeIn(kPanelFadeInDelay);
  w.create<BackButtonRank>(0, 0);
  w.create<ShowRank>(0, 0);
}

}  // namespace hop::game
