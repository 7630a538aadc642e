#pragma once
// `wizard`: a caster on the enemy template that never strikes in melee. It keeps the Spartan
// 150 to 250 away and, every 180 frames while he is in that ring, casts: five blasts fall one
// after another in a line marching from it toward him, and the high platform's flag is
// locked for 120 frames. It flinches from his swings; after 20 flinches the next blow on the
// ground makes it cast at once. Its death drops five coins.
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/distance_keeping.hpp"
#include "game/enemies/enemy_template.hpp"

namespace hop::game {

class Wizard final : public EnemyTemplate {
 public:
  static constexpr std::string_view kKind = "wizard";
  static constexpr Groups kGroups{Group::enemy, Group::arrowTarget};
  enum class Timer {
    gravityTick,
    keepDistance,
    walkRight,
    walkLeft,
    castCheck,
    castEnd,
    nextBlast,
    resetCountHit,
    lightDamage,
    heavyDamage,
    slowDown,
    moveTick
  };
  static constexpr DistanceRing kRing{};
  // Where each blast of a cast falls, ahead of it along its facing.
  static constexpr std::array<double, 5> kBlastOffsets{40, 90, 140, 190, 240};

  Wizard();

  bool casting() const { return v_.goAtt == 1; }
  bool flinching() const { return w_.goIsHit == 1; }
  double countHit() const { return w_.countHit; }
  void setCountHit(double n) { w_.countHit = n; }
  double heightStart() const { return w_.heightStart; }

  void onCreate() override;
  void update() override;
  void describe(engine::Fields& f) const override;

 private:
  // keepDistance does the template's recoverAndFace work.
  void recoverAndFace() override;
  void walk(bool right) override;
  void cameToRest() override { w_.goIsHit = 0; }
  void reactToSpartan(Spartan& p) override;
  void reacted(Reaction r, bool caughtFresh) override;
  void onKindTimer(int timer) override;

  void checkCast();
  void cast();
  void endCastAtItsFrame();
  void dropNextBlast();

  void normalBlow(const Spartan& p);
  void flinch(const Spartan& p);
  void counterCast(const Spartan& p);
  void launch(const Spartan& p);
  void diveCarry(const Spartan& p);
  void slam(const Spartan& p);
  void landingThrow(const Spartan& p);
  // Knocked along his facing, its distance check put off, its walks stopped.
  void pushedBack(const Spartan& p, double knockback);
  // The light blow of a normal swing and its spark; a spark puts off the flinch reset.
  void swingLands(const Spartan& p);
  void stopWalking();

  struct WizardFields {
    double goIsHit = 0;
    double countHit = 0;
    double countHitMax = 20;
    double resetHitCountTime = 180;
    double attSpeed = 180;
    double blastingSpeed = 7;
    double attNum = 0;
    double heightStart = 0;
    template <class F>
    void visit(F&& f) const {
      f("goIsHit", goIsHit);
      f("countHit", countHit);
      f("countHitMax", countHitMax);
      f("resetHitCountTime", resetHitCountTime);
      f("attSpeed", attSpeed);
      f("blastingSpeed", blastingSpeed);
      f("attNum", attNum);
      f("heightStart", heightStart);
    }
  };
  WizardFields w_;
};

}  // namespace hop::game
