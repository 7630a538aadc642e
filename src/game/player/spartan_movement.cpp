// The Spartan's movement: running, braking, the slide steps and their parallax, jumping,
// gravity and landing on every ground kind.
#include "engine/tolerance.hpp"
#include "game/core/grounds.hpp"
#include "game/core/map_ends.hpp"
#include "game/game.hpp"
#include "game/player/scenery_shift.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

constexpr double kRunAnimSpeed = 1.5;
constexpr double kStandAnimSpeed = 0.5;
constexpr double kStandingXSpeed = 0.5;  // at most this counts as standing still
constexpr double kAirBrakeShare = 0.2;
constexpr double kSwingGravityShare = 0.4;
constexpr double kJumpLift = 10;
constexpr double kJumpCut = 0.3;
constexpr int kLandedFallDelay = 5;
constexpr int kPlatformHold = 100;
constexpr double kPlatformReach = 10;  // how far below the top still counts as on it
constexpr double kBlockPush = 0.5;
constexpr std::array<double, 6> kFootfallFrames{17, 18, 19, 57, 58, 59};

bool onFootfall(double frame) {
  for (double f : kFootfallFrames) {
    if (engine::near(frame, f)) return true;
  }
  return false;
}

bool touchingBox(const engine::World& w, const engine::Rect& body, const engine::Entity& piece) {
  engine::Rect box;
  return w.boxOf(piece, box) && engine::World::touching(body, box);
}

}  // namespace

void Spartan::show(art::SpriteId pose) {
  setSprite(pose);
}

// Right key held (left mirrored): he steers at full speed at once, in the air too.
void Spartan::run(bool right) {
  double& holding = right ? v_.holdingRight : v_.holdingLeft;
  if (holding == 0) {
    holding = 1;
    (right ? v_.holdingLeft : v_.holdingRight) = 0;
  }
  if (!((v_.goAtt == 0 || v_.goFastMove == 1) && v_.goSuper == 0 && v_.goIsHit == 0)) return;
  facingLeft = !right;
  v_.xSpeed = v_.stats.xSpeedStart;
  if (v_.inAir == 0) {
    show(poses_.run);
    animSpeed = kRunAnimSpeed;
  }
  slideToward(right, true);
  disarm(Timer::brake);
  v_.goRight = right ? 1 : 0;
  v_.goLeft = right ? 0 : 1;
}

void Spartan::releaseDirection(bool right) {
  (right ? v_.holdingRight : v_.holdingLeft) = 0;
  const double lastRun = right ? v_.goRight : v_.goLeft;
  if ((v_.goAtt == 0 || v_.goFastMove == 1) && v_.goSuper == 0 && lastRun == 1)
    arm(Timer::brake, 1);
}

void Spartan::stepBrake() {
  if (!engine::above(v_.xSpeed, 0)) return;
  const bool gentle = v_.inAir == 1 && v_.goAtt == 0;
  v_.xSpeed -= gentle ? v_.xFriction * kAirBrakeShare : v_.xFriction;
  if (engine::near(v_.xSpeed, 0)) v_.xSpeed = 0;
  arm(Timer::brake, 1);
}

// One step while the field's end is still ahead; at the end the slide stops and xSpeed
// keeps its value.
void Spartan::stepSlide(bool right) {
  const FieldBounds b = fieldBounds(world());
  const bool room = !b.found || (right ? engine::below(x, b.right) : engine::above(x, b.left));
  if (!engine::above(v_.xSpeed, 0) || !room) return;
  const double step = right ? v_.xSpeed : -v_.xSpeed;
  x += step;
  shiftSceneryWithStep(world(), step);
  arm(right ? Timer::slideRight : Timer::slideLeft, 1);
  disarm(right ? Timer::slideLeft : Timer::slideRight);
}

void Spartan::slideToward(bool right, bool stopOther) {
  arm(right ? Timer::slideRight : Timer::slideLeft, 1);
  if (stopOther) disarm(right ? Timer::slideLeft : Timer::slideRight);
}

void Spartan::stopSliding() {
  disarm(Timer::slideLeft);
  disarm(Timer::slideRight);
  disarm(Timer::brake);
}

