/*
 * Draws a small health meter over another entity, which it knows only by handle and looks up
 * afresh at each use. Drawing asks shape() for the box and fill, worked out from the owner's
 * current position and health, so no health value is stored here. A timer that rearms itself
 * removes the bar once the lookup fails.
 */
#include "game/enemies/health_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "game/core/depths.hpp"
#include "game/core/kind_registry.hpp"
#include "game/core/named_fields.hpp"

namespace hop::game {

namespace {

constexpr int kFirstCheck = 180;
constexpr int kCheckEvery = 60;
constexpr double kHalfWidth = 25;
constexpr double kThickness = 5;
constexpr platform::Color kBack{0, 0, 0};
// The HUD meter's plate in small: an inked rim, a brown plate, a dark groove, and a sheen
// along the top of the fill.
constexpr platform::Color kInk{34, 26, 32};
constexpr platform::Color kPlate{70, 50, 44};
constexpr platform::Color kGroove{24, 16, 20};
constexpr platform::Color kSheen{255, 176, 176};
constexpr double kRim = 2.6, kPlateWidth = 1.8, kGrooveWidth = 0.7;

void drawFrame(engine::Draw& d, const BarShape& b) {
  const auto box = [&](double out, double radius, platform::Color c) {
    d.roundRect(b.x1 - out, b.y1 - out, b.x2 + out, b.y2 + out, radius, c);
  };
  // Largest first, as each box paints over the middle of the last: 0.8 of ink, 1.1 of plate and
  // 0.7 of groove stay visible around the bar.
  box(kRim, 3.5, kInk);
  box(kPlateWidth, 2.8, kPlate);
  box(kGrooveWidth, 1.2, kGroove);
}

}  // namespace

HealthBar::HealthBar(engine::EntityId owner, double yDist, double multAmount)
    : v_{owner, yDist, multAmount} {
  static constexpr std::array<std::string_view, 1> kTimerNames{"ownerCheck"};
  declareTimers(kTimerNames);
}

void HealthBar::onCreate() {
  depth = depth::kHealthBars;
  arm(Timer::ownerCheck, kFirstCheck);
}

void HealthBar::onTimer(int timer) {
  if (static_cast<Timer>(timer) != Timer::ownerCheck) return;
  if (ownerEntity() == nullptr) {
    remove();
    return;
  }
  arm(Timer::ownerCheck, kCheckEvery);
}

const engine::Entity* HealthBar::ownerEntity() const {
  const engine::Entity* e = world().get(v_.near);
  // An owner already marked removed counts as gone, even if its handle still resolves.
  return e != nullptr && !e->removed() ? e : nullptr;
}

// It stands where its owner stands, so the dump shows it there.
void HealthBar::update() {
  if (const engine::Entity* o = ownerEntity()) {
    x = o->x;
    y = o->y;
  }
}

bool HealthBar::shape(BarShape& out) const {
  // Its owner's kind says where its health is (enemies and bosses).
  const engine::Entity* o = ownerEntity();
  const KindEntry* owner = o != nullptr ? gameKinds().entryOf(*o) : nullptr;
  if (owner == nullptr || owner->health == nullptr) return false;
  // With 13 health at 5 percent a point this is 65, hence a fraction of 0.65.
  const double percent = owner->health(*o) * v_.multAmount;
  // Health below zero or above a full bar stays within the ends; a NaN or infinite percent shows
  // as empty.
  const double fill = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
  const double top = o->y - v_.yDist;
  out = {o->x - kHalfWidth, top, o->x + kHalfWidth, top + kThickness, fill / 100};
  return true;
}

void HealthBar::draw(engine::Draw& d) {
  BarShape b;
  if (!shape(b)) return;
  drawFrame(d, b);
  d.bar(b.x1, b.y1, b.x2, b.y2, b.fraction, kBack, kEmpty, kFull);
  if (b.fraction > 0) {
    // Covers the filled part only: 32.5 of the 50 width at a fraction of 0.65.
    d.rect(b.x1, b.y1 + 0.6, b.x1 + (b.x2 - b.x1) * b.fraction, b.y1 + 1.8, kSheen, 0.45);
  }
}

void HealthBar::describe(engine::Fields& f) const {
  listFields(f, v_);
}

}  // namespace hop::game
