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
#include "game/core/kind_groups.hpp"
#include "game/player/roster.hpp"
#include "game/player/spartan_fields.hpp"
#include "game/player/take_hit.hpp"

namespace hop::game {

class Spartan final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "player";
  static constexpr Groups kGroups{Group::hero};
  // His overlay's sprites; his poses depend on who is chosen (rosterPoses).
  static constexpr std::array<std::string_view, 15> kSprites{
      "spr_attDamageIcon", "spr_attSpeedIcon",  "spr_agilityIcon",  "spr_healthBar",
      "spr_health",        "spr_menuCoinCount", "spr_coinFlash",    "spr_leftBtn",
      "spr_leftBtnDark",   "spr_rightBtn",      "spr_rightBtnDark", "spr_Xbtn",
      "spr_XbtnDark",      "spr_Abtn",          "spr_AbtnDark"};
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
  static constexpr double kMaxHealth = kSpartanMaxHealth;

  Spartan();

  // A strike by an enemy, a boss or a projectile.
  void takeHit(const HitParams& hit);
  // A heart's worth, up to the maximum.
  void heal(double amount);

  double myHealth() const { return v_.myHealth; }
  double xSpeed() const { return v_.xSpeed; }
  bool inAir() const { return v_.inAir == 1; }
  int spartanNumber() const { return v_.spartan; }
  const SpartanStats& stats() const { return v_.stats; }
  const PowerUps& powerUps() const { return v_.powerUps; }
  // His named fields; tests set them up through the non-const one.
  const SpartanFields& fields() const { return v_; }
  SpartanFields& fields() { return v_; }
  const PoseSet& poses() const { return poses_; }
  bool showing(art::SpriteId pose) const { return sprite == pose; }
  // His body as he stands, wherever his weapon reaches: what lands on the ground and what
  // picks things up.
  engine::Rect bodyBox() const;
  engine::EntityId cameraId() const { return camera_; }

  // The run controller's restoreFastMove: he may run during a swing again.
  void restoreFastMove() { v_.goFastMove = 1; }
  // The spawn director's healerTimer: his second low-health healer call is open again.
  void reopenHealerCall() { v_.goOnceHealth2 = 1; }

  void onCreate() override;
  void onTimer(int timer) override;
  void onKeyHeld(engine::Key k) override;
  void onKeyPressed(engine::Key k) override;
  void onKeyReleased(engine::Key k) override;
  void update() override;
  void onContact(engine::Entity& other) override;
  void draw(engine::Draw& d) override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;
  std::string_view pose() const override;

 private:
  // --- creation (spartan.cpp) ---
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

  SpartanFields v_;
  PoseSet poses_;
  engine::EntityId camera_ = engine::kNoEntity;
  bool jumpedOffGround_ = false;  // the last jump left the ground and gravity has not begun
};

// The scene's active Spartan, or nullptr when there is none (or he is frozen).
Spartan* spartan(const engine::World& world);

}  // namespace hop::game
