#pragma once
// The enemy template, the body every regular enemy is built on: a fighter (fighter.hpp) that
// drops in, walks up to the Spartan, swings, lands on the grounds and dies, with the regular
// enemies' reactions to his poses: while it touches him it reacts (Stagger, Launch, Juggle,
// Dive carry, Slam, Landing throw, Parry push) and then tries its own strike.
// A kind passes its settings and timer names and overrides the hooks where it differs; the
// sword soldier is the template with a strike. The fighter's answers are the hooks' defaults
// here in enemy_template.cpp, the reactions are in enemy_reactions.cpp.
#include <array>
#include <span>
#include <string_view>

#include "art/sprites.hpp"
#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/enemies/distance_keeping.hpp"
#include "game/enemies/enemy_settings.hpp"
#include "game/enemies/fighter.hpp"
#include "game/enemies/health_bar.hpp"
#include "game/enemies/spartan_pose.hpp"

namespace hop::game {

class Spartan;

class EnemyTemplate : public engine::Entity, private FighterHooks {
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
  const EnemySettings& settings() const { return fighter_.settings(); }

  // The template's timers by role; a role the kind has no timer for does nothing.
  void armTimer(EnemyTimer t, int frames) { fighter_.armTimer(t, frames); }
  void disarmTimer(EnemyTimer t) { fighter_.disarmTimer(t); }
  bool timerArmed(EnemyTimer t) const { return timerRemaining(t) > 0; }
  int timerRemaining(EnemyTimer t) const { return fighter_.timerRemaining(t); }

  void onCreate() override { fighter_.create(); }
  void onTimer(int timer) final { fighter_.onTimer(timer); }
  void update() override { fighter_.update(); }
  void onContact(engine::Entity& other) override { fighter_.onContact(other); }
  void describe(engine::Fields& f) const override { fighter_.describe(f); }
  void draw(engine::Draw& d) override { drawFigure(d, *this); }
  // How a blow that lands on it now shows: a flash, or a glint where armour holds.
  StrikeLook strikeLook() const override { return StrikeLook::flash; }

 private:
  Fighter fighter_;  // made before v_, which names its fields

 protected:
  EnemyTemplate(const EnemySettings& settings, std::span<const std::string_view> timerNames);

  // --- hooks: what a kind may do differently (fighter.hpp says when each is asked) ---
  void recoverAndFace() override { fighter_.recoverAndFace(); }
  void approach(bool fromLeft) override { fighter_.approach(fromLeft); }
  void startSwing(bool towardRight) override { fighter_.startSwing(towardRight); }
  void walk(bool right) override { fighter_.walk(right); }
  void cameToRest() override {}
  void swingOver() override {}
  // Reacts to the Spartan's pose while they touch (one reaction at most), by the reactions
  // its settings allow.
  void reactToSpartan(Spartan& p) override;
  // Called after a reaction took effect; `caughtFresh` for a Juggle of an enemy that had not
  // been launched.
  virtual void reacted(Reaction, bool /*caughtFresh*/) {}
  // Its own blow, tried after the reaction; the template has none.
  void strike(Spartan&) override {}
  // The swing frames at which a charging Spartan pushes it off.
  virtual bool parryWindowOpen() const;
  bool heldInArena() const override { return true; }
  void dropLoot() override { fighter_.dropLoot(); }
  void onKindTimer(int) override {}
  // By default only its own kind.
  bool crowdsWith(const engine::Entity& other) const override { return fighter_.crowdsWith(other); }
  void died() override {}
  void tookDamage(bool /*heavy*/) override {}
  // While it swings.
  bool holdsItsPose() const override { return v_.goAtt == 1; }
  RemnantSize remnantSize() const override { return RemnantSize::soldier; }

  // --- steps the kinds share ---
  // The Spartan it follows, or nullptr when there is none.
  Spartan* spartanNear() const { return fighter_.spartanNear(); }
  // Shows `s` drawn facing left or right, or as it decided.
  void show(art::SpriteId s, bool drawLeft) { fighter_.show(s, drawLeft); }
  void showAsDecided(art::SpriteId s) { fighter_.showAsDecided(s); }
  void decideFacing(bool left) { fighter_.decideFacing(left); }
  // The ranged kinds' distance keeping (enemy_ring.hpp): one check of the ring around him,
  // walking on the kind's own walk timers; while `busy` it only re-arms the check.
  template <engine::TimerEnum T>
  void keepRing(const DistanceRing& ring, bool busy, T walkRight, T walkLeft, T check, T slowDown);
  // Whether the Spartan it follows stands strictly between `nearest` and `farthest` away.
  bool spartanBetween(double nearest, double farthest) const;
  // A ranged attack begins (enemy_ring.hpp): its sound, slowing to a stop, the attack pose
  // from frame 0 turned toward him, and no more walking.
  template <engine::TimerEnum T>
  void startRangedAttack(std::string_view sound, T slowDown, T walkRight, T walkLeft);
  // Turns the way it walks before it sets off.
  void walkFacingTheWay(bool right) { fighter_.walkFacingTheWay(right); }
  // Disables the approach checks, the walks and the swing's end: goAtt 0.
  void cancelApproach() { fighter_.cancelApproach(); }
  // +1 along the Spartan's facing, -1 against it.
  static double along(const Spartan& p) { return Fighter::along(p); }
  void die() { fighter_.die(); }
  // His normal swing's window (frames 2 to 6) with this enemy in its reach.
  bool inStaggerWindow(const Spartan& p) const;
  // His swipe's frame 12 with this enemy in the launch's reach.
  bool atLaunchFrame(const Spartan& p) const;
  bool inLaunchReach(const Spartan& p) const;
  // Where its sparks show: 40 above its feet, or above his.
  double sparkY(const Spartan& p) const { return fighter_.sparkY(p); }
  // The spark of the swing that struck it, when it is the first that swing struck; whether
  // it showed one.
  bool showSwingSpark(const Spartan& p) { return fighter_.showSwingSpark(p); }

  using Look = Fighter::Look;
  const Look& look() const { return fighter_.look(); }

  // Its named fields, the fighter's.
  EnemyFields& v_ = fighter_.v;

 private:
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
};

}  // namespace hop::game
