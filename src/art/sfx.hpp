#pragma once
// The synthesised sound effects, one function per snd_* name (see sound_table.cpp).
// Each fills an empty `out` with its sound at `rate`, as long as its table row says.
#include <vector>

namespace hop::art::sfx {

// The Spartan: sword swings, movement, being hit, dying.
void swipe(int rate, std::vector<float>& out);
void swipeSuperDown(int rate, std::vector<float>& out);
void swipeSuperUp(int rate, std::vector<float>& out);
void swordHit(int rate, std::vector<float>& out);
void jump(int rate, std::vector<float>& out);
void walking(int rate, std::vector<float>& out);
void playerIsHit(int rate, std::vector<float>& out);
void death(int rate, std::vector<float>& out);

// Buttons, pickups, experience and titles.
void buttonPressPause(int rate, std::vector<float>& out);
void cantSelect(int rate, std::vector<float>& out);
void selectCharacter(int rate, std::vector<float>& out);
void coinGrab(int rate, std::vector<float>& out);
void health(int rate, std::vector<float>& out);
void expCounter(int rate, std::vector<float>& out);
void levelUp(int rate, std::vector<float>& out);
void levelStartTitle(int rate, std::vector<float>& out);

// Regular enemies: soldiers, heavies, archers, flyers, wizards.
void enemySwipe(int rate, std::vector<float>& out);
void enemyDeath(int rate, std::vector<float>& out);
void heavyCharge(int rate, std::vector<float>& out);
void heavySwing(int rate, std::vector<float>& out);
void heavyHitGround(int rate, std::vector<float>& out);
void bowCharge(int rate, std::vector<float>& out);
void arrowShoot(int rate, std::vector<float>& out);
void flyerCharge(int rate, std::vector<float>& out);
void flyerAtt(int rate, std::vector<float>& out);
void flyerBlast(int rate, std::vector<float>& out);
void wizardCharge(int rate, std::vector<float>& out);
void wizardBlast(int rate, std::vector<float>& out);

// Bosses: the rock monster, the minotaur and the lion.
void rockCharge(int rate, std::vector<float>& out);
void rockChargeSwipe(int rate, std::vector<float>& out);
void rockBossHitGround(int rate, std::vector<float>& out);
void minatorChargeSwipe(int rate, std::vector<float>& out);
void minatorSwipe(int rate, std::vector<float>& out);
void minatorChargeSuper(int rate, std::vector<float>& out);
void lionChargeSuper(int rate, std::vector<float>& out);

}  // namespace hop::art::sfx
