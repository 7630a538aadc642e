#pragma once
// The enemy template, the body every regular enemy and boss is built on: it drops in under
// gravity, turns toward the Spartan, walks up to him and swings; it lands on the ground kinds
// (not the grass), hops up raised blocks, nudges its own kind aside and, once inside the map
// ends, is held there. While it touches the Spartan it reacts to his pose (Stagger, Launch,
// Juggle, Dive carry, Slam, Landing throw, Parry push) and then tries its own strike. His
// blows land through two damage timers; at no health it counts its kill, drops its loot and
// goes.
// A kind passes its settings and timer names and overrides the hooks where it differs; the
// sword soldier is the template with a strike. Timers and creation live in
// enemy_template.cpp, reactions in enemy_reactions.cpp, surfaces and crowding in
// enemy_surfaces.cpp.
#include <array>
#include <span>
#include <string_view>

#include "art/sprites.hpp"
#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/effects/effects.hpp"
#include "game/enemies/distance_keeping.hpp"
#include "game/enemies/enemy_settings.hpp"
#include "game/enemies/health_bar.hpp"
#include "game/enemies/spartan_pose.hpp"

namespace hop::game {

class Spartan;

class EnemyTemplate : public engine::Entity {
 public:
  // --- what others read and do ---
  double myHealth() const { return v_.myHealth; }
  // Damage applied at once (a turned-back arrow).
  void loseHealth(double amount) { v_.myHealth -= amount; }
  double xSpeed() const { return v_.xSpeed; }
  bool inAir() const { return v_.inAir == 1; }
  bool swinging() const { return v_.goAtt == 1; }
  bool superHit() const { return v_.superHit == 1; }
  bool inMap() const { return v_.inMap == 1; }
  // The way it has decided to face (its drawn facing is Entity::facingLeft).
  bool decidedLeft() const { return v_.facingLeft == 1; }
  engine::EntityId healthBar() const { return v_.healthBar; }
  const EnemySettings& settings() const { return settings_; }
  // How a blow that lands on it now shows: a flash, or a glint where armour holds.
  virtual StrikeLook strikeLook() const { return StrikeLook::flash; }
  // The remnant its death leaves; a boss built on the template answers boss.
  virtual RemnantSize remnantSize() const { return RemnantSize::soldier; }

  // The template's timers by role; a role the kind has no timer for does nothing.
  void armTimer(EnemyTimer t, int frames);
  void disarmTimer(EnemyTimer t) { armTimer(t, 0); }
  bool timerArmed(EnemyTimer t) const { return timerRemaining(t) > 0; }
  int timerRemaining(EnemyTimer t) const;

  void onCreate() override;
  void onTimer(int timer) final;
  void update() override;
  void onContact(engine::Entity& other) override;
  void draw(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 protected:
  EnemyTemplate(const EnemySettings& settings, std::span<const std::string_view> timerNames);

  // --- hooks: what a kind may do differently ---
  // Turns toward the Spartan and schedules the next approach.
  virtual void recoverAndFace();
  // One approach check; `fromLeft` while it is left of him.
  virtual void approach(bool fromLeft);
  virtual void startSwing(bool towardRight);
  // A walk timer fired: walk right or left at its walking speed.
  virtual void walk(bool right);
  // slowDown brought it to a standstill and it stands (shows its hold).
  virtual void cameToRest() {}
  // The swing animation reached its end frame.
  virtual void swingOver() {}
  // Reacts to the Spartan's pose while they touch (one reaction at most), by the reactions
  // its settings allow.
  virtual void reactToSpartan(Spartan& p);
  // Called after a reaction took effect; `caughtFresh` for a Juggle of an enemy that had not
  // been launched.
  virtual void reacted(Reaction, bool /*caughtFresh*/) {}
  // Its own blow, tried after the reaction; the template has none.
  virtual void strike(Spartan&) {}
  // The swing frames at which a charging Spartan pushes it off.
  virtual bool parryWindowOpen() const;
  // Whether the arena bounds hold it this frame.
  virtual bool heldInArena() const { return true; }
  virtual void dropLoot();
  // A kind's own timers (those without a template role).
  virtual void onKindTimer(int) {}
  // Whether touching `other` pushes the two apart; by default only its own kind.
  virtual bool crowdsWith(const engine::Entity& other) const;
  // Its death, after the kill is counted and the loot dropped, before it goes.
  virtual void died() {}
  // A damage timer took its health down; `heavy` for the slam's.
  virtual void tookDamage(bool /*heavy*/) {}
  // Whether gravity, landing and coming to rest leave its shown animation alone: while it
  // swings, and for a boss also through its super attack.
  virtual bool holdsItsPose() const { return v_.goAtt == 1; }

  // --- steps the kinds share ---
  // The Spartan it follows, or nullptr when there is none.
  Spartan* spartanNear() const;
  // Shows `s` drawn facing left or right, or as it decided.
  void show(art::SpriteId s, bool drawLeft);
  void showAsDecided(art::SpriteId s) { show(s, v_.facingLeft == 1); }
  void decideFacing(bool left) { v_.facingLeft = left ? 1 : 0; }
  // The ranged kinds' distance keeping (enemy_ring.hpp): one check of the ring around him,
  // walking on the kind's own walk timers; while `busy` it only re-arms the check.
  template <engine::TimerEnum T>
  void keepRing(const DistanceRing& ring, bool busy, T walkRight, T walkLeft, T check, T slowDown);
  // Turns the way it walks before it sets off.
  void walkFacingTheWay(bool right);
  // Disables the approach checks, the walks and the swing's end: goAtt 0.
  void cancelApproach();
  // +1 along the Spartan's facing, -1 against it.
  static double along(const Spartan& p);
  void die();
  // His normal swing's window (frames 2 to 6) with this enemy in its reach.
  bool inStaggerWindow(const Spartan& p) const;
  // His swipe's frame 12 with this enemy in the launch's reach.
  bool atLaunchFrame(const Spartan& p) const;
  bool inLaunchReach(const Spartan& p) const;
  // Where its sparks show: 40 above its feet, or above his.
  double sparkY(const Spartan& p) const;
  // The spark of the swing that struck it, when it is the first that swing struck; whether
  // it showed one.
  bool showSwingSpark(const Spartan& p);

  struct Look {
    art::SpriteId hold, jump, fall, run, attack;
  };
  const Look& look() const { return look_; }

  // Its named fields.
  EnemyFields v_;

 private:
  // --- timers (enemy_template.cpp) ---
  void stepGravity();
  void endSwingAtItsFrame();
  void stepSlowDown();
  void holdInsideArena();

  // --- reactions (enemy_reactions.cpp) ---
  bool reacts(Reaction r) const;
  bool inStaggerReach(const Spartan& p) const;
  void stagger(const Spartan& p);
  void launch(const Spartan& p);
  void juggle(const Spartan& p);
  void diveCarry(const Spartan& p);
  void slam(const Spartan& p);
  void landingThrow(const Spartan& p);
  void parryPush(const Spartan& p);

  // --- surfaces and crowding (enemy_surfaces.cpp) ---
  bool bodyTouches(const engine::Entity& piece) const;
  bool fallingOnto(const engine::Entity& piece) const;
  void land(const engine::Entity& piece);
  void landOnFloor(const engine::Entity& piece);
  void landOnPlatform(const engine::Entity& piece);
  void meetWall(const engine::Entity& piece);
  void crowd(const engine::Entity& other);

  const EnemySettings& settings_;
  Look look_{};
  std::array<int, kEnemyTimerCount> roles_{};  // the kind's timer index per role, or -1
};

}  // namespace hop::game
