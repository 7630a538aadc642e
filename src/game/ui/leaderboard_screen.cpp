/*
 * Shows the rank and best-score boards side by side over a dark backdrop. The screen reads the
 * device's entries and the connection state once, at creation, and makes its own back button; the
 * online standing is asked for again in each draw, so a column can change to the online layout
 * while the screen is up. Closing goes through the back button, which undoes both the stack entry
 * and the screen object.
 */
#include "game/ui/leaderboard_screen.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/world.hpp"
#include "game/core/depths.hpp"
#include "game/core/named_fields.hpp"
#include "game/game.hpp"
#include "game/ui/label.hpp"
#include "game/ui/rank_panel.hpp"

namespace hop::game::ui {

namespace {

// Online rows reach 140 to either side of a column's centre, so 150 leaves 10 on each side of the
// middle and 20 between the boards.
constexpr double kColumn = 150;  // each board's centre from the screen centre
constexpr double kTop = 52;
constexpr double kRow = 19;
constexpr double kOnlineTop = kTop + 12;  // below the sub-headings

// yyyymmdd as yyyy-mm-dd.
std::string dateText(double date) {
  // The lowest two digits are the day, the next two the month and the rest the year. The
  // remainders keep each part to its width; a date of 0 comes out as 0000-00-00.
  const long d = std::lround(date);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(d / 10000 % 10000),
                static_cast<int>(d / 100 % 100), static_cast<int>(d % 100));
  return text;
}

// A rank place shows the rank and EXP behind its value; a score place the score.
std::string placeText(std::string_view board, const engine::BoardEntry& e) {
  // An entry with fewer than two detail numbers falls through to its plain value, which keeps both
  // indexes in range.
  if (board == kRankBoard && e.detail.size() >= 2) {
    return "Rank " + wholeText(e.detail[0]) + "  " + wholeText(e.detail[1]) + " EXP";
  }
  return wholeText(e.value);
}

// 1234567 as "1 234 567".
std::string grouped(double n) {
  std::string digits = wholeText(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A space goes in wherever a multiple of three digits is left: with seven digits that is
    // before the second (six left) and the fifth (three left). The test on i keeps a six-digit
    // number from starting with a space.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

// The online board beside the device's best: its top ten with names, and the player's place.
void drawOnline(engine::Draw& d, const platform::OnlineStanding& online,
                const std::vector<engine::BoardEntry>& entries, std::string_view board, double cx) {
  const Label sub{art::Font::small, platform::HAlign::center, {200, 200, 120}};
  const Label left{art::Font::small, platform::HAlign::left, {255, 255, 255}};
  const Label right{art::Font::small, platform::HAlign::right, {170, 170, 170}};
  // Clear of the back button above the left column.
  drawLabel(d, sub, "This device", cx - 75, kTop - 4);
  drawLabel(d, sub, "Online", cx + 70, kTop - 4);
  if (entries.empty()) drawLabel(d, right, "No results yet", cx - 10, kOnlineTop);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double y = kOnlineTop + kRow * static_cast<double>(i);
    drawLabel(d, left, std::to_string(i + 1) + ".  " + placeText(board, entries[i]), cx - 140, y);
  }
  // Stops at kBoardPlaces even if more places arrive, since the player's own line sits just 1.2
  // rows below the last one.
  for (std::size_t i = 0; i < online.top.size() && i < engine::kBoardPlaces; ++i) {
    const platform::OnlinePlace& p = online.top[i];
    const double y = kOnlineTop + kRow * static_cast<double>(i);
    drawLabel(d, left, wholeText(p.place) + ". " + p.name, cx + 2, y);
    drawLabel(d, right, grouped(p.value), cx + 140, y);
  }
  // A place below 1 means the player has no position on the board.
  const std::string mine = online.place >= 1
                               ? "You: #" + grouped(online.place) + " of " + grouped(online.total)
                               : "You: not on the board yet";
  drawLabel(d, sub, mine, cx, kOnlineTop + kRow * (engine::kBoardPlaces + 0.2));
}

void drawColumn(engine::Draw& d, std::string_view board, std::string_view title,
                const std::vector<engine::BoardEntry>& entries, double cx, bool offline,
                const platform::OnlineStanding& standing) {
  const Label heading{art::Font::body, platform::HAlign::center, {255, 255, 255}};
  const Label place{art::Font::small, platform::HAlign::left, {255, 255, 255}};
  const Label date{art::Font::small, platform::HAlign::right, {170, 170, 170}};
  drawLabel(d, heading, title, cx, kTop - 30);
  // The online layout needs both a known standing and a connection when the screen opened.
  // Otherwise the device's entries get the whole column, with their dates, and a closing line says
  // why the online part is absent.
  if (standing.known && !offline) return drawOnline(d, standing, entries, board, cx);
  if (entries.empty()) drawLabel(d, date, "No results yet", cx + 60, kTop);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double y = kTop + kRow * static_cast<double>(i);
    drawLabel(d, place, std::to_string(i + 1) + ".  " + placeText(board, entries[i]), cx - 110, y);
    drawLabel(d, date, dateText(entries[i].date), cx + 110, y);
  }
  const Label online{art::Font::small, platform::HAlign::center, {200, 200, 120}};
  drawLabel(d, online, offline ? "Online top ten: offline" : "Online top ten: not set up", cx,
            kTop + kRow * (engine::kBoardPlaces + 0.5));
}

}  // namespace

