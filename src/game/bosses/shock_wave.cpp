/*
 * Runs a ground wave from creation to removal. Creation fixes its direction from the nearest boss
 * of the given kind, updates end it by animation frame, and contact spends a single-use flag to
 * strike the Spartan. sendShockWaves leaves the wave's kind to the callback it is given.
 */
#include "game/bosses/shock_wave.hpp"

#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/core/named_fields.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr double kSpeed = 2;
constexpr double kAnimSpeed = 0.5;
// At half an animation frame per step, frame 15 takes 30 steps.
constexpr double kGoneFrame = 15;
constexpr double kAhead = 70, kBehind = 50;
constexpr HitParams kWaveHit{3,  8, Side::right, Turn::keep, false, HitSpark::beamHitUpPlayer,
                             25, 30};

}  // namespace

ShockWave::ShockWave(engine::KindId boss)
    : Projectile(engine::kNoEntity, kWaveHit, 0), boss_(boss) {}

// It slides away from its boss; with none left it slides left, as from a boss level with it.
void ShockWave::onCreate() {
  depth = depth::kShots;
  setSprite(kSprites[0], 0);
  animSpeed = kAnimSpeed;
  const engine::Entity* boss = world().closest(boss_, x, y);
  if (boss != nullptr) v_.near = boss->id();
  // Decided once, from positions at creation: for a boss at 500 facing right, the waves at 570 and
  // 450 go right and left.
  travelsRight_ = boss != nullptr && engine::below(boss->x, x);
  facingLeft = !travelsRight_;
  direction = travelsRight_ ? 0 : 180;
  speed = kSpeed;
}

void ShockWave::update() {
  Projectile::update();
  // The base update may already have removed it.
  if (removed()) return;
  if (engine::atLeast(frame, kGoneFrame)) remove();
}

void ShockWave::onContact(engine::Entity& other) {
  if (other.kind() != engine::kindOf<Spartan>() || v_.goOnce != 1) return;
  // Spent before the strike, so continued overlap cannot hurt him again.
  v_.goOnce = 0;
  strikeSpartan(static_cast<Spartan&>(other), travelsRight_ ? Side::right : Side::left);
}

void ShockWave::describe(engine::Fields& f) const {
  listFields(f, v_);
}

void sendShockWaves(engine::World& world, const engine::Entity& boss,
                    void (*create)(engine::World&, double x, double y)) {
  const double ahead = boss.facingLeft ? -kAhead : kAhead;
  const double behind = boss.facingLeft ? kBehind : -kBehind;
  create(world, boss.x + ahead, boss.y);
  create(world, boss.x + behind, boss.y);
}

}  // namespace hop::game
