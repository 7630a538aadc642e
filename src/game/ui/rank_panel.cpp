/*
 * Turns a run's score into EXP and ranks, one timer step at a time. RankPanel::onCreate() works
 * out the score and keeps it in addEXP; after the fade-in, transferStep() moves it into myEXP and
 * hands over to gainRank() when the bar has no room left. gainRank() leads back to transferStep()
 * through a timer, at a fifth rank by way of a BonusCoin that calls bonusDone(). When addEXP is
 * used up, finishTransfer() saves, posts both boards and, after a run, releases the results
 * buttons.
 */
#include "game/ui/rank_panel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/ini_store.hpp"
#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/core/named_fields.hpp"
#include "game/core/run_controller.hpp"
#include "game/core/scoring.hpp"
#include "game/game.hpp"
#include "game/ui/fade.hpp"
#include "game/ui/label.hpp"
#include "game/ui/results.hpp"

namespace hop::game::ui {

namespace {

constexpr double kBigStep = 25;
constexpr double kBarGrowth = 200;
constexpr double kBonusPerFiveRanks = 50;
constexpr double kMenuDrop = 60;
// Ranks past this are not a real player's; the board's value stays a number there.
constexpr double kHighestCountedRank = 300000;

// Stored numbers pass through here because one NaN or infinity would spread through the sums that
// follow.
double finiteOr(double v, double fallback) {
  return std::isfinite(v) ? v : fallback;
}

// Floors, then clamps: with lo 0, 12.9 gives 12 and -3 gives 0. NaN would pass std::clamp
// unchanged and its conversion to an integer is undefined, so it is replaced by 0 first; infinity
// also becomes 0, not hi.
std::int64_t count(double v, double lo, double hi) {
  return static_cast<std::int64_t>(std::clamp(std::floor(finiteOr(v, 0)), lo, hi));
}

RunTally tallyOf(const GameState& s) {
  constexpr double kMost = 1e12;
  RunTally t;
  t.minutes = count(s.minutes, 0, kMost);
  t.seconds = count(s.seconds, 0, kMost);
  t.swordKills = count(s.swordKills, 0, kMost);
  t.arrowKills = count(s.arrowKills, 0, kMost);
  t.wizardKills = count(s.wizardKills, 0, kMost);
  t.heavyKills = count(s.heavyKills, 0, kMost);
  t.flyerKills = count(s.flyerKills, 0, kMost);
  t.bossCount = count(s.bossCount, 0, kMost);
  t.coins = count(s.coinBank, 0, kMost);
  return t;
}

// Kills are listed as sword, arrow, wizard, heavy, flyer. Seconds are not padded, so 3 minutes 7
// seconds reads "time 3:7".
std::string runDetail(const RunTally& t) {
  return "time " + std::to_string(t.minutes) + ":" + std::to_string(t.seconds) + " kills " +
         std::to_string(t.swordKills) + "/" + std::to_string(t.arrowKills) + "/" +
         std::to_string(t.wizardKills) + "/" + std::to_string(t.heavyKills) + "/" +
         std::to_string(t.flyerKills) + " bosses " + std::to_string(t.bossCount) + " coins " +
         std::to_string(t.coins);
}

// Takes the values as arguments instead of reading the panel, because gainRank() saves a bar that
// the panel does not show yet.
void writeBar(engine::World& world, double rank, double exp, double maxExp) {
  engine::IniAccess ini(world.storage(), "rank.ini");
  ini.write("rank", "myRank", rank);
  ini.write("rank", "myEXP", exp);
  ini.write("rank", "maxEXP", maxExp);
}

}  // namespace

// The defaults come from SavedRank's initial values. RankPanel::onCreate() repeats them as
// literals, so the two have to change together.
SavedRank readSavedRank(engine::World& world) {
  SavedRank r;
  engine::IniAccess ini(world.storage(), "rank.ini");
  r.myRank = finiteOr(ini.read("rank", "myRank", r.myRank), r.myRank);
  r.myEXP = finiteOr(ini.read("rank", "myEXP", r.myEXP), r.myEXP);
  r.maxEXP = finiteOr(ini.read("rank", "maxEXP", r.maxEXP), r.maxEXP);
  r.myBest = finiteOr(ini.read("score", "myBest", r.myBest), r.myBest);
  return r;
}

double rankBoardValue(double rank, double exp) {
  return static_cast<double>(
      rankUpload(count(rank, -1, kHighestCountedRank), count(exp, -1e12, 1e12)));
}

RankPanel::RankPanel() : Widget(kRunScreen) {
  static constexpr std::array<std::string_view, 6> kTimerNames{
      "expTick", "fadeIn", "transferStep", "rankUp", "showBonus", "fadeOut"};
  // The names follow the order of the Timer enum, because onTimer() casts the number it receives
  // back to it.
  declareTimers(kTimerNames);
  depth = depth::kScreenTop;
  alpha = 0;
}

void RankPanel::onCreate() {
  GameState& s = state(world());
  v_.resultsMode = runController(world()) ? 1 : 0;
  alpha = 0;
  v_.goEXPSound = 0;
  const RunTally tally = tallyOf(s);
  // Without a run the score is 0, so the first transferStep() goes straight to finishTransfer().
  v_.addEXP = resultsMode() ? static_cast<double>(runScore(tally)) : 0;
  // Kept apart from addEXP, which counts down during the transfer, so that the results screen goes
  // on showing the full score.
  s.myScore = v_.addEXP;
  {
    engine::IniAccess ini(world().storage(), "rank.ini");
    v_.myRank = finiteOr(ini.read("rank", "myRank", 1), 1);
    v_.myEXP = finiteOr(ini.read("rank", "myEXP", 0), 0);
    v_.maxEXP = finiteOr(ini.read("rank", "maxEXP", 2000), 2000);
    v_.myBest = finiteOr(ini.read("score", "myBest", 0), 0);
    // An equal score is not a new best.
    if (v_.addEXP > v_.myBest) {
      ini.write("score", "myBest", v_.addEXP);
      v_.myBest = v_.addEXP;
      bestThisRun_ = true;
    }
  }
  // The board's value from before this run's EXP is added.
  v_.rankUpload = rankBoardValue(v_.myRank, v_.myEXP);
  uploadDetail_ = "rank " + wholeText(v_.myRank) + " exp " + wholeText(v_.myEXP);
  arm(Timer::expTick, 1);
}

void RankPanel::update() {
  world().leaderboard().watching();
}

void RankPanel::onTimer(int timer) {
  switch (static_cast<Timer>(timer)) {
    case Timer::expTick:
      // The tick re-arms itself until finishTransfer() stops it; goEXPSound keeps it silent while
      // no EXP is moving, as during a rank-up.
      if (v_.goEXPSound == 1) world().sound().play("snd_expCounter");
      arm(Timer::expTick, 4);
      break;
    case Timer::fadeIn:
      if (fadeStep(alpha, 1, kPanelFadeStep)) {
        arm(Timer::fadeIn, 1);
      } else {
        arm(Timer::transferStep, 30);
      }
      break;
    case Timer::transferStep:
      transferStep();
      break;
    case Timer::rankUp:
      gainRank();
      break;
    case Timer::showBonus:
      world().create<BonusCoin>(x, y, id());
      break;
    case Timer::fadeOut:
      // Going away wins over a fade-in still under way.
      disarm(Timer::fadeIn);
      if (fadeStep(alpha, 0, kPanelFadeStep)) {
        arm(Timer::fadeOut, 1);
      } else {
        remove();
      }
      break;
  }
}

// Moves 25 while both the score and the room in the bar allow it, otherwise 1. With addEXP 60 and
// a bar at 1960/2000, one step of 25 leaves 35 and 1985; fifteen single steps then leave 20 and
// 2000, and the rest waits for the next rank.
void RankPanel::transferStep() {
  const double step =
      engine::atLeast(v_.addEXP, kBigStep) && engine::atMost(v_.myEXP + kBigStep, v_.maxEXP)
          ? kBigStep
          : (engine::atLeast(v_.addEXP, 1) && engine::atMost(v_.myEXP + 1, v_.maxEXP) ? 1 : 0);
  if (step > 0) {
    v_.addEXP -= step;
    v_.myEXP += step;
    v_.goEXPSound = 1;
    arm(Timer::transferStep, 1);
  } else if (engine::above(v_.addEXP, 0)) {
    // A rank is gained only when EXP is left over. A score that fills the bar exactly ends the
    // transfer with the bar full, and the rank comes with the next run's first EXP.
    v_.goEXPSound = 0;
    arm(Timer::rankUp, 30);
  } else {
    finishTransfer();
  }
}

// Kept on the device and queued for the online board whatever the connection, so a dropped
// connection never loses a result; nothing is shown here.
void RankPanel::finishTransfer() {
  disarm(Timer::expTick);
  v_.goEXPSound = 0;
  writeBar(world(), v_.myRank, v_.myEXP, v_.maxEXP);
  platform::Leaderboard& board = world().leaderboard();
  // Value and detail were both taken in onCreate(), so they describe the same rank and EXP even
  // after ranks were gained here.
  board.post(kRankBoard, v_.rankUpload, uploadDetail_);
  // The best is posted whether or not this run beat it; the run's detail goes along only if it
  // did.
  board.post(kBestBoard, v_.myBest, bestThisRun_ ? runDetail(tallyOf(state(world()))) : "");
  // Comes after writeBar(), because the leaderboard button reads its values once it is shown and
  // they must include this run.
  if (resultsMode()) armResultsButtons(world(), 30);
}

// A fifth rank already saves the next bar, so closing the game during the bonus never leaves
// a rank with the short bar; the panel shows the full bar until the bonus ends.
void RankPanel::gainRank() {
  world().sound().play("snd_levelUp");
  v_.myRank += 1;
  const bool fifth = std::fmod(v_.myRank, 5) == 0;
  if (fifth) {
    // On reaching rank 5 from a 2600 bar, the file gets 0/2800 while the panel still shows
    // 2600/2600.
    writeBar(world(), v_.myRank, 0, v_.maxEXP + kBarGrowth);
    arm(Timer::showBonus, 30);
    // No transferStep is armed on this path: the transfer rests until BonusCoin calls bonusDone().
    return;
  }
  v_.maxEXP += kBarGrowth;
  v_.myEXP = 0;
  saveBar();
  arm(Timer::transferStep, 60);
}

// Brings the panel's own fields up to the bar that gainRank() has already saved, then resumes the
// transfer.
void RankPanel::bonusDone() {
  arm(Timer::transferStep, 15);
  v_.maxEXP += kBarGrowth;
  v_.myEXP = 0;
  saveBar();
}

void RankPanel::saveBar() {
  writeBar(world(), v_.myRank, v_.myEXP, v_.maxEXP);
}

void RankPanel::drawOverlay(engine::Draw& d) {
  if (!(alpha > 0)) return;
  const GameState& s = state(world());
  const double cx = s.screen_width * 0.5;
  const double cy = s.screen_height * 0.5 + (runController(world()) ? 0 : kMenuDrop);
  const platform::Color black{0, 0, 0};
  drawLabel(d, {art::Font::label, platform::HAlign::center, black}, "rank", cx, cy - 115, alpha);
  drawLabel(d, {art::Font::large, platform::HAlign::center, black}, wholeText(v_.myRank), cx,
            cy - 100, alpha);
  drawLabel(d, {art::Font::small, platform::HAlign::center, black}, "exp", cx - 58, cy - 61, alpha);
  // The meter with a border, at the panel's opacity.
  const double x1 = cx - 42, x2 = cx + 68, y1 = cy - 62, y2 = cy - 48;
  // A bar length of zero or less, which the file could hold, draws as full and avoids the
  // division. Otherwise 500/2000 gives 0.25, or 27.5 of the meter's 110 units; the clamp keeps the
  // fill inside the border.
  const double fill = v_.maxEXP > 0 ? std::clamp(v_.myEXP / v_.maxEXP, 0.0, 1.0) : 1.0;
  d.rect(x1 - 1, y1 - 1, x2 + 1, y2 + 1, black, alpha);
  d.rect(x1, y1, x2, y2, {0, 51, 102}, alpha);
  if (fill > 0) d.rect(x1, y1, x1 + (x2 - x1) * fill, y2, {51, 153, 255}, alpha);
  drawLabel(d, {art::Font::small, platform::HAlign::right, {255, 255, 255}},
            wholeText(v_.myEXP) + "/" + wholeText(v_.maxEXP), cx + 65, cy - 61, alpha);
}

void RankPanel::describe(engine::Fields& f) const {
  listFields(f, v_);
}

BonusCoin::BonusCoin(engine::EntityId panel) : Widget(kRunScreen), panel_(panel) {
  static constexpr std::array<std::string_view, 2> kTimerNames{"fadeIn", "fadeOut"};
  declareTimers(kTimerNames);
  setSprite("spr_bonusCoin");
  animSpeed = 0;
  depth = depth::kScreenTop - 10;
}

// The coins go to the saved balance at once, and to this run's count on the screen; they are
// counted as banked already so no later banking adds them twice.
void BonusCoin::onCreate() {
  const RankPanel* p = world().get<RankPanel>(panel_);
  // gainRank() has raised the rank by now, so rank 5 pays 50 and rank 10 pays 100. If the panel is
  // already gone the bonus is 0.
  v_.bonusAmount = p ? std::floor(p->fields().myRank / 5) * kBonusPerFiveRanks : 0;
  {
    engine::IniAccess ini(world().storage(), "coinBank.ini");
    ini.write("coin", "bank", finiteOr(ini.read("coin", "bank", 0), 0) + v_.bonusAmount);
  }
  GameState& s = state(world());
  s.coinBank += v_.bonusAmount;
  s.lastAddition += v_.bonusAmount;
  placeFromCentre(0, 0);
  arm(Timer::fadeIn, 1);
}

// Fades in, holds for 180 frames and fades out; only then does the panel's transfer go on.
void BonusCoin::onTimer(int timer) {
  if (static_cast<Timer>(timer) == Timer::fadeIn) {
    if (fadeStep(v_.whiteAlpha, 1, kPanelFadeStep)) {
      arm(Timer::fadeIn, 1);
    } else {
      arm(Timer::fadeOut, 180);
    }
    return;
  }
  if (fadeStep(v_.whiteAlpha, 0, kPanelFadeStep)) {
    arm(Timer::fadeOut, 1);
    return;
  }
  // The panel is looked up again by id, since it may have been removed during the display. The
  // coins do not depend on it, having been paid in onCreate().
  if (RankPanel* p = world().get<RankPanel>(panel_)) p->bonusDone();
  remove();
}

void BonusCoin::drawOverlay(engine::Draw& d) {
  drawSprite(d, v_.whiteAlpha);
  drawLabel(d, {art::Font::large, platform::HAlign::center, {0, 0, 0}}, wholeText(v_.bonusAmount),
            screenX(), screenY() - 14, v_.whiteAlpha);
}

void BonusCoin::describe(engine::Fields& f) const {
  listFields(f, v_);
}

}  // namespace hop::game::ui
