/*
 * Drops a projectile unseen and turns it into a visible, animated blast where it meets ground. The
 * state is held in alpha: onCreate sets it to 0, land sets it to 1, and update and onContact both
 * ask landed() about it. After landing, the running animation times the sound and the removal,
 * while goOnce limits the Spartan to one hit.
 */
#include "game/enemies/falling_blast.hpp"

#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/core/grounds.hpp"
#include "game/core/named_fields.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr double kStartAbove = 20;
constexpr double kLandedAnimSpeed = 0.5;
constexpr double kSoundFrame = 1;
constexpr double kGoneFrame = 7;

}  // namespace

FallingBlast::FallingBlast(engine::EntityId maker, std::string_view spriteName,
                           const HitParams& hit)
    : Projectile(maker, hit, 0), spriteName_(spriteName) {}

void FallingBlast::onCreate() {
  depth = depth::kShots;
  setSprite(spriteName_, 0);
  y -= kStartAbove;
  alpha = 0;
  animSpeed = 0;
  // vspeed is positive upward although y grows downward, so a fall is negative.
  vspeed = -kFallSpeed;
}

// A falling blast has its animation stopped, so only a landed one sounds and expires.
void FallingBlast::update() {
  Projectile::update();
  if (removed() || !landed()) return;
  if (engine::near(frame, kSoundFrame)) world().sound().play("snd_wizardBlast");
  if (engine::atLeast(frame, kGoneFrame)) remove();
}

void FallingBlast::onContact(engine::Entity& other) {
  const engine::KindId k = other.kind();
  if (k == engine::kindOf<Spartan>()) {
    if (v_.goOnce != 1 || !landed()) return;
    v_.goOnce = 0;
    auto& p = static_cast<Spartan&>(other);
    // Toward the blast's side of him.
    strikeSpartan(p, engine::below(x, p.x) ? Side::left : Side::right);
  } else if (k == engine::kindOf<HighPlatform>()) {
    if (state(world()).touchingHighPlatform == 1) land();
  } else if (k == engine::kindOf<Floor>() || k == engine::kindOf<FloorPiece>() ||
             k == engine::kindOf<RaisedBlock>() || k == engine::kindOf<NarrowBlock>()) {
    land();
  }
}

// Ground contact can call this again: it sets the same values and leaves frame alone, so the
// animation does not restart.
void FallingBlast::land() {
  vspeed = 0;
  alpha = 1;
  animSpeed = kLandedAnimSpeed;
}

void FallingBlast::describe(engine::Fields& f) const {
  listFields(f, v_);
}

}  // namespace hop::game
