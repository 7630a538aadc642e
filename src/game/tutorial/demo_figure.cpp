/*
 * Steps a figure through two normal swings, a charged super swipe and a jump with an air swing, as
 * chains of timers that arm one another. Each chain hands over by arming a timer on the owning
 * Demonstration, which changes the captions and starts the next move. After the air swing the
 * Demonstration watches the figure's frame and height and calls dive, landDive and rest in that
 * order. The two share the caption and button flags in GameState.
 */
#include "game/tutorial/demo_figure.hpp"

#include <array>

#include "engine/tolerance.hpp"
#include "engine/world.hpp"
#include "game/core/named_fields.hpp"
#include "game/game.hpp"
#include "game/tutorial/tutorial.hpp"

namespace hop::game {

namespace {

using TutTimer = Demonstration::Timer;

constexpr double kSwingEndFrame = 28;  // both swings are over here
constexpr double kChargeFrame = 20;    // the held swing turns into the charge
constexpr double kRiseFrame = 15;      // the swipe freezes and rises
constexpr int kBetweenSwings = 15;
constexpr int kAfterSwings = 60;
constexpr int kBeforeSuper = 30;
constexpr int kChargeHold = 60;
constexpr int kSuperCaptionHold = 60;
constexpr int kSwingKeyUp = 10;
constexpr int kAirSwingKeyUp = 50;
constexpr double kSwipeRise = 13, kJumpRise = 12, kDiveSpeed = -8;
constexpr double kGravity = 0.5;
constexpr double kLift = 1;  // off the floor line, so the fall's check sees it above
constexpr double kHoldAnimSpeed = 0.5;

}  // namespace

DemoFigure::DemoFigure(const Demonstration& owner) : tutorialKind_(owner.kind()) {
  // These names follow the order of the Timer enum, so a new timer goes at the same place in both.
  static constexpr std::array<std::string_view, 12> kNames{
      "topSwing",       "topSwingWait", "bottomSwing", "bottomSwingWait",
      "normalDemoDone", "superSwing",   "chargeWait",  "swipeStart",
      "swipeRiseWait",  "swipeFall",    "jumpRise",    "airSwing"};
  declareTimers(kNames);
  v_.tutorial = owner.id();
  depth = tutorial_depth::kFigure;
}

// Always Spartan 0: the run sets the chosen Spartan's poses again when it makes him.
void DemoFigure::onCreate() {
  GameState& s = state(world());
  poses_ = rosterPoses(0);
  publishPoses(s, poses_);
  // The 0.8 has to match the floor share the Demonstration draws its ground with, or the figure
  // stands off it. With the view at 0 and a screen 400 high, the line is at 320.
  v_.floorLine = world().view().y + 0.8 * s.screen_height;
  x = world().view().x + 0.5 * s.screen_width;
  y = v_.floorLine;
  setSprite(poses_.hold, 0);
  animSpeed = kHoldAnimSpeed;
}

// The tutorial is held by id and looked up at each use. The kind check guards the cast, and
// callers skip the hand-over on null, which ends the loop there.
Demonstration* DemoFigure::tutorial() const {
  engine::Entity* e = world().get(v_.tutorial);
  return e != nullptr && e->kind() == tutorialKind_ ? static_cast<Demonstration*>(e) : nullptr;
}

bool DemoFigure::onOrBelowFloor() const {
  // y grows downward, so a larger y is lower on the screen.
  return engine::atLeast(y, v_.floorLine);
}

void DemoFigure::swing(art::SpriteId pose, int keyUp) {
  setSprite(pose, 0);
  state(world()).pressX = 1;
  world().sound().play("snd_swipe");
  // With keyUp 0 the attack button stays lit until a later step arms attackKeyUp.
  if (keyUp <= 0) return;
  if (Demonstration* t = tutorial()) t->arm(TutTimer::attackKeyUp, keyUp);
}

bool DemoFigure::waitForFrame(Timer timer, double atFrame) {
  // At least, not equal, so an animation step that jumps past the frame still ends the wait.
  if (engine::atLeast(frame, atFrame)) return true;
  arm(timer, 1);
  return false;
}

void DemoFigure::standOnFloor() {
  setSprite(poses_.hold);
  y = v_.floorLine;
  vspeed = 0;
}

// Gravity until it is back below the floor line, where it stands again.
void DemoFigure::fallStep() {
  if (engine::above(y, v_.floorLine)) {
    // No timer is armed on this path, so the fall ends here.
    standOnFloor();
    return;
  }
  vspeed -= kGravity;
  arm(Timer::swipeFall, 1);
}

void DemoFigure::jump() {
  vspeed = kJumpRise;
  setSprite(poses_.jump);
  y -= kLift;
  arm(Timer::jumpRise, 1);
  world().sound().play("snd_jump");
}

void DemoFigure::dive() {
  setSprite(poses_.superAirHold);
  // No gravity timer runs during the dive, so the speed stays at -8 until landDive stops it.
  vspeed = kDiveSpeed;
}

void DemoFigure::landDive() {
  vspeed = 0;
  // A step of 8 can overshoot the line, so y is set back onto it.
  y = v_.floorLine;
  setSprite(poses_.superAir);
  world().sound().play("snd_swipeSuperUp");
}

void DemoFigure::rest() {
  setSprite(poses_.hold);
  animSpeed = kHoldAnimSpeed;
}

void DemoFigure::onTimer(int timer) {
  Demonstration* t = tutorial();
  GameState& s = state(world());
  switch (static_cast<Timer>(timer)) {
    case Timer::topSwing:
      swing(poses_.attTop, kSwingKeyUp);
      arm(Timer::topSwingWait, 1);
      return;
    case Timer::topSwingWait:
      if (!waitForFrame(Timer::topSwingWait, kSwingEndFrame)) return;
      setSprite(poses_.hold);
      arm(Timer::bottomSwing, kBetweenSwings);
      return;
    case Timer::bottomSwing:
      swing(poses_.attBottom, kSwingKeyUp);
      arm(Timer::bottomSwingWait, 1);
      return;
    case Timer::bottomSwingWait:
      if (!waitForFrame(Timer::bottomSwingWait, kSwingEndFrame)) return;
      setSprite(poses_.hold);
      arm(Timer::normalDemoDone, kAfterSwings);
      return;
    case Timer::normalDemoDone:
      s.goNorm = 0;
      // The super swing starts 90 steps later: 30 here, then the 60 its caption leads by.
      if (t != nullptr) t->arm(TutTimer::demoSuper, kBeforeSuper);
      return;
    case Timer::superSwing:
      swing(poses_.attTop, 0);  // the key stays held into the charge
      arm(Timer::chargeWait, 1);
      return;
    case Timer::chargeWait:
      if (!waitForFrame(Timer::chargeWait, kChargeFrame)) return;
      setSprite(poses_.superCharge);
      arm(Timer::swipeStart, kChargeHold);
      return;
    case Timer::swipeStart:
      setSprite(poses_.superSwipe);
      world().sound().play("snd_swipeSuperDown");
      if (t != nullptr) t->arm(TutTimer::attackKeyUp, 1);
      arm(Timer::swipeRiseWait, 1);
      return;
    case Timer::swipeRiseWait:
      if (!waitForFrame(Timer::swipeRiseWait, kRiseFrame)) return;
      animSpeed = 0;
      // From 13, less 0.5 a step, the speed reaches 0 after 26 steps and then turns downward.
      vspeed = kSwipeRise;
      y -= kLift;
      arm(Timer::swipeFall, 1);
      if (t != nullptr) t->arm(TutTimer::superCaptionOff, kSuperCaptionHold);
      return;
    case Timer::swipeFall:
      fallStep();
      return;
    case Timer::jumpRise:
      if (engine::above(y, v_.floorLine)) {
        standOnFloor();
      } else if (engine::above(vspeed, 0)) {
        // From 12 this takes 24 steps to reach 0; the next firing starts the hang.
        vspeed -= kGravity;
        arm(Timer::jumpRise, 1);
      } else {
        vspeed = 0;  // it hangs at the top
        arm(Timer::airSwing, 1);
      }
      return;
    case Timer::airSwing:
      swing(poses_.attTop, kAirSwingKeyUp);
      if (t != nullptr) t->arm(TutTimer::airHoldWait, 1);
      return;
  }
}

// The hold pose plays at half speed, the swipe as its rise left it, every other pose at 1.
void DemoFigure::update() {
  if (sprite == poses_.hold) {
    // The swipe is left out below because swipeRiseWait sets its speed to 0, and a reset to 1
    // would unfreeze it in the air.
    animSpeed = kHoldAnimSpeed;
  } else if (sprite != poses_.superSwipe) {
    animSpeed = 1;
  }
}

std::string_view DemoFigure::pose() const {
  return poseName(poses_, sprite);
}

void DemoFigure::describe(engine::Fields& f) const {
  listFields(f, v_);
}

}  // namespace hop::game
