/*
 * Moves the scenery behind the menu. Each piece sets its sprite and depth when built, and the
 * moving ones keep their own phase and advance it in update(), without reference to one another.
 * Ropes, water and boats run back and forth between two limits, while clouds wrap round the
 * screen. createBackdrop() places them all from the screen size.
 */
#include "game/frontend/backdrop.hpp"

#include <algorithm>

#include "engine/tolerance.hpp"
#include "game/game.hpp"

namespace hop::game {

namespace {

// Far to near: clouds, the far water, the small boats, the boat, the near water (over their
// hulls), the cliffs standing in it with their ropes, the Spartan's cliff and him.
constexpr double kCloudDepth = 900, kFarWaterDepth = 700, kSmallBoatDepth = 650, kBoatDepth = 600,
                 kNearWaterDepth = 500, kCliffDepth = 450, kRopeDepth = 440,
                 kSpartanCliffDepth = 400, kSpartanDepth = 390;
constexpr double kRopeTop = 5, kRopeStep = 0.02;
constexpr int kRopeHold = 20;

}  // namespace

BackdropPiece::BackdropPiece(std::string_view spriteName, double d) {
  setSprite(spriteName);
  // Still by default; a piece that animates sets its own rate in its constructor.
  animSpeed = 0;
  depth = d;
}

void BackdropPiece::describe(engine::Fields& f) const {
  f.add("hspeed", hspeed);
}

SpartanCliff::SpartanCliff() : BackdropPiece("spr_spartanCliff", kSpartanCliffDepth) {}
MenuCliff1::MenuCliff1() : BackdropPiece("spr_menuCliff1", kCliffDepth) {}
MenuCliff2::MenuCliff2() : BackdropPiece("spr_menuCliff2", kCliffDepth) {}

Rope::Rope(double angle, bool rising) : BackdropPiece("spr_rope", kRopeDepth), rising_(rising) {
  rotation = angle;
}

void Rope::update() {
  if (hold_ > 0) {
    --hold_;
    return;
  }
  if (rising_) {
    rotation += kRopeStep;
    if (engine::atLeast(rotation, kRopeTop)) {
      // Set exactly to the limit, so the rounding of some 250 steps of 0.02 does not carry over
      // into the next swing.
      rotation = kRopeTop;
      rising_ = false;
      hold_ = kRopeHold;
    }
  } else {
    rotation -= kRopeStep;
    if (engine::atMost(rotation, 0)) {
      rotation = 0;
      rising_ = true;
      hold_ = kRopeHold;
    }
  }
}

void Rope::describe(engine::Fields& f) const {
  f.add("angle", rotation);
}

MenuSpartan::MenuSpartan() : BackdropPiece("spr_menuSpartan", kSpartanDepth) {
  animSpeed = 0.5;
}

void MenuSpartan::update() {
  // The sign of animSpeed is the direction of play, so no separate flag is kept.
  if (animSpeed > 0 && engine::atLeast(frame, 42)) animSpeed = -0.5;
  if (animSpeed < 0 && engine::atMost(frame, 2)) animSpeed = 0.5;
}

MenuCloud::MenuCloud() : BackdropPiece("spr_menuClouds", kCloudDepth) {
  hspeed = -0.25;
}

void MenuCloud::update() {
  x += hspeed;
  // The margin of 150 applies on both sides: on a screen 600 wide the trip is 900, or 3600 frames
  // at 0.25.
  if (x < -150) x = state(world()).screen_width + 150;
}

Water::Water(bool falling)
    : BackdropPiece("spr_water", falling ? kFarWaterDepth : kNearWaterDepth), falling_(falling) {}

void Water::update() {
  constexpr double kStep = 0.005, kLimit = 0.25;
  // The speed is what swings, not the position; going from one limit to the other takes 0.5 /
  // 0.005 = 100 frames. The two layers start in opposite directions, so they sway against each
  // other.
  hspeed += falling_ ? -kStep : kStep;
  if (falling_ && engine::atMost(hspeed, -kLimit)) {
    hspeed = -kLimit;
    falling_ = false;
  } else if (!falling_ && engine::atLeast(hspeed, kLimit)) {
    hspeed = kLimit;
    falling_ = true;
  }
  x += hspeed;
}

BoatPiece::BoatPiece(double size, double step, double limit)
    : BackdropPiece("spr_boat", size < 1 ? kSmallBoatDepth : kBoatDepth),
      step_(step),
      limit_(limit) {
  xscale = yscale = size;
  animSpeed = 0.1;
}

void BoatPiece::update() {
  if (animSpeed > 0 && engine::atLeast(frame, 16)) animSpeed = -0.1;
  if (animSpeed < 0 && engine::atMost(frame, 1)) animSpeed = 0.1;
  // For the large boat, -0.06 to 0.06 takes 120 steps of 0.001, fewer than the 150 or so of one
  // rocking pass, so the clamp is reached.
  hspeed = std::clamp(hspeed + (animSpeed > 0 ? step_ : -step_), -limit_, limit_);
  x += hspeed;
}

void createBackdrop(engine::World& w) {
  const GameState& s = state(w);
  const double sw = s.screen_width, sh = s.screen_height;
  w.create<SpartanCliff>(-50, sh - 80);
  w.create<MenuSpartan>(80, sh - 70);
  w.create<MenuCliff1>(sw - 150, sh - 180);
  w.create<MenuCliff2>(sw - 110, sh - 180);
  // Both ropes share the first cliff's position and must move with it.
  w.create<Rope1>(sw - 150, sh - 180);
  w.create<Rope2>(sw - 150, sh - 180);
  w.create<MenuClouds1>(sw / 2 - 200, sh / 2 - 20);
  w.create<MenuClouds2>(sw / 2 + 250, sh / 2 - 20);
  w.create<Water1>(sw / 2 - 80, sh - 30);
  w.create<Water2>(sw / 2 - 100, sh - 15);
  w.create<Boat>(sw / 2 + 100, sh - 25);
  w.create<Boat3>(sw / 2 + 65, sh - 35);
  w.create<Boat2>(sw / 2 + 150, sh - 35);
}

}  // namespace hop::game
