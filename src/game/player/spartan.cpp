#include "game/player/spartan.hpp"

#include "game/core/grounds.hpp"
#include "game/game.hpp"
#include "game/player/camera.hpp"

namespace hop::game {

namespace {

constexpr double kStandingAnimSpeed = 0.5;

struct ZoneRow {
  engine::Key key;
  double centre;  // fraction of the screen width
};
// Left, right, attack and jump; the middle fifth of the screen has no key.
constexpr std::array<ZoneRow, 4> kZones{{{engine::Key::left, 0.1},
                                         {engine::Key::right, 0.3},
                                         {engine::Key::space, 0.7},
                                         {engine::Key::up, 0.9}}};

}  // namespace

Spartan::Spartan() {
  static constexpr std::array<std::string_view, 12> kTimerNames{
      "fallStep",   "slideLeft",      "slideRight", "brake",       "swingEnd",   "quickSwingOpen",
      "superStart", "superSwipeRise", "superEnd",   "superAirEnd", "swingRetry", "hitRecover"};
  declareTimers(kTimerNames);
}

void Spartan::onCreate() {
  camera_ = world().create<Camera>(x, y, id()).id();
  GameState& s = state(world());
  jumpCount_ = 1;
  coinBefore_ = coinAfter_ = alphaCoin_ = 0;
  healthBefore_ = healthAfter_ = healthAlpha_ = 0;
  s.c_healthBright = {255, 152, 152};
  s.c_health = {183, 0, 0};
  s.c_healthDark = {100, 0, 0};
  btnWidth_ = 120;
  goOnceHealth1_ = goOnceHealth2 = 1;
  myHealth_ = kMaxHealth;
  addTouchZones();
  resetFields();
  takeRosterRow();
  show(poses_.hold);
  frame = 0;
  animSpeed = kStandingAnimSpeed;
}

void Spartan::addTouchZones() {
  const GameState& s = state(world());
  for (const ZoneRow& z : kZones) {
    const double cx = z.centre * s.screen_width;
    world().addVirtualKey(z.key, cx - btnWidth_ / 2, s.screen_height * 0.5, cx + btnWidth_ / 2,
                          s.screen_height);
  }
}

void Spartan::resetFields() {
  state(world()).distanceToAttack = 100;
  holdingLeft_ = holdingRight_ = holdingUp_ = holdingSpace_ = 0;
  goIsHit_ = 0;
  goSuperAir_ = 0;
  xFriction_ = 0.4;
  xSpeed_ = 0;
  goAtt_ = 0;
  fastAtt_ = 0;
  inAir_ = 0;
  goSuper_ = 0;
  fallSpeed_ = 0.4;
  goLeft_ = 0;
  goRight_ = 1;
  facingLeft = false;
  upperAtt_ = 1;
  goFastMove = 1;
  arm(Timer::fallStep, 1);
  superChargeTime_ = 20;
  jumpSpeedSuper_ = 8;
}

// The roster row of the chosen Spartan, then the power-ups bought for this run on top.
void Spartan::takeRosterRow() {
  GameState& s = state(world());
  spartan_ = readChosenSpartan(world().storage());
  poses_ = rosterPoses(spartan_);
  publishPoses(s, poses_);
  powerUps_ = takePowerUps(world().storage());
  stats_ = withPowerUps(rosterStats(spartan_), powerUps_);
  s.attackDamage1 = stats_.attackDamage1;
  s.attackDamage2 = stats_.attackDamage2;
}

void Spartan::onTimer(int timer) {
  switch (static_cast<Timer>(timer)) {
    case Timer::fallStep:
      stepFall();
      break;
    case Timer::slideLeft:
      stepSlide(false);
      break;
    case Timer::slideRight:
      stepSlide(true);
      break;
    case Timer::brake:
      stepBrake();
      break;
    case Timer::swingEnd:
      goAtt_ = 0;
      fastAtt_ = 0;
      break;
    case Timer::quickSwingOpen:
      fastAtt_ = 1;
      break;
    case Timer::superStart:
      startSuper();
      break;
    case Timer::superSwipeRise:
      stepSuperSwipeRise();
      break;
    case Timer::superEnd:
      goAtt_ = goSuper_ = goSuperAir_ = 0;
      break;
    case Timer::superAirEnd:
      stepSuperAirEnd();
      break;
    case Timer::swingRetry:
      retrySwing();
      break;
    case Timer::hitRecover:
      goIsHit_ = 0;
      goAtt_ = 0;
      break;
  }
}

void Spartan::onKeyHeld(engine::Key k) {
  if (k == engine::Key::left) run(false);
  if (k == engine::Key::right) run(true);
}

void Spartan::onKeyPressed(engine::Key k) {
  if (k == engine::Key::up) jump();
  if (k == engine::Key::space) pressAttack();
}

void Spartan::onKeyReleased(engine::Key k) {
  switch (k) {
    case engine::Key::left:
      releaseDirection(false);
      break;
    case engine::Key::right:
      releaseDirection(true);
      break;
    case engine::Key::up:
      releaseJump();
      break;
    case engine::Key::space:
      releaseAttack();
      break;
  }
}

void Spartan::update() {
  updateStanding();
  callHealerAtLowHealth();
}

void Spartan::onContact(engine::Entity& other) {
  const engine::KindId k = other.kind();
  if (k == engine::kindOf<Floor>() || k == engine::kindOf<GrassFloor>() ||
      k == engine::kindOf<FloorPiece>()) {
    landOnFloor(other);
  } else if (k == engine::kindOf<HighPlatform>()) {
    landOnPlatform(other);
  } else if (k == engine::kindOf<RaisedBlock>()) {
    landOnBlock(other, false);
  } else if (k == engine::kindOf<NarrowBlock>()) {
    landOnBlock(other, true);
  }
}

engine::Rect Spartan::bodyBox() const {
  engine::Rect r{x, y, x, y};
  if (poses_.hold == art::kNoSprite) return r;
  const art::Box b = art::SpriteCatalog::instance().info(poses_.hold).box;
  const double left = facingLeft ? -b.right : b.left;
  const double right = facingLeft ? -b.left : b.right;
  return {x + left, y + b.top, x + right, y + b.bottom};
}

std::string_view Spartan::pose() const {
  return poseName(poses_, sprite);
}

void Spartan::describe(engine::Fields& f) const {
  f.add("spartan", spartan_);
  f.add("xSpeed", xSpeed_);
  f.add("xFriction", xFriction_);
  f.add("fallSpeed", fallSpeed_);
  f.add("jumpCount", jumpCount_);
  f.add("inAir", inAir_);
  f.add("holdingLeft", holdingLeft_);
  f.add("holdingRight", holdingRight_);
  f.add("holdingUp", holdingUp_);
  f.add("holdingSpace", holdingSpace_);
  f.add("goLeft", goLeft_);
  f.add("goRight", goRight_);
  f.add("goFastMove", goFastMove);
  f.add("btnWidth", btnWidth_);
  f.add("fastAttTime", stats_.fastAttTime);
  f.add("lungeSpeed", stats_.lungeSpeed);
  f.add("jumpSpeed", stats_.jumpSpeed);
  f.add("xSpeedStart", stats_.xSpeedStart);
  f.add("agility", powerUps_.agility);
  f.add("attackSpeed", powerUps_.attackSpeed);
  f.add("attackDamage", powerUps_.attackDamage);
  f.add("myHealth", myHealth_);
  f.add("goAtt", goAtt_);
  f.add("fastAtt", fastAtt_);
  f.add("goSuper", goSuper_);
  f.add("goSuperAir", goSuperAir_);
  f.add("goIsHit", goIsHit_);
  f.add("upperAtt", upperAtt_);
  f.add("superChargeTime", superChargeTime_);
  f.add("jumpSpeedSuper", jumpSpeedSuper_);
  f.add("goOnceHealth1", goOnceHealth1_);
  f.add("goOnceHealth2", goOnceHealth2);
  f.add("healthBefore", healthBefore_);
  f.add("healthAfter", healthAfter_);
  f.add("healthAlpha", healthAlpha_);
  f.add("coinBefore", coinBefore_);
  f.add("coinAfter", coinAfter_);
  f.add("alphaCoin", alphaCoin_);
}

Spartan* spartan(const engine::World& world) {
  for (Spartan& p : world.each<Spartan>()) return &p;
  return nullptr;
}

}  // namespace hop::game
