#pragma once
// `arrow` (loosed to the right) and `arrowL` (to the left): a straight shot at 15 a frame
// through every ground kind, gone at a high wall or after 300 frames. It hurts the Spartan
// once unless he meets it facing it in the right frames of a swing or in the dive, which
// turns it back; a turned-back arrow takes 2 health at once from the first arrow target it
// touches. A charging Spartan destroys it whichever way he faces.
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/enemies/projectile.hpp"
#include "game/enemies/spartan_pose.hpp"

namespace hop::game {

struct KindEntry;

// What an arrow meeting the Spartan comes to.
enum class ArrowMeets { hit, turnedBack, destroyed };

class ArrowShot : public Projectile {
 public:
  enum class Timer { arrowExpire };
  static constexpr double kSpeed = 15;
  static constexpr int kLife = 300;
  static constexpr double kTurnedBackDamage = 2;

  bool targetsSpartan() const { return v_.targetPlayer == 1; }
  bool canHit() const { return v_.canHit == 1; }
  // Shot to the right (an `arrow`), or to the left.
  bool shotRight() const { return !left_; }
  // Turned back by the Spartan: it flies back along its path and is his now.
  void turnAround();

  void onCreate() override;
  void onTimer(int timer) override;
  void onContact(engine::Entity& other) override;
  // A turned-back arrow glows along its shaft, so the player sees it is his. Drawing only.
  void draw(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 protected:
  ArrowShot(engine::EntityId maker, double angle, bool left);

 private:
  void meetSpartan(Spartan& p);
  void strike(Spartan& p);
  void hurtEnemy(const KindEntry& entry, engine::Entity& enemy);

  struct ArrowFields {
    engine::EntityId near = engine::kNoEntity;  // the Spartan
    double targetPlayer = 1;
    double canHit = 1;
    double arrowSpeed = kSpeed;
    template <class F>
    void visit(F&& f) const {
      f("near", near);
      f("targetPlayer", targetPlayer);
      f("canHit", canHit);
      f("arrowSpeed", arrowSpeed);
    }
  };
  ArrowFields v_;
  double angle_;
  bool left_;
};

class Arrow final : public ArrowShot {
 public:
  static constexpr std::string_view kKind = "arrow";
  static constexpr Groups kGroups{Group::hostileShot, Group::turnable};
  static constexpr std::array<std::string_view, 1> kSprites{"arrow"};
  explicit Arrow(engine::EntityId maker = engine::kNoEntity, double angle = 0)
      : ArrowShot(maker, angle, false) {}
};

class ArrowL final : public ArrowShot {
 public:
  static constexpr std::string_view kKind = "arrowL";
  static constexpr Groups kGroups{Group::hostileShot, Group::turnable};
  static constexpr std::array<std::string_view, 1> kSprites{"arrowL"};
  explicit ArrowL(engine::EntityId maker = engine::kNoEntity, double angle = 180)
      : ArrowShot(maker, angle, true) {}
};

// What a Spartan in `pose` at `frame`, facing the arrow or not, does to it.
ArrowMeets arrowMeets(Pose pose, double frame, bool facingIt);

}  // namespace hop::game
