#pragma once
// `arrowEnemy`, the archer: keeps the Spartan 150 to 280 away like the wizard and shoots. A
// shot is a 38-frame draw, then an `arrowAim` that turns toward him for 30 frames and looses
// an arrow. It always flinches from his swings (no limit, no counter), never parries and never
// strikes in melee. Its death drops three coins.
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/distance_keeping.hpp"
#include "game/enemies/enemy_template.hpp"

namespace hop::game {

class Archer final : public EnemyTemplate {
 public:
  static constexpr std::string_view kKind = "arrowEnemy";
  static constexpr Groups kGroups{Group::enemy, Group::arrowTarget};
  static constexpr EnemyLook kLook{"archerHold", "archerJump", "archerFall", "archerRun",
                                   "archerAttBottom"};
  static constexpr std::string_view kAimingBody = "archerAttBody";
  static constexpr std::array<std::string_view, 6> kSprites{
      "archerHold", "archerJump", "archerFall", "archerRun", "archerAttBottom", "archerAttBody"};
  enum class Timer {
    gravityTick,
    keepDistance,
    walkRight,
    walkLeft,
    shotCheck,
    drawWatch,
    shotEnd,
    lightDamage,
    heavyDamage,
    slowDown,
    moveTick
  };
  static constexpr DistanceRing kRing{150, 200, 280};
  static constexpr double kDrawFrames = 38;

  Archer();

  bool shooting() const { return v_.goAtt == 1; }
  bool flinching() const { return a_.goIsHit == 1; }
  // Shown while the aim is up.
  bool aiming() const;

  void onCreate() override;
  void update() override;
  void describe(engine::Fields& f) const override;

 private:
  void recoverAndFace() override;
  void walk(bool right) override;
  void cameToRest() override { a_.goIsHit = 0; }
  void reactToSpartan(Spartan& p) override;
  void onKindTimer(int timer) override;

  void checkShot();
  void drawBow();
  void watchDraw();
  void endShot();

  // His normal swing reaches from 50 behind him facing right, from none behind facing left.
  bool inSwingReach(const Spartan& p) const;
  // The flinch of a normal blow and of a landing throw: the shot is off, knocked along him.
  void flinch(const Spartan& p);
  void launch(const Spartan& p);
  void diveCarry(const Spartan& p);
  void slam(const Spartan& p);
  void stopWalking();

  struct ArcherFields {
    double goIsHit = 0;
    double attSpeed = 120;
    template <class F>
    void visit(F&& f) const {
      f("goIsHit", goIsHit);
      f("attSpeed", attSpeed);
    }
  };
  ArcherFields a_;
};

}  // namespace hop::game