void LeaderboardScreen::onCreate() {
  depth = depth::kBoardScreen;
  // Opened here and closed in LeaderboardBack::act; the two calls must stay paired, or the stack
  // would keep a screen that has nothing on it.
  state(world()).screens.open(kLeaderboardScreen);
  placeFromCentre(0, 0);
  rank_ = engine::readBoard(world().storage(), kRankBoard);
  best_ = engine::readBoard(world().storage(), kBestBoard);
  v_.rankEntries = static_cast<double>(rank_.size());
  v_.bestEntries = static_cast<double>(best_.size());
  v_.offline = world().leaderboard().networkPresent() ? 0 : 1;
  world().create<LeaderboardBack>(world().view().x, world().view().y);
}

void LeaderboardScreen::drawOverlay(engine::Draw& d) {
  const GameState& s = state(world());
  const double cx = s.screen_width * 0.5;
  d.rect(0, 0, s.screen_width, s.screen_height, {20, 20, 30}, 0.95);
  const platform::Leaderboard& board = world().leaderboard();
  drawColumn(d, kRankBoard, "Rank", rank_, cx - kColumn, v_.offline == 1,
             board.standing(kRankBoard));
  drawColumn(d, kBestBoard, "Best score", best_, cx + kColumn, v_.offline == 1,
             board.standing(kBestBoard));
}

void LeaderboardScreen::describe(engine::Fields& f) const {
  listFields(f, v_);
}

void LeaderboardBack::onCreate() {
  depth = depth::kBoardScreen - 10;
  placeOnScreen(70, 25);
}

void LeaderboardBack::act() {
  engine::World& w = world();
  w.sound().play("snd_buttonPressPause");
  // The back button belongs to the same screen as the board, so it has to remove itself as well as
  // the LeaderboardScreen.
  state(w).screens.close(kLeaderboardScreen);
  removeAll<LeaderboardScreen>(w);
  remove();
}

void LeaderboardBack::onBack() {
  if (takeBack()) act();
}

void showBoards(engine::World& world) {
  world.leaderboard().show();
  // A second screen would open the stack entry again and bring a second back button, so a repeated
  // request keeps the one already up.
  if (findAny<LeaderboardScreen>(world) == nullptr) {
    world.create<LeaderboardScreen>(world.view().x, world.view().y);
  }
}

}  // namespace hop::game::ui
