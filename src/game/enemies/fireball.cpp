/*
 * Flies a shot in a straight line at a limited angle and ends it in a burst. Touching the Spartan
 * bursts it, hits him and removes it within one contact, while other contacts, the high platform
 * aside, start a short timer that bursts and removes it later. goHitOnce keeps repeated contacts
 * from restarting that timer. The burst is a separate entity that removes itself by its animation
 * frame.
 */
#include "game/enemies/fireball.hpp"

#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/core/grounds.hpp"
#include "game/core/named_fields.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr std::array<std::string_view, 2> kTimerNames{"fireballExpire", "fireballBurst"};
constexpr int kBurstDelay = 2;
constexpr double kBlastAnimSpeed = 0.5;
// Pushed right and turned left; a leftward fireball pushes left and turns him right.
constexpr HitParams kFireballHit{1, 6, Side::right, Turn::left, true, HitSpark::beamHitUpPlayerL,
                                 0, 15};

}  // namespace

Fireball::Fireball(engine::EntityId maker, double angle)
    : Projectile(maker, kFireballHit, 0), angle_(angle) {
  declareTimers(kTimerNames);
  v_.near = maker;
}

// With 90 as straight up, an aim of 70 becomes 50 and one of 90 or 110 becomes 130; exactly 50 and
// 130 pass unchanged.
double Fireball::clampedAngle(double angle) {
  if (engine::above(angle, 50) && engine::below(angle, 90)) return 50;
  if (engine::atLeast(angle, 90) && engine::below(angle, 130)) return 130;
  return angle;
}

void Fireball::onCreate() {
  depth = depth::kShots;
  setSprite("fireball", 0);
  direction = rotation = clampedAngle(angle_);
  speed = kSpeed;
  arm(Timer::fireballExpire, kLife);
}

void Fireball::onTimer(int timer) {
  // Both timers remove it, but running out of life leaves no blast and no sound.
  if (static_cast<Timer>(timer) == Timer::fireballBurst) burst();
  remove();
}

void Fireball::burst() {
  world().create<FireballBlast>(x, y);
  world().sound().play("snd_flyerBlast");
}

// The high platform lets it through.
void Fireball::onContact(engine::Entity& other) {
  const engine::KindId k = other.kind();
  if (k == engine::kindOf<Spartan>()) {
    burst();
    v_.goHitOnce = 0;
    HitParams h = hit();
    // Angles from 90 to 270 point left, straight up and down included. The change is made on a
    // local copy of the hit.
    if (engine::atLeast(rotation, 90) && engine::atMost(rotation, 270)) {
      h.pushSide = Side::left;
      h.turn = Turn::right;
    }
    static_cast<Spartan&>(other).takeHit(h);
    remove();
  } else if (k != engine::kindOf<HighPlatform>() && v_.goHitOnce == 1) {
    v_.goHitOnce = 0;
    arm(Timer::fireballBurst, kBurstDelay);
  }
}

void Fireball::describe(engine::Fields& f) const {
  listFields(f, v_);
  f.add("angle", rotation);
}

// Its angle is for the look only, so it comes from the cosmetic stream.
void FireballBlast::onCreate() {
  depth = depth::kSparks;
  setSprite("fireballBlast", 0);
  animSpeed = kBlastAnimSpeed;
  rotation = world().cosmeticRandom().uniform(1, 359);
}

void FireballBlast::update() {
  if (engine::atLeast(frame, kGoneFrame)) remove();
}

}  // namespace hop::game