// A jump cancels any swing or super but leaves swingEnd, quickSwingOpen and superStart
// running: that is how a swing held into a jump becomes the super air attack.
void Spartan::jump() {
  // The button lights while the finger is on it, whether or not a jump is left.
  v_.holdingUp = 1;
  if (!engine::above(v_.jumpCount, 0)) return;
  world().sound().play("snd_jump");
  v_.jumpCount -= 1;
  if (v_.inAir == 0) jumpedOffGround_ = true;
  v_.goSuperAir = v_.goSuper = v_.goAtt = v_.fastAtt = 0;
  if (engine::above(v_.xSpeed, v_.stats.xSpeedStart)) v_.xSpeed = v_.stats.xSpeedStart;
  show(poses_.jump);
  arm(Timer::fallStep, kLandedFallDelay);
  disarm(Timer::superSwipeRise);
  disarm(Timer::superEnd);
  y -= kJumpLift;
  vspeed = v_.stats.jumpSpeed;
}

void Spartan::releaseJump() {
  v_.holdingUp = 0;
  if (engine::above(vspeed, 0)) vspeed *= kJumpCut;
}

// A jump from the ground keeps him "standing" (jumpCount refilled) until gravity takes over;
// from then on that jump is spent. Walking off an edge spends nothing.
void Spartan::stepFall() {
  if (v_.inAir == 0 && jumpedOffGround_) v_.jumpCount = 0;
  jumpedOffGround_ = false;
  v_.inAir = 1;
  if (v_.goAtt == 0) {
    vspeed -= v_.fallSpeed;
    show(engine::above(vspeed, 0) ? poses_.jump : poses_.fall);
  } else if (showing(poses_.superSwipe)) {
    vspeed -= v_.fallSpeed;
  } else {
    vspeed -= v_.fallSpeed * kSwingGravityShare;
  }
  arm(Timer::fallStep, 1);
}

void Spartan::updateStanding() {
  if (v_.inAir != 0) return;
  if (showing(poses_.run) && onFootfall(frame)) world().sound().play("snd_walking");
  v_.jumpCount = 1;
  if (engine::atMost(v_.xSpeed, kStandingXSpeed) && v_.goAtt == 0) {
    show(poses_.hold);
    animSpeed = kStandAnimSpeed;
  }
}

// Standing on a piece: gravity waits 5 frames, so walking off an edge keeps him up that long.
void Spartan::land(const engine::Entity& piece) {
  y = piece.y + 1;
  arm(Timer::fallStep, kLandedFallDelay);
  vspeed = 0;
  if (v_.inAir == 1) world().sound().play("snd_walking");
  v_.inAir = 0;
  jumpedOffGround_ = false;
  if (showing(poses_.superAirHold)) landDive();
}

void Spartan::landOnFloor(const engine::Entity& piece) {
  if (!touchingBox(world(), bodyBox(), piece)) return;
  land(piece);
}

// Falling or standing, and not sunk below the top by more than this frame's fall.
bool Spartan::fallingOnto(const engine::Entity& piece) const {
  return engine::atMost(vspeed, 0) && engine::below(y, piece.y + 2 - vspeed);
}

// The high platform is passed through from below and from the side.
void Spartan::landOnPlatform(const engine::Entity& piece) {
  if (!touchingBox(world(), bodyBox(), piece)) return;
  GameState& s = state(world());
  if (engine::below(y, piece.y + kPlatformReach) && s.lockedBlast == 0) {
    for (HighPlatform& p : world().each<HighPlatform>()) {
      p.arm(HighPlatform::Timer::platformRelease, kPlatformHold);
    }
    s.touchingHighPlatform = 1;
  }
  if (fallingOnto(piece)) land(piece);
}

void Spartan::landOnBlock(const engine::Entity& piece, bool narrow) {
  if (!touchingBox(world(), bodyBox(), piece)) return;
  if (fallingOnto(piece)) {
    land(piece);
  } else {
    pushOffBlock(piece, narrow);
  }
}

// Touching a raised block from the side or from below moves him back out of it.
void Spartan::pushOffBlock(const engine::Entity& piece, bool narrow) {
  if (engine::below(x, piece.x)) {
    x -= kBlockPush;
    nudgeSceneryForPush(world(), narrow ? BlockPush::leftOffNarrow : BlockPush::leftOffWide);
  } else {
    x += kBlockPush;
    nudgeSceneryForPush(world(), BlockPush::right);
  }
  stopSliding();
  v_.xSpeed = 0;
}

}  // namespace hop::game
