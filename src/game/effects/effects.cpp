/*
 * Keeps the short-lived marks that blows, deaths and landings leave on the picture. Each mark
 * stores the frame it was made on, and readers work out its age from the frame they pass in, so
 * nothing has to be counted down. The show functions at the end find the Effects in the world's
 * state, do nothing when the world has no context, and stamp marks with the world's current frame.
 */
#include "game/effects/effects.hpp"

#include <algorithm>
#include <cmath>

#include "game/game.hpp"

namespace hop::game {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A blow of 1 moves the picture about 3 units for 7 frames; a boss's 5 nearly 8 for 15.
constexpr double kShakeBase = 1.5, kShakePerDamage = 1.25, kShakeMost = 8;
// The amplitude stops growing at damage 5.2 and the length at 5.5, so harder blows all shake
// alike.
constexpr int kShakeFramesBase = 5, kShakeFramesPerDamage = 2, kShakeFramesMost = 16;

template <class T, class Life>
void dropGone(std::vector<T>& marks, std::uint64_t frame, Life life) {
  std::erase_if(marks, [&](const T& m) { return !ageOf(m.at, frame, life(m)); });
}

}  // namespace

// A mark made at frame 100 with life 7 has ages 0 to 6 on frames 100 to 106 and none from 107. The
// frame < at test must come first, because the unsigned subtraction would wrap for a mark from a
// later frame.
std::optional<int> ageOf(std::uint64_t at, std::uint64_t frame, int life) {
  if (frame < at || frame - at >= static_cast<std::uint64_t>(life)) return std::nullopt;
  return static_cast<int>(frame - at);
}

int strikeLife(StrikeLook look) {
  switch (look) {
    case StrikeLook::glint:
      return kGlintLife;
    case StrikeLook::hurt:
      return kHurtLife;
    case StrikeLook::flash:
      break;
  }
  return kFlashLife;
}

int remnantLife(RemnantSize size) {
  return size == RemnantSize::boss ? kBossRemnantLife : kRemnantLife;
}

// Reseeding makes the puffs of the next run repeat for the same sequence of deaths.
void Effects::reset() {
  strikes_.clear();
  remnants_.clear();
  sparkles_.clear();
  shake_.reset();
  screenFlash_.reset();
  random_.reseed(kSeed);
}

// The shake and the screen flash are single values that the next one replaces, so only the lists
// need clearing out.
void Effects::forget(std::uint64_t frame) {
  dropGone(strikes_, frame, [](const StrikeMark& m) { return strikeLife(m.look); });
  dropGone(remnants_, frame, [](const Remnant& r) { return remnantLife(r.size); });
  dropGone(sparkles_, frame, [](const Sparkle&) { return kSparkleLife; });
}

void Effects::strike(engine::EntityId who, std::uint64_t frame, StrikeLook look) {
  forget(frame);
  strikes_.push_back({who, frame, look});
}

void Effects::shake(std::uint64_t frame, double damage) {
  // Negative, infinite or not-a-number damage counts as 0, which still shakes by 1.5 for 5 frames.
  const double d = std::isfinite(damage) ? std::max(damage, 0.0) : 0.0;
  const ShakeMark next{
      frame, std::min(kShakeBase + kShakePerDamage * d, kShakeMost),
      std::min(kShakeFramesBase + static_cast<int>(kShakeFramesPerDamage * d), kShakeFramesMost)};
  // A running shake gives way unless what is left of it is stronger. A blow of 5 starts at 7.75
  // for 15 frames; five frames on about 5.17 is left, so a blow of 1 (2.75) is ignored, but after
  // ten frames only 2.58 is left and it takes over.
  if (shake_) {
    const auto age = ageOf(shake_->at, frame, shake_->frames);
    const double left =
        age ? shake_->amplitude * (1 - static_cast<double>(*age) / shake_->frames) : 0;
    if (left > next.amplitude) return;
  }
  shake_ = next;
}

