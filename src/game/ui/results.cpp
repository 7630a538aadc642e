/*
 * Runs the results screen, from the white flash to the choice of what comes next.
 * Results::onCreate() creates the four buttons and the RankPanel, and once the flash has cleared
 * its timer starts the fades of both panels. The buttons wait until RankPanel::finishTransfer()
 * calls armResultsButtons(). Restart and quit leave for the menu scene; options fades the buttons
 * and the results panel out, and ResultsBack brings them back.
 */
#include "game/ui/results.hpp"

#include "engine/ini_store.hpp"
#include "engine/world.hpp"
#include "game/core/depths.hpp"
#include "game/core/named_fields.hpp"
#include "game/core/run_controller.hpp"
#include "game/game.hpp"
#include "game/ui/fade.hpp"
#include "game/ui/label.hpp"
#include "game/ui/rank_panel.hpp"
#include "game/ui/sound_options.hpp"

namespace hop::game::ui {

namespace {

constexpr double kShift = 35;
constexpr double kSide = 170;

double shift(const engine::World& world) {
  return state(world).shift;
}

// Both ways out lead to the "menu" scene, so this value is what tells a restart (1) from a quit
// (0).
void writeRestart(engine::World& world, double goRestart) {
  engine::IniAccess ini(world.storage(), "restart.ini");
  ini.write("restart", "goRestart", goRestart);
}

template <class K>
void forEach(engine::World& world, auto&& fn) {
  // Calls fn at most once per kind, and a button that does not exist is passed over.
  if (K* k = findAny<K>(world)) fn(*k);
}

// Every one of the four buttons.
void forButtons(engine::World& world, auto&& fn) {
  forEach<RestartButton>(world, fn);
  forEach<QuitButton>(world, fn);
  forEach<OptionsButtonDeath>(world, fn);
  forEach<LeaderboardDeath>(world, fn);
}

}  // namespace

Results::Results() : Widget(kResultsScreen) {
  static constexpr std::array<std::string_view, 3> kTimerNames{"clearFlash", "fadeIn", "fadeOut"};
  declareTimers(kTimerNames);
  setSprite("spr_results");
  animSpeed = 0;
  alpha = 0;
}

void Results::onCreate() {
  GameState& s = state(world());
  // Set before the panel is placed and the buttons are created, because their offsets add it:
  // Restart comes to 35 + 35 = 70 and Quit to -35 + 35 = 0.
  s.shift = kShift;
  // From here on the run's own widgets are no longer on the top screen and get no touches.
  s.screens.open(kResultsScreen);
  placeFromCentre(0, s.shift);
  // Resets to a hidden panel under a fully white screen, the state the clearFlash timer starts
  // from.
  v_ = {};
  const double vx = world().view().x, vy = world().view().y;
  world().create<RestartButton>(vx, vy);
  world().create<QuitButton>(vx, vy);
  world().create<OptionsButtonDeath>(vx, vy);
  world().create<LeaderboardDeath>(vx, vy);
  world().create<RankPanel>(vx, vy);
  arm(Timer::clearFlash, 15);
}

// While the results are up the leaderboard button's answer is kept fresh.
void Results::update() {
  world().leaderboard().watching();
}

void Results::onTimer(int timer) {
  switch (static_cast<Timer>(timer)) {
    case Timer::clearFlash:
      if (fadeStep(v_.whiteAlpha, 0, kPanelFadeStep)) {
        arm(Timer::clearFlash, 1);
      } else {
        // Both fades get the same delay of 30 frames, so the rank panel and the results appear
        // together.
        if (RankPanel* r = findAny<RankPanel>(world())) r->fadeIn(30);
        arm(Timer::fadeIn, 30);
      }
      break;
    case Timer::fadeIn:
      if (fadeStep(v_.alpha, 1, kPanelFadeStep)) arm(Timer::fadeIn, 1);
      break;
    case Timer::fadeOut:
      if (fadeStep(v_.alpha, 0, kPanelFadeStep)) {
        arm(Timer::fadeOut, 1);
        // A flash or fade-in still pending would bring the panel back while it is going away.
        disarm(Timer::clearFlash);
        disarm(Timer::fadeIn);
      }
      break;
  }
  alpha = v_.alpha;
}

void Results::drawOverlay(engine::Draw& d) {
  const GameState& s = state(world());
  const double cx = s.screen_width * 0.5, cy = s.screen_height * 0.5;
  drawSprite(d, v_.alpha);
  drawValues(d, cx, cy + shift(world()));
  const RunController* c = runController(world());
  if (c && c->saveFailedThisRun() && v_.alpha > 0) {
    drawLabel(d, {art::Font::small, platform::HAlign::center, {150, 0, 0}},
              "Progress could not be saved", cx, cy + shift(world()) + 74, v_.alpha);
  }
  // Drawn last so that the white covers the panel and its values.
  if (v_.whiteAlpha > 0)
    d.rect(0, 0, s.screen_width, s.screen_height, {255, 255, 255}, v_.whiteAlpha);
}

// Coins, time, kills and score, read every frame.
void Results::drawValues(engine::Draw& d, double cx, double top) const {
  if (!(v_.alpha > 0)) return;
  const GameState& s = state(world());
  const Label look{art::Font::counter, platform::HAlign::right, {0, 0, 0}};
  drawLabel(d, look, wholeText(s.coinBank), cx + 110, top - 25, v_.alpha);
  drawLabel(d, look, clockText(s.minutes, s.seconds), cx + 110, top - 3, v_.alpha);
  drawLabel(d, look, wholeText(s.killCount), cx + 110, top + 19, v_.alpha);
  drawLabel(d, look, wholeText(s.myScore), cx + 110, top + 43, v_.alpha);
}

void Results::describe(engine::Fields& f) const {
  listFields(f, v_);
}

std::array<double, 2> RestartButton::offset() const {
  return {kSide, 35 + shift(world())};
}

void RestartButton::act() {
  writeRestart(world(), 1);
  world().changeScene("menu");
}

std::array<double, 2> QuitButton::offset() const {
  return {kSide, -35 + shift(world())};
}

void QuitButton::act() {
  // Written even though it is 0, since a 1 from an earlier restart could otherwise still stand in
  // the file.
  writeRestart(world(), 0);
  world().changeScene("menu");
}

std::array<double, 2> OptionsButtonDeath::offset() const {
  return {-kSide, 35 + shift(world())};
}

void OptionsButtonDeath::act() {
  engine::World& w = world();
  w.sound().play("snd_buttonPressPause");
  // The other buttons lose their touches at once, not at the end of the fade, so a press on a
  // fading Restart cannot change the scene. This button is skipped because it is switched off
  // below; its hidden() carries on from there.
  forButtons(w, [this](FadingButton& b) {
    if (&b == this) return;
    b.fadeOut(1);
    b.setTouchable(false);
  });
  if (Results* r = findAny<Results>(w)) r->fadeOut(1);
  setTouchable(false);
  fadeOut(1);
}

// Once gone, the sound options open; the rank panel stays above them.
void OptionsButtonDeath::hidden() {
  engine::World& w = world();
  openSoundOptions(w, kResultsScreen);
  w.create<ResultsBack>(w.view().x, w.view().y);
}

void ResultsBack::act() {
  engine::World& w = world();
  w.sound().play("snd_buttonPressPause");
  closeSoundOptions(w);
  forButtons(w, [](FadingButton& b) { b.fadeIn(1); });
  // Fades in the results panel alone: the flash and the rank panel's transfer are not run a second
  // time.
  if (Results* r = findAny<Results>(w)) r->fadeIn(1);
  remove();
}

void ResultsBack::onBack() {
  if (takeBack()) act();
}

LeaderboardDeath::LeaderboardDeath() : FadingButton(kResultsScreen, "spr_leaderboardDeathBtn") {
  static constexpr std::array<std::string_view, 2> kTimerNames{"fadeUnavailableNotice",
                                                               "fadeOfflineNotice"};
  // Only the two notice timers are named here, in the order the enum lists them after fadeIn and
  // fadeOut.
  declareTimers(kTimerNames);
}

std::array<double, 2> LeaderboardDeath::offset() const {
  return {-kSide, -35 + shift(world())};
}

// The values include this run's EXP, saved by the time the button shows.
void LeaderboardDeath::shown() {
  // act() passes these values to askForBoards(), so they are read before touches are turned on.
  readBoardValues(world(), v_);
  setTouchable(true);
}

void LeaderboardDeath::act() {
  world().sound().play("snd_buttonPressPause");
  // A notice stays for kNoticeHold frames before its timer starts the fade; with none, no timer is
  // armed.
  switch (askForBoards(world(), v_)) {
    case BoardNotice::offline:
      arm(Timer::fadeOfflineNotice, kNoticeHold);
      break;
    case BoardNotice::unavailable:
      arm(Timer::fadeUnavailableNotice, kNoticeHold);
      break;
    case BoardNotice::none:
      break;
  }
}

// Each notice has its own timer and opacity, so one can fade without changing the other.
void LeaderboardDeath::onOwnTimer(int timer) {
  if (static_cast<Timer>(timer) == Timer::fadeUnavailableNotice) {
    if (fadeStep(v_.LUAlpha, 0, kPanelFadeStep)) arm(Timer::fadeUnavailableNotice, 1);
  } else if (fadeStep(v_.NIAlpha, 0, kPanelFadeStep)) {
    arm(Timer::fadeOfflineNotice, 1);
  }
}

void LeaderboardDeath::drawOverlay(engine::Draw& d) {
  // The button is drawn first, so the notices lie over it.
  FadingButton::drawOverlay(d);
  drawBoardNotices(d, world(), v_);
}

void LeaderboardDeath::describe(engine::Fields& f) const {
  FadingButton::describe(f);
  listFields(f, v_);
}

// The fade-ins are armed together, so the buttons appear as one group `frames` later.
void armResultsButtons(engine::World& world, int frames) {
  forButtons(world, [frames](FadingButton& b) { b.fadeIn(frames); });
}

}  // namespace hop::game::ui
