#pragma once
// The boss template: a map's boss on a fighter (fighter.hpp: gravity, surfaces, arena,
// approach, damage timers, death) beside the enemy template, not on it. Everything
// plays at half speed; its long swing strikes whatever the Spartan does; a hit counter lets him
// stop it only so often before it swings back; at five health thresholds it performs its super
// attack and sends the spawn director more enemies; its death drops 25 coins and restarts the
// director's boss cycle. A boss kind gives its numbers as a BossKind table and, where it throws
// something, the throw. Timers, phases and sounds live in boss_template.cpp, reactions and strikes
// in boss_reactions.cpp.
#include <array>
#include <string_view>

#include "game/bosses/boss_kind.hpp"
#include "game/enemies/fighter.hpp"
#include "game/enemies/spartan_pose.hpp"

namespace hop::game {

class BossTemplate : public engine::Entity, private FighterHooks {
 public:
  using Timer = EnemyTimer;
  static constexpr double kFullCount = 16;
  static constexpr int kPhaseCount = 5;

  // --- what others read and do, as on an enemy ---
  double myHealth() const { return v_.myHealth; }
  // Damage applied at once (a turned-back arrow).
  void loseHealth(double amount) { v_.myHealth -= amount; }
  double xSpeed() const { return v_.xSpeed; }
  bool inAir() const { return v_.inAir == 1; }
  bool swinging() const { return v_.goAtt == 1; }
  void armTimer(Timer t, int frames) { fighter_.armTimer(t, frames); }
  void disarmTimer(Timer t) { fighter_.disarmTimer(t); }
  bool timerArmed(Timer t) const { return timerRemaining(t) > 0; }
  int timerRemaining(Timer t) const { return fighter_.timerRemaining(t); }

  double hitCount() const { return b_.hitCount; }
  void setHitCount(double count) { b_.hitCount = count; }
  bool canAttack() const { return v_.canAttack == 1; }
  bool canAttack2() const { return b_.canAttack2 == 1; }
  bool phaseDone(int phase) const { return b_.goOnceSuper[static_cast<std::size_t>(phase)] == 0; }
  bool inSuperAttack() const { return sprite == super_; }
  const BossKind& bossKind() const { return kind_; }

  void onCreate() override;
  void update() override;
  void onTimer(int timer) final { fighter_.onTimer(timer); }
  void onContact(engine::Entity& other) override { fighter_.onContact(other); }
  void describe(engine::Fields& f) const override;
  void draw(engine::Draw& d) override { drawFigure(d, *this); }
  StrikeLook strikeLook() const override { return StrikeLook::flash; }

 protected:
  BossTemplate(const EnemySettings& settings, const BossKind& kind);

  // What the kind throws on this frame of its swing or of its super attack (rocks, waves).
  virtual void swingFrame() {}
  virtual void superFrame() {}

  // Whether it shows this whole frame of its swing or super attack.
  bool atSwingFrame(double n) const;
  bool atSuperFrame(double n) const;

 private:
  // --- the fighter's hooks (boss_template.cpp) ---
  void recoverAndFace() override;
  void approach(bool fromLeft) override { fighter_.approach(fromLeft); }
  void startSwing(bool towardRight) override { fighter_.startSwing(towardRight); }
  void walk(bool right) override { fighter_.walk(right); }
  void cameToRest() override {}
  void swingOver() override;
  bool heldInArena() const override { return true; }
  void dropLoot() override { fighter_.dropLoot(); }
  void onKindTimer(int) override {}
  bool crowdsWith(const engine::Entity&) const override { return false; }
  void died() override;
  void tookDamage(bool) override {}
  bool holdsItsPose() const override;
  // A boss leaves the bigger remnant and a flash of the whole screen.
  RemnantSize remnantSize() const override { return RemnantSize::boss; }
  void playSounds();
  void checkPhases();
  void startPhase(int phase);

  // --- boss_reactions.cpp ---
  void reactToSpartan(Spartan& p) override;
  void strike(Spartan& p) override;
  bool strictlyInFront(const Spartan& p) const;
  void stagger(const Spartan& p);
  void counterSwing(const Spartan& p);
  void launch(const Spartan& p);
  void landingThrow(const Spartan& p);
  void knockBack(const Spartan& p, double vertical);
  void superStrike(Spartan& p) const;
  bool inWindow(FrameWindow w) const;

  struct BossFields {
    double hitCount = kFullCount;
    std::array<double, kPhaseCount> goOnceSuper{1, 1, 1, 1, 1};
    double canAttack2 = 1;  // the cyclops's second blow of its super attack
    // Only a kind whose super attack has a second blow lists canAttack2.
    template <class F>
    void visit(F&& f, bool secondBlow) const {
      f("hitCount", hitCount);
      constexpr std::array<std::string_view, kPhaseCount> kNames{
          "goOnceSuper1", "goOnceSuper2", "goOnceSuper3", "goOnceSuper4", "goOnceSuper5"};
      for (std::size_t i = 0; i < kNames.size(); ++i) f(kNames[i], goOnceSuper[i]);
      if (secondBlow) f("canAttack2", canAttack2);
    }
  };
  Fighter fighter_;
  EnemyFields& v_ = fighter_.v;  // its named fields, the fighter's
  BossFields b_;
  const BossKind& kind_;
  art::SpriteId super_;
  bool chargeSounding_ = false;  // its swing's wind-up may still be playing
};

// The boss template's timers: the fighter's, without the heavy damage it never takes.
inline constexpr std::array<std::string_view, 10> kBossTimerNames{
    "gravityTick",      "recoverAndFace", "walkRight",   "walkLeft", "approachFromRight",
    "approachFromLeft", "attackEnd",      "lightDamage", "slowDown", "moveTick"};

// The fighter's settings every boss shares, with the kind's look, walk and bar.
constexpr EnemySettings bossSettings(const BossKind& kind) {
  EnemySettings s;
  s.look = {kind.look[0], kind.look[1], kind.look[2], kind.look[3], kind.look[4]};
  s.start.xSpeedStart = kind.xSpeedStart;
  s.start.jumpSpeed = 6;
  s.start.myHealth = 100;
  s.start.slowDownXSpeed = 0.5;  // every speed it is given is a multiple of 0.5
  s.barYDist = kind.barYDist;
  s.barMultAmount = 1;
  s.kills = &GameState::bossCount;
  s.coins = 25;
  s.jumpCheck = false;
  s.swingSound = "";  // its sounds come on their frames
  s.swingAnimSpeed = 0.5;
  s.swingEndFrame = kind.attackEndFrame;
  s.swingRecover = kind.swingRecover;
  s.swingSlowDown = 10;
  s.landingSetsAnimSpeed = false;
  s.wallHopLift = 25;
  s.wallHopWhileSwinging = false;
  s.slowDownHoldWhileSwinging = false;
  s.sparkAtSpartanHeight = true;
  s.drawsRandomDistances = false;
  return s;
}

}  // namespace hop::game
