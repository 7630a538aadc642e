#pragma once
// `player`, the Spartan the player controls in a map scene. His position is the point at his
// feet; he falls by his vertical speed and steps sideways by xSpeed through his slide timers,
// which also shift the scenery. He publishes his poses, damages and reach for the enemies to
// test against, and every strike on him goes through takeHit.
// Movement lives in spartan_movement.cpp, fighting in spartan_combat.cpp, the counters and
// buttons in spartan_hud.cpp.
#include <array>
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/requested_fields.hpp"
#include "game/player/roster.hpp"
#include "game/player/take_hit.hpp"

namespace hop::game {

class Spartan final : public engine::Entity, public FastMoveHolder, public HealerCallHolder {
 public:
  static constexpr std::string_view kKind = "player";
  enum class Timer {
    fallStep,
    slideLeft,
    slideRight,
    brake,
    swingEnd,
    quickSwingOpen,
    superStart,
    superSwipeRise,
    superEnd,
    superAirEnd,
    swingRetry,
    hitRecover
  };
  static constexpr double kMaxHealth = 50;

  Spartan();

  // A strike by an enemy, a boss or a projectile.
  void takeHit(const HitParams& hit);
  // A heart's worth, up to the maximum.
  void heal(double amount);

  double myHealth() const { return myHealth_; }
  double xSpeed() const { return xSpeed_; }
  bool inAir() const { return inAir_ == 1; }
  int spartanNumber() const { return spartan_; }
  const SpartanStats& stats() const { return stats_; }
  const PowerUps& powerUps() const { return powerUps_; }
  const PoseSet& poses() const { return poses_; }
  bool showing(art::SpriteId pose) const { return sprite == pose; }
  // His body as he stands, wherever his weapon reaches: what lands on the ground and what
  // picks things up.
  engine::Rect bodyBox() const;
  engine::EntityId cameraId() const { return camera_; }

  void onCreate() override;
  void onTimer(int timer) override;
  void onKeyHeld(engine::Key k) override;
  void onKeyPressed(engine::Key k) override;
  void onKeyReleased(engine::Key k) override;
  void update() override;
  void onContact(engine::Entity& other) override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;
  std::string_view pose() const override;

 private:
  // --- creation (spartan.cpp) ---
  void resetFields();
  void addTouchZones();
  void takeRosterRow();

  // --- movement (spartan_movement.cpp) ---
  void run(bool right);
  void releaseDirection(bool right);
  void stepBrake();
  void stepSlide(bool right);
  void jump();
  void releaseJump();
  void stepFall();
  void updateStanding();
  void landOnFloor(const engine::Entity& piece);
  void landOnPlatform(const engine::Entity& piece);
  void landOnBlock(const engine::Entity& piece, bool narrow);
  bool fallingOnto(const engine::Entity& piece) const;
  void land(const engine::Entity& piece);
  void pushOffBlock(const engine::Entity& piece, bool narrow);
  void slideToward(bool right, bool stopOther);
  void stopSliding();
  void show(art::SpriteId pose);

  // --- combat (spartan_combat.cpp) ---
  void pressAttack();
  void releaseAttack();
  bool maySwing() const;
  void startSwing(bool retry);
  void retrySwing();
  void startSuper();
  void startSuperAirHold();
  void startSuperCharge();
  void startSuperSwipe();
  void stepSuperSwipeRise();
  void landDive();
  void stepSuperAirEnd();
  void showHitSpark(const HitParams& hit);
  void callHealerAtLowHealth();

  // --- counters and buttons (spartan_hud.cpp) ---
  void stepCounterFlashes();
  void drawPowerUpIcons(engine::Draw& d) const;
  void drawHealth(engine::Draw& d) const;
  void drawCoins(engine::Draw& d) const;
  void drawButtons(engine::Draw& d) const;

  int spartan_ = 0;
  SpartanStats stats_;
  PowerUps powerUps_;
  PoseSet poses_;
  engine::EntityId camera_ = engine::kNoEntity;

  // Movement.
  double xSpeed_ = 0;
  double xFriction_ = 0.4;
  double fallSpeed_ = 0.4;
  double jumpCount_ = 1;
  double inAir_ = 0;
  double holdingLeft_ = 0, holdingRight_ = 0, holdingUp_ = 0, holdingSpace_ = 0;
  double goLeft_ = 0, goRight_ = 1;
  double btnWidth_ = 120;
  bool jumpedOffGround_ = false;  // the last jump left the ground and gravity has not begun

  // Combat.
  double myHealth_ = kMaxHealth;
  double goAtt_ = 0, fastAtt_ = 0, goSuper_ = 0, goSuperAir_ = 0, goIsHit_ = 0;
  double upperAtt_ = 1;
  double superChargeTime_ = 20;
  double jumpSpeedSuper_ = 8;
  double goOnceHealth1_ = 1;  // goOnceHealth2 is the healer call the spawn director reopens

  // Counter flashes.
  double healthBefore_ = 0, healthAfter_ = 0, healthAlpha_ = 0;
  double coinBefore_ = 0, coinAfter_ = 0, alphaCoin_ = 0;
};

// The scene's active Spartan, or nullptr when there is none (or he is frozen).
Spartan* spartan(const engine::World& world);

}  // namespace hop::game
