#pragma once
// The paint functions behind the sprite table, one per family of art. A family
// that has no art yet is a null PaintFn, which the catalog draws as a plain
// stand-in.
#include "art/sprite_table.hpp"

namespace hop::art {

inline constexpr PaintFn paintArcher = nullptr;
inline constexpr PaintFn paintArcherAim = nullptr;
inline constexpr PaintFn paintArrow = nullptr;
inline constexpr PaintFn paintBackPiece = nullptr;
inline constexpr PaintFn paintBoat = nullptr;
inline constexpr PaintFn paintBonusCoin = nullptr;
inline constexpr PaintFn paintCloud = nullptr;
inline constexpr PaintFn paintCoin = nullptr;
inline constexpr PaintFn paintCoinCounter = nullptr;
inline constexpr PaintFn paintCyclops = nullptr;
inline constexpr PaintFn paintFireball = nullptr;
inline constexpr PaintFn paintFireballBlast = nullptr;
inline constexpr PaintFn paintFlyer = nullptr;
inline constexpr PaintFn paintGround = nullptr;
inline constexpr PaintFn paintHealthPlate = nullptr;
inline constexpr PaintFn paintHeartIcon = nullptr;
inline constexpr PaintFn paintHeartPickup = nullptr;
inline constexpr PaintFn paintHeavy = nullptr;
inline constexpr PaintFn paintHills = nullptr;
inline constexpr PaintFn paintHudButton = nullptr;
inline constexpr PaintFn paintLion = nullptr;
inline constexpr PaintFn paintMapEnd = nullptr;
inline constexpr PaintFn paintMapPreview = nullptr;
inline constexpr PaintFn paintMenuBackdrop = nullptr;
inline constexpr PaintFn paintMenuButton = nullptr;
inline constexpr PaintFn paintMenuSpartan = nullptr;
inline constexpr PaintFn paintMinotaur = nullptr;
inline constexpr PaintFn paintPickupBurst = nullptr;
inline constexpr PaintFn paintPlatform = nullptr;
inline constexpr PaintFn paintPowerIcon = nullptr;
inline constexpr PaintFn paintPowerPanel = nullptr;
inline constexpr PaintFn paintPriceButton = nullptr;
inline constexpr PaintFn paintRaisedBlock = nullptr;
inline constexpr PaintFn paintResultsPanel = nullptr;
inline constexpr PaintFn paintRockBlast = nullptr;
inline constexpr PaintFn paintRockMonster = nullptr;
inline constexpr PaintFn paintShockWave = nullptr;
inline constexpr PaintFn paintSliderKnob = nullptr;
inline constexpr PaintFn paintSoldier = nullptr;
inline constexpr PaintFn paintSpark = nullptr;
inline constexpr PaintFn paintSpartan = nullptr;
inline constexpr PaintFn paintStatsCard = nullptr;
inline constexpr PaintFn paintTitle = nullptr;
inline constexpr PaintFn paintVolMonster = nullptr;
inline constexpr PaintFn paintWizard = nullptr;
inline constexpr PaintFn paintWizardBlast = nullptr;

}  // namespace hop::art
