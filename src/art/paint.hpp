#pragma once
// The paint functions behind the sprite table, one per family of art. A family that has no
// art yet is a null PaintFn, which the catalog draws as a plain stand-in.
#include "art/sprite_table.hpp"

namespace hop::art {

void paintArcher(const SpriteDef& def, int frame, double ppu, Image& out);
void paintArcherAim(const SpriteDef& def, int frame, double ppu, Image& out);
void paintArrow(const SpriteDef& def, int frame, double ppu, Image& out);
void paintBackPiece(const SpriteDef& def, int frame, double ppu, Image& out);
void paintBonusCoin(const SpriteDef& def, int frame, double ppu, Image& out);
void paintCloud(const SpriteDef& def, int frame, double ppu, Image& out);
void paintCoin(const SpriteDef& def, int frame, double ppu, Image& out);
void paintCoinCounter(const SpriteDef& def, int frame, double ppu, Image& out);
void paintFireball(const SpriteDef& def, int frame, double ppu, Image& out);
void paintFireballBlast(const SpriteDef& def, int frame, double ppu, Image& out);
void paintGround(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHealthPlate(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHeartIcon(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHeartPickup(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHeavy(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHills(const SpriteDef& def, int frame, double ppu, Image& out);
void paintHudButton(const SpriteDef& def, int frame, double ppu, Image& out);
void paintMapEnd(const SpriteDef& def, int frame, double ppu, Image& out);
void paintMenuButton(const SpriteDef& def, int frame, double ppu, Image& out);
void paintMenuSpartan(const SpriteDef& def, int frame, double ppu, Image& out);
void paintPickupBurst(const SpriteDef& def, int frame, double ppu, Image& out);
void paintPlatform(const SpriteDef& def, int frame, double ppu, Image& out);
void paintPowerIcon(const SpriteDef& def, int frame, double ppu, Image& out);
void paintPowerPanel(const SpriteDef& def, int frame, double ppu, Image& out);
void paintPriceButton(const SpriteDef& def, int frame, double ppu, Image& out);
void paintRaisedBlock(const SpriteDef& def, int frame, double ppu, Image& out);
void paintResultsPanel(const SpriteDef& def, int frame, double ppu, Image& out);
void paintRockBlast(const SpriteDef& def, int frame, double ppu, Image& out);
void paintShockWave(const SpriteDef& def, int frame, double ppu, Image& out);
void paintSliderKnob(const SpriteDef& def, int frame, double ppu, Image& out);
void paintSoldier(const SpriteDef& def, int frame, double ppu, Image& out);
void paintSpark(const SpriteDef& def, int frame, double ppu, Image& out);
void paintSpartan(const SpriteDef& def, int frame, double ppu, Image& out);
void paintTitle(const SpriteDef& def, int frame, double ppu, Image& out);
void paintWizard(const SpriteDef& def, int frame, double ppu, Image& out);
void paintWizardBlast(const SpriteDef& def, int frame, double ppu, Image& out);

inline constexpr PaintFn paintBoat = nullptr;
inline constexpr PaintFn paintCyclops = nullptr;
inline constexpr PaintFn paintFlyer = nullptr;
inline constexpr PaintFn paintLion = nullptr;
inline constexpr PaintFn paintMapPreview = nullptr;
inline constexpr PaintFn paintMenuBackdrop = nullptr;
inline constexpr PaintFn paintMinotaur = nullptr;
inline constexpr PaintFn paintRockMonster = nullptr;
inline constexpr PaintFn paintStatsCard = nullptr;
inline constexpr PaintFn paintVolMonster = nullptr;

}  // namespace hop::art
