#include "game/tutorial/tutorial.hpp"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/draw.hpp"
#include "engine/tolerance.hpp"
#include "game/core/named_fields.hpp"
#include "game/frontend/menu_controller.hpp"
#include "game/game.hpp"
#include "game/tutorial/demo_figure.hpp"
#include "game/tutorial/tutorial_buttons.hpp"
#include "game/ui/fade.hpp"
#include "game/ui/label.hpp"
#include "game/ui/widget.hpp"

namespace hop::game {

namespace {

using FigureTimer = DemoFigure::Timer;

constexpr int kWhiteHold = 60;
constexpr double kVeilStep = 0.1, kVeilEnd = -5;  // 10 frames to clear, 60 to the caption
constexpr int kCaptionLead = 60;                  // a caption shows this long before its move
constexpr int kJumpKeyUp = 30;
constexpr int kNextCycle = 90;
constexpr double kDiveFrame = 20;    // the air swing turns into the dive
constexpr double kLandingEnd = 24;   // the landing pose is over
constexpr double kFloorShare = 0.8;  // the floor line, of the screen's height
constexpr double kCaptionShare = 0.85;

constexpr platform::Color kSky{214, 234, 246};
constexpr platform::Color kGround{222, 204, 160};
constexpr platform::Color kGroundEdge{168, 146, 100};
constexpr double kGroundEdgeHeight = 3;

art::SpriteId spriteNamed(std::string_view name) {
  return art::SpriteCatalog::instance().find(name);
}

}  // namespace

Demonstration::Demonstration() {
  static constexpr std::array<std::string_view, 12> kNames{
      "veilFade",    "demoNormal",  "demoSuper",   "superCaptionOff", "demoAir",   "demoJump",
      "airHoldWait", "airDiveWait", "airLandWait", "normalCaptionOn", "jumpKeyUp", "attackKeyUp"};
  declareTimers(kNames);
  depth = tutorial_depth::kScene;
}

// Only the menu controller goes on beside it: it keeps the menu music playing.
void Demonstration::onCreate() {
  engine::World& w = world();
  w.freezeAllExcept({this, ui::findAny<MenuInit>(w)});
  GameState& s = state(w);
  s.goNorm = s.goSuper = s.goAir = 0;
  v_.whiteAlpha = 1;
  s.pressX = s.pressJump = 0;
  const DemoFigure& f = createFigure();
  v_.figure = f.id();
  figureKind_ = f.kind();
  createButton();
  arm(Timer::veilFade, kWhiteHold);
}

DemoFigure* Demonstration::figure() const {
  engine::Entity* e = world().get(v_.figure);
  return e != nullptr && e->kind() == figureKind_ ? static_cast<DemoFigure*>(e) : nullptr;
}

void Demonstration::fadeVeil() {
  if (ui::fadeStep(v_.whiteAlpha, kVeilEnd, kVeilStep)) {
    arm(Timer::veilFade, 1);
    return;
  }
  arm(Timer::demoNormal, kCaptionLead);
  state(world()).goNorm = 1;
}

void Demonstration::onTimer(int timer) {
  GameState& s = state(world());
  const auto t = static_cast<Timer>(timer);
  switch (t) {
    case Timer::veilFade:
      fadeVeil();
      return;
    case Timer::superCaptionOff:
      s.goSuper = 0;
      arm(Timer::demoAir, kCaptionLead);
      return;
    case Timer::demoAir:
      s.goAir = 1;
      arm(Timer::demoJump, kCaptionLead);
      return;
    case Timer::normalCaptionOn:
      s.goNorm = 1;
      return;
    case Timer::jumpKeyUp:
      s.pressJump = 0;
      return;
    case Timer::attackKeyUp:
      s.pressX = 0;
      return;
    default:
      if (DemoFigure* f = figure()) moveFigure(t, *f);
  }
}

// The timers that start or wait on one of the figure's moves.
void Demonstration::moveFigure(Timer t, DemoFigure& f) {
  GameState& s = state(world());
  switch (t) {
    case Timer::demoNormal:
      f.arm(FigureTimer::topSwing, 1);
      return;
    case Timer::demoSuper:
      s.goSuper = 1;
      f.arm(FigureTimer::superSwing, kCaptionLead);
      return;
    case Timer::demoJump:
      f.jump();
      s.pressJump = 1;
      arm(Timer::jumpKeyUp, kJumpKeyUp);
      return;
    case Timer::airHoldWait:
      if (engine::below(f.frame, kDiveFrame)) {
        arm(t, 1);
        return;
      }
      f.dive();
      arm(Timer::airDiveWait, 1);
      return;
    case Timer::airDiveWait:
      if (!f.onOrBelowFloor()) {
        arm(t, 1);
        return;
      }
      f.landDive();
      arm(Timer::airLandWait, 1);
      return;
    case Timer::airLandWait:
      if (engine::below(f.frame, kLandingEnd)) {
        arm(t, 1);
        return;
      }
      f.rest();
      s.goAir = 0;
      arm(Timer::demoNormal, kNextCycle);
      arm(Timer::normalCaptionOn, kCaptionLead);
      return;
    default:
      return;
  }
}

// The frozen menu is not drawn, so it brings a plain scene of its own: a light sky and the
// ground the figure stands on, light enough for the black captions.
void Demonstration::draw(engine::Draw& d) {
  const GameState& s = state(world());
  const engine::View& v = world().view();
  const double floor = v.y + kFloorShare * s.screen_height;
  const double right = v.x + s.screen_width, bottom = v.y + s.screen_height;
  d.rect(v.x, v.y, right, floor, kSky);
  d.rect(v.x, floor, right, bottom, kGround);
  d.rect(v.x, floor, right, floor + kGroundEdgeHeight, kGroundEdge);
  // The heading sits in the scene, under the figure: the swipe's rise and the jump's hang
  // reach up past it on short screens, and the move is what the player must see.
  const double cx = v.x + 0.5 * s.screen_width;
  d.roundRect(cx - 75, v.y + 12, cx + 76, v.y + 40, 6, {0, 0, 0}, 0.7);
  ui::drawLabel(d, {art::Font::caption, platform::HAlign::center, {255, 255, 255}}, "Controls", cx,
                v.y + 15);
}

void Demonstration::drawOverlay(engine::Draw& d) {
  const GameState& s = state(world());
  const double cx = 0.5 * s.screen_width;
  const std::array<std::pair<double, std::string_view>, 3> captions{{
      {s.goNorm, "Normal Attack"},
      {s.goSuper, "Super Attack"},
      {s.goAir, "Super Air Attack"},
  }};
  for (const auto& [on, text] : captions) {
    if (on == 1) {
      ui::drawLabel(d, {art::Font::counter, platform::HAlign::center, {0, 0, 0}}, text, cx,
                    kCaptionShare * s.screen_height);
    }
  }
  drawButtons(d);
  if (v_.whiteAlpha > 0) {
    d.rect(0, 0, s.screen_width, s.screen_height, {255, 255, 255}, std::min(1.0, v_.whiteAlpha));
  }
}

// The run's own buttons at the run's size; the arrows are never lit.
void Demonstration::drawButtons(engine::Draw& d) const {
  const GameState& s = state(world());
  const double row = kFloorShare * s.screen_height;
  const std::array<std::tuple<double, bool, std::string_view, std::string_view>, 4> buttons{{
      {0.1, false, "spr_leftBtn", "spr_leftBtn"},
      {0.3, false, "spr_rightBtn", "spr_rightBtn"},
      {0.7, s.pressX == 1, "spr_Xbtn", "spr_XbtnDark"},
      {0.9, s.pressJump == 1, "spr_Abtn", "spr_AbtnDark"},
  }};
  for (const auto& [at, lit, normal, dark] : buttons) {
    d.sprite(spriteNamed(lit ? dark : normal), 0, at * s.screen_width, row);
  }
}

void Demonstration::describe(engine::Fields& f) const {
  listFields(f, v_);
}

DemoFigure& Tutorial::createFigure() {
  return world().create<PlayerTut>(0, 0, *this);
}

void Tutorial::createButton() {
  world().create<StartButtonTut>(0, 0);
}

DemoFigure& Tutorial2::createFigure() {
  return world().create<PlayerTut2>(0, 0, *this);
}

void Tutorial2::createButton() {
  world().create<BackButtonControls>(0, 0);
}

void openTutorial(engine::World& world) {
  world.create<Tutorial>(0, 0);
}

void openControlsDemo(engine::World& world) {
  world.create<Tutorial2>(0, 0);
}

void closeControlsDemo(engine::World& world) {
  ui::removeAll<Tutorial2>(world);
  ui::removeAll<PlayerTut2>(world);
  world.activateAll();
}

}  // namespace hop::game