void Effects::remnant(const platform::SpriteDraw& pose, double centreX, double centreY,
                      std::uint64_t frame, RemnantSize size) {
  forget(frame);
  Remnant r{pose, centreX, centreY, frame, size, {}};
  const bool boss = size == RemnantSize::boss;
  const int count = boss ? 14 : 7;
  const double spread = boss ? 2.2 : 1;
  for (int i = 0; i < count; ++i) {
    // Each puff gets its own equal slice of the circle and strays at most 0.6 of a slice into it,
    // so the ring stays uneven but without large gaps.
    const double turn = 2 * kPi * (i + random_.uniform(0, 0.6)) / count;
    const double reach = random_.uniform(4, 14) * spread;
    // Braced values are evaluated left to right, so the two random draws here keep a fixed order
    // and a given seed gives the same puffs.
    r.puffs.push_back({std::cos(turn) * reach, std::sin(turn) * reach * 0.7 + 6 * spread,
                       std::cos(turn) * random_.uniform(6, 12) * spread,
                       random_.uniform(6, 10) * spread});
  }
  remnants_.push_back(std::move(r));
}

void Effects::sparkle(double x, double y, std::uint64_t frame, platform::Color color) {
  forget(frame);
  sparkles_.push_back({x, y, frame, color});
}

void Effects::flashScreen(std::uint64_t frame) {
  screenFlash_ = frame;
}

std::optional<StrikeMark> Effects::strikeOn(engine::EntityId who, std::uint64_t frame) const {
  // Newest first, so the latest strike wins. Expired marks can still be in the list, since it is
  // cleared only when a mark is added, and looks differ in life, hence the age test.
  for (auto it = strikes_.rbegin(); it != strikes_.rend(); ++it) {
    if (it->who == who && ageOf(it->at, frame, strikeLife(it->look))) return *it;
  }
  return std::nullopt;
}

// Quick swings on both axes that die away; no random draw, so a replay shakes the same.
engine::Shift Effects::shakeAt(std::uint64_t frame) const {
  if (!shake_) return {};
  const auto age = ageOf(shake_->at, frame, shake_->frames);
  if (!age) return {};
  const double k = *age;
  const double left = shake_->amplitude * (1 - k / shake_->frames);
  // The 0.9 offset and the cosine make the very first frame jump, by about 0.78 of the amplitude
  // across and 0.6 down.
  return {left * std::sin(k * 2.3 + 0.9), left * 0.6 * std::cos(k * 3.1)};
}

double Effects::screenFlashAt(std::uint64_t frame) const {
  if (!screenFlash_) return 0;
  const auto age = ageOf(*screenFlash_, frame, kScreenFlashLife);
  // Fades in a straight line from 0.75 on the flash's own frame.
  return age ? 0.75 * (1 - static_cast<double>(*age) / kScreenFlashLife) : 0;
}

// --- hooks ---

namespace {

Effects* effectsOf(const engine::Entity& e) {
  engine::World& w = e.world();
  return w.hasContext() ? &state(w).effects : nullptr;
}

// The middle of its collision box, or a little above its feet when it has none.
void centreOf(const engine::Entity& e, double& cx, double& cy) {
  engine::Rect box;
  if (e.world().boxOf(e, box)) {
    cx = (box.left + box.right) / 2;
    cy = (box.top + box.bottom) / 2;
  } else {
    cx = e.x;
    cy = e.y - 30;
  }
}

}  // namespace

void showStrike(const engine::Entity& e, StrikeLook look) {
  if (Effects* fx = effectsOf(e)) fx->strike(e.id(), e.world().frame(), look);
}

void showSpartanHit(const engine::Entity& spartan, double damage) {
  Effects* fx = effectsOf(spartan);
  if (fx == nullptr) return;
  fx->strike(spartan.id(), spartan.world().frame(), StrikeLook::hurt);
  fx->shake(spartan.world().frame(), damage);
}

// Reads the picture and centre from the entity, so it must be called while that entity still
// exists.
void showDeath(const engine::Entity& e, RemnantSize size) {
  Effects* fx = effectsOf(e);
  if (fx == nullptr) return;
  double cx = 0, cy = 0;
  centreOf(e, cx, cy);
  fx->remnant(e.picture(), cx, cy, e.world().frame(), size);
  if (size == RemnantSize::boss) fx->flashScreen(e.world().frame());
}

void showLanding(const engine::Entity& pickup, platform::Color color) {
  Effects* fx = effectsOf(pickup);
  if (fx == nullptr) return;
  double cx = 0, cy = 0;
  centreOf(pickup, cx, cy);
  fx->sparkle(cx, cy, pickup.world().frame(), color);
}

}  // namespace hop::game
