#include "game/enemies/projectile.hpp"

#include "engine/tolerance.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

// Past the bottom of the virtual screen by this much, nothing can meet it any more.
constexpr double kBelowMargin = 200;

}  // namespace

Projectile::Projectile(engine::EntityId maker, const HitParams& hit, int life)
    : maker_(maker), hit_(hit), life_(life) {}

void Projectile::update() {
  ++age_;
  if ((life_ > 0 && age_ >= life_) || belowTheScene()) remove();
}

bool Projectile::belowTheScene() const {
  return engine::above(y, state(world()).screen_height + kBelowMargin);
}

// Pushed left the spark shows right of him, pushed right left of him.
void Projectile::strikeSpartan(Spartan& p, Side push) const {
  HitParams h = hit_;
  h.pushSide = push;
  h.spark = push == Side::left ? HitSpark::beamHitUpPlayerL : HitSpark::beamHitUpPlayer;
  p.takeHit(h);
}

}  // namespace hop::game
