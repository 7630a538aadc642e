// The Spartan's share of the overlay: power-up icons, the health meter and the coin counter
// with their flashes, and the four touch buttons lit while held.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "engine/draw.hpp"
#include "engine/tolerance.hpp"
#include "game/effects/effects.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr double kFlashFade = 0.05;
constexpr double kIconY = 88;
constexpr std::array<double, 3> kIconSlots{32, 77, 124};  // from the right edge
constexpr double kMeterLeft = 28, kMeterRight = 170, kMeterTop = 23, kMeterBottom = 37;
constexpr double kButtonRise = 35;  // button centres above the bottom of the screen

art::SpriteId spriteNamed(std::string_view name) {
  return art::SpriteCatalog::instance().find(name);
}

// A flash goes to full whenever the value changes and fades over 20 frames.
void stepFlash(double value, double& before, double& after, double& alpha) {
  before = value;
  if (before != after) alpha = 1;
  if (engine::above(alpha, 0)) {
    alpha -= kFlashFade;
    if (engine::near(alpha, 0)) alpha = 0;
  }
  after = before;
}

}  // namespace

// His figure, tinted for a moment after a blow.
void Spartan::draw(engine::Draw& d) {
  drawFigure(d, *this);
}

void Spartan::drawOverlay(engine::Draw& d) {
  stepCounterFlashes();
  drawPowerUpIcons(d);
  drawHealth(d);
  drawCoins(d);
  drawButtons(d);
}

void Spartan::stepCounterFlashes() {
  stepFlash(v_.myHealth, v_.healthBefore, v_.healthAfter, v_.healthAlpha);
  stepFlash(state(world()).coinBank, v_.coinBefore, v_.coinAfter, v_.alphaCoin);
}

// Packed from the right: attack damage, attack speed, agility; one not in effect takes no slot.
void Spartan::drawPowerUpIcons(engine::Draw& d) const {
  const double w = state(world()).screen_width;
  const std::array<std::pair<bool, std::string_view>, 3> icons{{
      {v_.powerUps.attackDamage, "spr_attDamageIcon"},
      {v_.powerUps.attackSpeed, "spr_attSpeedIcon"},
      {v_.powerUps.agility, "spr_agilityIcon"},
  }};
  std::size_t slot = 0;
  for (const auto& [on, name] : icons) {
    if (!on) continue;
    d.sprite(spriteNamed(name), 0, w - kIconSlots[slot], kIconY);
    ++slot;
  }
}

void Spartan::drawHealth(engine::Draw& d) const {
  const GameState& s = state(world());
  const double left = 0.06 * s.screen_width;
  d.sprite(spriteNamed("spr_healthBar"), 0, left, 30);
  d.sprite(spriteNamed("spr_health"), 0, left, 30);
  const double fill = std::clamp(v_.myHealth / kMaxHealth, 0.0, 1.0);
  const double x1 = left + kMeterLeft, x2 = left + kMeterRight;
  d.bar(x1, kMeterTop, x2, kMeterBottom, fill, {0, 0, 0}, s.c_healthDark, s.c_health);
  // The bright copy fades over it; bars have no opacity, so it is drawn as two boxes.
  if (engine::above(v_.healthAlpha, 0)) {
    d.rect(x1, kMeterTop, x2, kMeterBottom, s.c_healthDark, v_.healthAlpha);
    if (fill > 0) {
      d.rect(x1, kMeterTop, x1 + (x2 - x1) * fill, kMeterBottom, s.c_healthBright, v_.healthAlpha);
    }
  }
}

void Spartan::drawCoins(engine::Draw& d) const {
  const GameState& s = state(world());
  const double cx = 0.9 * s.screen_width - 22;
  d.sprite(spriteNamed("spr_menuCoinCount"), 0, cx, 35);
  if (const double flash = coinFlashOpacity(v_.alphaCoin); flash > 0) {
    d.sprite(spriteNamed("spr_coinFlash"), 0, cx, 35, flash);
  }
  const double coins =
      std::isfinite(s.coinBank) ? std::clamp(std::floor(s.coinBank), -1e15, 1e15) : 0;
  const std::string text = std::to_string(static_cast<long long>(coins));
  platform::TextDraw t;
  t.font = art::Font::counter;
  t.text = text;
  t.x = 0.9 * s.screen_width - 7;
  t.y = 19;
  t.align = platform::HAlign::right;
  t.color = {0, 0, 0};
  d.text(t);
}

void Spartan::drawButtons(engine::Draw& d) const {
  const GameState& s = state(world());
  const double top = s.screen_height - kButtonRise;
  const std::array<std::tuple<double, double, std::string_view, std::string_view>, 4> buttons{{
      {0.1, v_.holdingLeft, "spr_leftBtn", "spr_leftBtnDark"},
      {0.3, v_.holdingRight, "spr_rightBtn", "spr_rightBtnDark"},
      {0.7, v_.holdingSpace, "spr_Xbtn", "spr_XbtnDark"},
      {0.9, v_.holdingUp, "spr_Abtn", "spr_AbtnDark"},
  }};
  for (const auto& [at, held, normal, dark] : buttons) {
    d.sprite(spriteNamed(held == 1 ? dark : normal), 0, at * s.screen_width, top);
  }
}

}  // namespace hop::game
