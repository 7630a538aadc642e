/*
 * Pauses and resumes a run and draws its clock in both states. The touch, focus and back handlers
 * each check live() and then go through pause(), which records the picture and health, freezes the
 * world and opens the menu; resume() undoes the freeze and the screen. goPause also chooses which
 * overlay is drawn. The snapshot handle lives in the shared GameState, not in the button.
 */
#include "game/ui/pause_button.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"
#include "game/core/depths.hpp"
#include "game/core/named_fields.hpp"
#include "game/core/run_controller.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"
#include "game/ui/label.hpp"
#include "game/ui/pause_menu.hpp"

namespace hop::game::ui {

namespace {

constexpr double kIconY = 80;
constexpr double kIconReach = 30;

art::SpriteId spriteNamed(std::string_view name) {
  return art::SpriteCatalog::instance().find(name);
}

}  // namespace

PauseButton::PauseButton() : Widget(kRunScreen) {
  setSprite("spr_pauseBtn");
  animSpeed = 0;
  depth = depth::kPauseButton;
}

// The screen is computed after the button is made, so its place is taken when it is needed.
double PauseButton::iconX() const {
  return 0.06 * state(world()).screen_width;
}

bool PauseButton::live() const {
  // A scene without a run controller counts as not live, so nothing can pause it.
  const RunController* c = runController(world());
  return v_.goPause == 1 && v_.quitConfirmed == 0 && c && !c->deathDone();
}

void PauseButton::onTouchPressed(const engine::Touch& t) {
  if (!live()) return;
  const double dx = t.overlayX - iconX(), dy = t.overlayY - kIconY;
  // The icon reacts within a circle, not its sprite's box. Comparing squares avoids a root: 18
  // across and 24 down gives 900, exactly the limit, and still counts.
  if (takePress(dx * dx + dy * dy <= kIconReach * kIconReach)) pause(true);
}

// A phone call, a tab switch or a minimised window never costs a run.
void PauseButton::onFocusLost() {
  if (live()) pause(false);
}

void PauseButton::onBack() {
  // live() is tested first, so a paused button does not claim the back key.
  if (live() && takeBack()) pause(true);
}

void PauseButton::pause(bool withSound) {
  if (withSound) world().sound().play("snd_buttonPressPause");
  takeSnapshot();
  if (const Spartan* p = spartan(world())) v_.myHealth = p->myHealth();
  // This button stays active to draw the paused view. The menu is opened after the freeze, so its
  // new objects are not among those stopped.
  world().freezeAllExcept({this});
  v_.goPause = 0;
  state(world()).screens.open(kPauseScreen);
  openPauseMenu(world());
}

// One picture at a time: a new pause lets the previous one go.
void PauseButton::takeSnapshot() {
  GameState& s = state(world());
  platform::Renderer* r = world().lastRenderer();
  if (!r) return;
  // The old picture is freed before its handle is overwritten, as nothing could free it
  // afterwards; 0 stands for no picture.
  if (s.spr != 0) r->freeSnapshot(s.spr);
  s.spr = r->snapshot();
}

void PauseButton::resume() {
  // quitConfirmed is left alone, so after a confirmed quit the world runs again but live() stays
  // false.
  v_.goPause = 1;
  world().activateAll();
  state(world()).screens.close(kPauseScreen);
}

void PauseButton::drawOverlay(engine::Draw& d) {
  if (v_.goPause == 1) {
    drawRunning(d);
  } else {
    drawPaused(d);
  }
}

void PauseButton::drawClock(engine::Draw& d, double x1, double y1, double x2, double y2) const {
  const GameState& s = state(world());
  d.rect(x1, y1, x2, y2, {0, 0, 0}, 0.7);
  drawLabel(d, {art::Font::time, platform::HAlign::center, {255, 255, 255}},
            clockText(s.minutes, s.seconds), 85, 67);
}

void PauseButton::drawRunning(engine::Draw& d) const {
  drawClock(d, 40, 66, 120, 91);
  d.sprite(sprite, 0, iconX(), kIconY);
}

void PauseButton::drawPaused(engine::Draw& d) const {
  const GameState& s = state(world());
  const double w = s.screen_width, h = s.screen_height;
  if (s.spr != 0) d.snapshot(s.spr, 0, 0, w, h);
  d.rect(0, 0, w, h, {0, 0, 0}, 0.65);
  const double left = 0.06 * w;
  d.sprite(spriteNamed("spr_healthBar"), 0, left, 30);
  // Health of 50 or more fills the bar and 25 fills half. A value that is not finite shows an
  // empty bar, since clamp would let a NaN through.
  const double fill = std::isfinite(v_.myHealth) ? std::clamp(v_.myHealth * 2 / 100, 0.0, 1.0) : 0;
  d.bar(left + 28, 25, left + 170, 35, fill, {0, 0, 0}, s.c_healthDark, s.c_health);
  d.sprite(spriteNamed("spr_health"), 0, left, 30);
  d.sprite(spriteNamed("spr_menuCoinCount"), 0, 0.9 * w - 22, 35);
  drawLabel(d, {art::Font::counter, platform::HAlign::right, {0, 0, 0}}, wholeText(s.coinBank),
            0.9 * w - 7, 19);
  drawClock(d, 50, 66, 120, 90);
}

void PauseButton::describe(engine::Fields& f) const {
  listFields(f, v_);
}

PauseButton* pauseButton(const engine::World& world) {
  return findAny<PauseButton>(world);
}

}  // namespace hop::game::ui
