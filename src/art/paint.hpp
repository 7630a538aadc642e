/*
 * Declares, without defining, the free functions that draw sprites into an Image. They share one
 * signature, so a single function pointer type can hold any of them and a caller can pick one at
 * run time without knowing which art it draws. The caller passes the sprite in `def` with a
 * `frame` and a `ppu`, then finds the picture in `out`. SpriteDef and Image both reach this header
 * through its one include.
 */
#pragma once
// The paint functions behind the sprite table, one per family of art. Each paints any sprite
// of its family, telling them apart by name; a name it does not know gets the plain stand-in.
#include "art/sprite_table.hpp"

namespace hop::art {

// The definition must repeat these parameter types exactly and sit in hop::art. A changed type,
// such as a float `ppu`, makes a separate overload: both compile, and the mismatch shows only at
// link time, once the declared function is used.
void paintArcher(const SpriteDef& def, int frame, double ppu, Image& out);
void paintArcherAim(const SpriteDef& def, int frame, double ppu, Image& out);
void paintArrow(const SpriteDef& def, int frame, double ppu, Image& out);
void paintBackPiece(const SpriteDef& def, int frame, double ppu, Image& out);
void paintBoat(const SpriteDef& def, int frame, double ppu, Image& out);
void paintBonusCoin(const SpriteDef& def, int frame, double ppu, Image& out);
void paintCloud(const SpriteDef& def, int frame, double ppu, Image& out);
// With identical signatures the compiler cannot tell this from paintBonusCoin or paintCoinCounter
// when one is stored in a function pointer, so a mix-up there still builds.
void paintCoin(const SpriteDef& def, int frame, double ppu, Image& out);
void paintCoinCounter(const SpriteDef& def, int frame, double ppu, Image& out);
void paintCyclops(const SpriteDef& def, int frame, double ppu, Image& out);
void paintFireball(const SpriteDef& def, int frame, double ppu, Image& out);
void paintFireballBlast(const SpriteDef& def, int frame, double ppu, Image& out);
void paintFlyer(const SpriteDef& def, int frame, double ppu, Image& out);
void paintGround(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHealthPlate(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHeartIcon(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHeartPickup(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHeavy(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHills(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHudButton(const SpriteDef& def, int frame, double ppu, Image& out);
void paintLion(const SpriteDef& def, int frame, double ppu, Image& out);
void paintMapEnd(const SpriteDef& def, int frame, double ppu, Image& out);
void paintMapPreview(const SpriteDef& def, int frame, double ppu, Image& out);
// `def` is const and `frame` and `ppu` are copies, so `out` is the one argument that carries
// changes back. Nothing is returned, so the call itself reports no status.
void paintMenuBackdrop(const SpriteDef& def, int frame, double ppu, Image& out);
void paintMenuButton(const SpriteDef& def, int frame, double ppu, Image& out);
void paintMenuSpartan(const SpriteDef& def, int frame, double ppu, Image& out);
void paintMinotaur(const SpriteDef& def, int frame, double ppu, Image& out);
void paintPickupBurst(const SpriteDef& def, int frame, double ppu, Image& out);
void paintPlatform(const SpriteDef& def, int frame, double ppu, Image& out);
void paintPowerIcon(const SpriteDef& def, int frame, double ppu, Image& out);
void paintPowerPanel(const SpriteDef& def, int frame, double ppu, Image& out);
void paintPriceButton(const SpriteDef& def, int frame, double ppu, Image& out);
void paintRaisedBlock(const SpriteDef& def, int frame, double ppu, Image& out);
void paintResultsPanel(const SpriteDef& def, int frame, double ppu, Image& out);
void paintRockBlast(const SpriteDef& def, int frame, double ppu, Image& out);
void paintRockMonster(const SpriteDef& def, int frame, double ppu, Image& out);
void paintShockWave(const SpriteDef& def, int frame, double ppu, Image& out);
void paintSliderKnob(const SpriteDef& def, int frame, double ppu, Image& out);
void paintSoldier(const SpriteDef& def, int frame, double ppu, Image& out);
void paintSpark(const SpriteDef& def, int frame, double ppu, Image& out);
void paintSpartan(const SpriteDef& def, int frame, double ppu, Image& out);
void paintStatsCard(const SpriteDef& def, int frame, double ppu, Image& out);
void paintTitle(const SpriteDef& def, int frame, double ppu, Image& out);
void paintTitleCard(const SpriteDef& def, int frame, double ppu, Image& out);
void paintVolMonster(const SpriteDef& def, int frame, double ppu, Image& out);
void paintWizard(const SpriteDef& def, int frame, double ppu, Image& out);
// The list is alphabetical by the name after `paint`, which gives a new declaration one place to
// go.
void paintWizardBlast(const SpriteDef& def, int frame, double ppu, Image& out);
}  // namespace hop::art
