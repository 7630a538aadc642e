#pragma once
// The Spartan's named fields, with their start values, in the dump's order.
#include "game/player/roster.hpp"

namespace hop::game {

inline constexpr double kSpartanMaxHealth = 50;

struct SpartanFields {
  int spartan = 0;  // the roster row he plays
  // Movement.
  double xSpeed = 0;
  double xFriction = 0.4;
  double fallSpeed = 0.4;
  double jumpCount = 1;
  double inAir = 0;
  double holdingLeft = 0, holdingRight = 0, holdingUp = 0, holdingSpace = 0;
  double goLeft = 0, goRight = 1;
  double goFastMove = 1;  // may run during a swing; the run controller restores it
  double btnWidth = 120;
  SpartanStats stats;  // his roster row with the power-ups on top
  PowerUps powerUps;
  // Combat.
  double myHealth = kSpartanMaxHealth;
  double goAtt = 0, fastAtt = 0, goSuper = 0, goSuperAir = 0, goIsHit = 0;
  double upperAtt = 1;
  double superChargeTime = 20;
  double jumpSpeedSuper = 8;
  double goOnceHealth1 = 1;
  double goOnceHealth2 = 1;  // the second healer call, reopened by the spawn director
  // Counter flashes.
  double healthBefore = 0, healthAfter = 0, healthAlpha = 0;
  double coinBefore = 0, coinAfter = 0, alphaCoin = 0;

  template <class F>
  void visit(F&& f) const {
    f("spartan", spartan);
    f("xSpeed", xSpeed);
    f("xFriction", xFriction);
    f("fallSpeed", fallSpeed);
    f("jumpCount", jumpCount);
    f("inAir", inAir);
    f("holdingLeft", holdingLeft);
    f("holdingRight", holdingRight);
    f("holdingUp", holdingUp);
    f("holdingSpace", holdingSpace);
    f("goLeft", goLeft);
    f("goRight", goRight);
    f("goFastMove", goFastMove);
    f("btnWidth", btnWidth);
    f("fastAttTime", stats.fastAttTime);
    f("lungeSpeed", stats.lungeSpeed);
    f("jumpSpeed", stats.jumpSpeed);
    f("xSpeedStart", stats.xSpeedStart);
    f("agility", powerUps.agility);
    f("attackSpeed", powerUps.attackSpeed);
    f("attackDamage", powerUps.attackDamage);
    f("myHealth", myHealth);
    f("goAtt", goAtt);
    f("fastAtt", fastAtt);
    f("goSuper", goSuper);
    f("goSuperAir", goSuperAir);
    f("goIsHit", goIsHit);
    f("upperAtt", upperAtt);
    f("superChargeTime", superChargeTime);
    f("jumpSpeedSuper", jumpSpeedSuper);
    f("goOnceHealth1", goOnceHealth1);
    f("goOnceHealth2", goOnceHealth2);
    f("healthBefore", healthBefore);
    f("healthAfter", healthAfter);
    f("healthAlpha", healthAlpha);
    f("coinBefore", coinBefore);
    f("coinAfter", coinAfter);
    f("alphaCoin", alphaCoin);
  }
};

}  // namespace hop::game
