#pragma once
// The fighter, the body the enemy template and the boss template are both built on: a piece
// each holds, not a base either derives from. It drops its owner in under gravity, turns it
// toward the Spartan, walks it up to him and swings; lands it on the ground kinds (not the
// grass), hops it up raised blocks, nudges its own kind aside and, once inside the map ends,
// holds it there. His blows land through two damage timers; at no health it counts the kill,
// drops the loot and takes its owner out. Where the owner decides, the fighter asks its hooks.
// Timers, steps and death live in fighter.cpp, surfaces and crowding in fighter_surfaces.cpp.
#include <array>
#include <span>
#include <string_view>

#include "art/sprites.hpp"
#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/effects/effects.hpp"
#include "game/enemies/enemy_settings.hpp"

namespace hop::game {

class Spartan;

// What the owner of a fighter decides; the fighter's own steps are the usual answers.
class FighterHooks {
 public:
  // Turns toward the Spartan and schedules the next approach.
  virtual void recoverAndFace() = 0;
  // One approach check; `fromLeft` while it is left of him.
  virtual void approach(bool fromLeft) = 0;
  virtual void startSwing(bool towardRight) = 0;
  // A walk timer fired: walk right or left at its walking speed.
  virtual void walk(bool right) = 0;
  // slowDown brought it to a standstill and it stands (shows its hold).
  virtual void cameToRest() = 0;
  // The swing animation reached its end frame.
  virtual void swingOver() = 0;
  // Reacts to the Spartan's pose while they touch, then tries its own blow.
  virtual void reactToSpartan(Spartan& p) = 0;
  virtual void strike(Spartan& p) = 0;
  // Whether the arena bounds hold it this frame.
  virtual bool heldInArena() const = 0;
  virtual void dropLoot() = 0;
  // A timer without a fighter role.
  virtual void onKindTimer(int timer) = 0;
  // Whether touching `other` pushes the two apart.
  virtual bool crowdsWith(const engine::Entity& other) const = 0;
  // Its death, after the kill is counted and the loot dropped, before it goes.
  virtual void died() = 0;
  // A damage timer took its health down; `heavy` for the slam's.
  virtual void tookDamage(bool heavy) = 0;
  // Whether gravity, landing and coming to rest leave its shown animation alone.
  virtual bool holdsItsPose() const = 0;
  // How a blow that lands on it now shows (a flash, or a glint where armour holds), and the
  // remnant its death leaves: drawing only.
  virtual StrikeLook strikeLook() const = 0;
  virtual RemnantSize remnantSize() const = 0;

 protected:
  FighterHooks() = default;
  ~FighterHooks() = default;
  FighterHooks(const FighterHooks&) = default;
  FighterHooks& operator=(const FighterHooks&) = default;
};

class Fighter {
 public:
  // `self` declares `timerNames` itself; the fighter only finds its roles among them.
  Fighter(engine::Entity& self, FighterHooks& hooks, const EnemySettings& settings,
          std::span<const std::string_view> timerNames);

  // Its named fields.
  EnemyFields v;

  const EnemySettings& settings() const { return settings_; }
  struct Look {
    art::SpriteId hold, jump, fall, run, attack;
  };
  const Look& look() const { return look_; }

  // The fighter's timers by role; a role the owner has no timer for does nothing.
  void armTimer(EnemyTimer t, int frames);
  void disarmTimer(EnemyTimer t) { armTimer(t, 0); }
  int timerRemaining(EnemyTimer t) const;

  // --- the owner's handlers ---
  void create();
  void onTimer(int timer);
  void update();
  void onContact(engine::Entity& other);
  void describe(engine::Fields& f) const;

  // --- the usual answers to the hooks ---
  void recoverAndFace();
  void approach(bool fromLeft);
  void startSwing(bool towardRight);
  void walk(bool right);
  void dropLoot();
  // Only its own kind.
  bool crowdsWith(const engine::Entity& other) const;

  // --- steps the owners share ---
  // The Spartan it follows, or nullptr when there is none.
  Spartan* spartanNear() const;
  // Shows `s` drawn facing left or right, or as it decided.
  void show(art::SpriteId s, bool drawLeft);
  void showAsDecided(art::SpriteId s) { show(s, v.facingLeft == 1); }
  void decideFacing(bool left) { v.facingLeft = left ? 1 : 0; }
  // Turns the way it walks before it sets off.
  void walkFacingTheWay(bool right);
  // Disables the approach checks, the walks and the swing's end: goAtt 0.
  void cancelApproach();
  // +1 along the Spartan's facing, -1 against it.
  static double along(const Spartan& p);
  void die();
  // Where its sparks show: 40 above its feet, or above his.
  double sparkY(const Spartan& p) const;
  // The spark of the swing that struck it, when it is the first that swing struck; whether
  // it showed one.
  bool showSwingSpark(const Spartan& p);

 private:
  // --- timers (fighter.cpp) ---
  void stepGravity();
  void endSwingAtItsFrame();
  void stepSlowDown();
  void holdInsideArena();

  // --- surfaces and crowding (fighter_surfaces.cpp) ---
  bool bodyTouches(const engine::Entity& piece) const;
  bool fallingOnto(const engine::Entity& piece) const;
  void land(const engine::Entity& piece);
  void landOnFloor(const engine::Entity& piece);
  void landOnPlatform(const engine::Entity& piece);
  void meetWall(const engine::Entity& piece);
  void crowd(const engine::Entity& other);

  engine::Entity& self_;
  FighterHooks& hooks_;
  const EnemySettings& settings_;
  Look look_{};
  std::array<int, kEnemyTimerCount> roles_{};  // the owner's timer index per role, or -1
};

}  // namespace hop::game
