#pragma once
// A fighter's named fields, in the dump's order. The defaults are the sword
// soldier's start values; a kind's settings give its own start values as one of these.
#include "engine/entity.hpp"

namespace hop::game {

struct EnemyFields {
  double xSpeedStart = 3;
  double distanceCheckJump = 120;
  double distanceToAtt = 100;
  double fallSpeed = 0.4;
  double jumpSpeed = 8;
  double myHealth = 10;
  double inMap = 0;
  double slowDownXSpeed = 1;
  double canAttack = 1;
  double superHit = 0;
  engine::EntityId near = engine::kNoEntity;
  double randomDistance = 0, randomDistance2 = 0;
  double goOnceJump = 1;
  double facingLeft = 0;  // the way it has decided to face
  double inAir = 0;
  double xSpeed = 0;
  double goAtt = 0;
  engine::EntityId healthBar = engine::kNoEntity;

  // A kind that never swings has no swing fields (distanceCheckJump, distanceToAtt,
  // canAttack, goOnceJump).
  template <class F>
  void visit(F&& f, bool swings) const {
    f("xSpeedStart", xSpeedStart);
    if (swings) {
      f("distanceCheckJump", distanceCheckJump);
      f("distanceToAtt", distanceToAtt);
    }
    f("fallSpeed", fallSpeed);
    f("jumpSpeed", jumpSpeed);
    f("myHealth", myHealth);
    f("inMap", inMap);
    f("slowDownXSpeed", slowDownXSpeed);
    if (swings) f("canAttack", canAttack);
    f("superHit", superHit);
    f("near", near);
    f("randomDistance", randomDistance);
    f("randomDistance2", randomDistance2);
    if (swings) f("goOnceJump", goOnceJump);
    f("facingLeft", facingLeft);
    f("inAir", inAir);
    f("xSpeed", xSpeed);
    f("goAtt", goAtt);
    f("healthBar", healthBar);
  }
};

}  // namespace hop::game
