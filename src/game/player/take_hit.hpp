#pragma once
// What a strike on the Spartan carries: every enemy, boss and projectile that hurts him fills
// one of these and hands it to Spartan::takeHit.
namespace hop::game {

enum class Side { left, right };
enum class Turn { left, right, keep };
// The spark a strike shows on him: `beamHitUpPlayer` 20 left of him or `beamHitUpPlayerL`
// 20 right of him.
enum class HitSpark { beamHitUpPlayer, beamHitUpPlayerL };

struct HitParams {
  double damage = 1;     // health points taken
  double knockback = 6;  // his new xSpeed
  Side pushSide = Side::right;
  Turn turn = Turn::keep;
  bool stopFall = false;  // his vertical speed drops to 0
  HitSpark spark = HitSpark::beamHitUpPlayer;
  double sparkRiseMin = 25, sparkRiseMax = 30;  // the spark's height above his feet
};

}  // namespace hop::game
