#pragma once
// `enemyFlyer`: a winged enemy on the enemy template without gravity or ground. It holds its
// flight height, keeps 150 to 200 from the Spartan and, after charging there, looses three
// fireballs along its aim. His normal swing (only in front of him) knocks it into a slide, the
// swipe stuns it, the dive drags it down and the slam hurts it hard. Its death drops eight
// coins (seven after a slam) and lets heavies come again.
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/enemy_template.hpp"
#include "game/player/sparks.hpp"

namespace hop::game {

class Flyer final : public EnemyTemplate {
 public:
  static constexpr std::string_view kKind = "enemyFlyer";
  static constexpr Groups kGroups{Group::enemy, Group::flyer, Group::arrowTarget};
  static constexpr std::array<std::string_view, 2> kSprites{"spr_flyerFlap", "spr_flyerAttack"};
  enum class Timer {
    hover,
    attackProgress,
    aimTrack,
    knockLeft,
    knockRight,
    lightDamage,
    heavyDamage,
    climbToHeight
  };
  static constexpr double kAttackAt = 100;

  Flyer();

  double counterAtt() const { return f_.counterAtt; }
  void setCounterAtt(double n) { f_.counterAtt = n; }
  double angleOfBlast() const { return f_.angleOfBlast; }
  double height() const { return f_.height; }
  bool attacking() const;

  void onCreate() override;
  void describe(engine::Fields& f) const override;

 private:
  void reactToSpartan(Spartan& p) override;
  void onKindTimer(int timer) override;
  void tookDamage(bool heavy) override;
  void dropLoot() override;
  void died() override;

  bool hovering() const;
  void hover();
  void startAttack(const Spartan& p);
  void progressAttack();
  void trackAim();
  void slide(bool right);
  void climb();

  // His normal swing, strictly in front of him within reach.
  bool inFrontReach(const Spartan& p) const;
  void knockedBack(const Spartan& p);
  void stunned(const Spartan& p);
  void dragged(const Spartan& p);
  void slammed(const Spartan& p);
  // The spark of a swipe or a dive, once per attack.
  void showOnce(SparkKind right, SparkKind left, const Spartan& p);
  void showFlap(double startFrame);

  struct FlyerFields {
    double height = 0;
    double distanceMin = 150;
    double distanceMax = 200;
    double counterAtt = 20;
    double angleOfBlast = 0;
    double goOnceAttSnd = 0;
    template <class F>
    void visit(F&& f) const {
      f("height", height);
      f("distanceMin", distanceMin);
      f("distanceMax", distanceMax);
      f("counterAtt", counterAtt);
      f("angleOfBlast", angleOfBlast);
      f("goOnceAttSnd", goOnceAttSnd);
    }
  };
  FlyerFields f_;
  bool slammedToDeath_ = false;
};

}  // namespace hop::game
