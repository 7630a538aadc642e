/*
 * Sets the Spartan up and routes his timers, keys and contacts to the movement and combat methods.
 * They all work on the shared fields in v_, where flags such as goAtt and fastAtt decide what he
 * may do next. Multi-frame actions such as the super swipe run on timers that are armed again
 * until a condition is met, so an action ends when its timer clears its flags or is disarmed.
 */
#include "game/player/spartan.hpp"

#include "game/core/grounds.hpp"
#include "game/core/named_fields.hpp"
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
  // The names stand in the order of Timer, since onTimer casts the timer number back to that enum.
  // A new timer needs the same place in both.
  static constexpr std::array<std::string_view, 12> kTimerNames{
      "fallStep",   "slideLeft",      "slideRight", "brake",       "swingEnd",   "quickSwingOpen",
      "superStart", "superSwipeRise", "superEnd",   "superAirEnd", "swingRetry", "hitRecover"};
  declareTimers(kTimerNames);
}

void Spartan::onCreate() {
  camera_ = world().create<Camera>(x, y, id()).id();
  GameState& s = state(world());
  // The reset must come before addTouchZones, which reads btnWidth, and before takeRosterRow,
  // which fills in the Spartan's number, stats and power-ups.
  v_ = {};
  s.c_healthBright = {255, 152, 152};
  s.c_health = {183, 0, 0};
  s.c_healthDark = {100, 0, 0};
  addTouchZones();
  s.distanceToAttack = 100;
  facingLeft = false;
  arm(Timer::fallStep, 1);
  // This has to precede show, because poses_ holds no sprites until the roster row is taken.
  takeRosterRow();
  show(poses_.hold);
  frame = 0;
  animSpeed = kStandingAnimSpeed;
}

void Spartan::addTouchZones() {
  const GameState& s = state(world());
  for (const ZoneRow& z : kZones) {
    // On a screen 1000 wide and 600 high, the left zone is centred on x 100 and covers y 300 to
    // 600, the lower half.
    const double cx = z.centre * s.screen_width;
    world().addVirtualKey(z.key, cx - v_.btnWidth / 2, s.screen_height * 0.5, cx + v_.btnWidth / 2,
                          s.screen_height);
  }
}

// The roster row of the chosen Spartan, then the power-ups bought for this run on top.
void Spartan::takeRosterRow() {
  GameState& s = state(world());
  v_.spartan = readChosenSpartan(world().storage());
  poses_ = rosterPoses(v_.spartan);
  publishPoses(s, poses_);
  // Taking the power-ups clears them in storage, so from here on v_.powerUps is where this run
  // keeps them.
  v_.powerUps = takePowerUps(world().storage());
  v_.stats = withPowerUps(rosterStats(v_.spartan), v_.powerUps);
  s.attackDamage1 = v_.stats.attackDamage1;
  s.attackDamage2 = v_.stats.attackDamage2;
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
      v_.goAtt = 0;
      v_.fastAtt = 0;
      break;
    case Timer::quickSwingOpen:
      // Lets maySwing accept a new swing while goAtt is still 1. With a fastAttTime of 10, a swing
      // can be cut into from frame 10 instead of waiting for swingEnd at frame 29.
      v_.fastAtt = 1;
      break;
    case Timer::superStart:
      startSuper();
      break;
    case Timer::superSwipeRise:
      stepSuperSwipeRise();
      break;
    case Timer::superEnd:
      // Starting the charge disarmed swingEnd, so the super swipe clears its own flags here, 24
      // frames after its rise.
      v_.goAtt = v_.goSuper = v_.goSuperAir = 0;
      break;
    case Timer::superAirEnd:
      stepSuperAirEnd();
      break;
    case Timer::swingRetry:
      retrySwing();
      break;
    case Timer::hitRecover:
      // takeHit disarms swingEnd but sets goAtt, so a hit needs its own timer to clear that flag.
      v_.goIsHit = 0;
      v_.goAtt = 0;
      break;
  }
}

void Spartan::onKeyHeld(engine::Key k) {
  if (k == engine::Key::left) run(false);
  if (k == engine::Key::right) run(true);
}

// An attack pressed too early is not lost: pressAttack arms swingRetry, which keeps trying until a
// swing is allowed or the key is released.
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
    // Letting go matters as much as pressing: it turns a charge into the super swipe, or cancels
    // superStart if the charge has not begun.
    case engine::Key::space:
      releaseAttack();
      break;
  }
}

void Spartan::update() {
  updateStanding();
  // Health is checked on each update, and the goOnceHealth flags keep that from sending a healer
  // every time.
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

// Measured from the hold pose whatever sprite is showing, so a swing does not widen it. Without a
// hold sprite it is an empty box at his feet.
engine::Rect Spartan::bodyBox() const {
  engine::Rect r{x, y, x, y};
  if (poses_.hold == art::kNoSprite) return r;
  const art::Box b = art::SpriteCatalog::instance().info(poses_.hold).box;
  // Facing left mirrors the box around x, so the edges swap as well as change sign: -10 to 30
  // becomes -30 to 10.
  const double left = facingLeft ? -b.right : b.left;
  const double right = facingLeft ? -b.left : b.right;
  return {x + left, y + b.top, x + right, y + b.bottom};
}

std::string_view Spartan::pose() const {
  return poseName(poses_, sprite);
}

void Spartan::describe(engine::Fields& f) const {
  listFields(f, v_);
}

Spartan* spartan(const engine::World& world) {
  // The loop returns on its first pass; it is there to take the first Spartan, if one exists.
  for (Spartan& p : world.each<Spartan>()) return &p;
  return nullptr;
}

}  // namespace hop::game
