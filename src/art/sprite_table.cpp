#include "art/sprite_table.hpp"

#include <array>
#include <string>
#include <vector>

#include "art/paint.hpp"

// Naming: the rules' `spr_*` names as they are; each Spartan's ten poses are
// `spr_<who><Pose>` (spr_normHold ... spr_medSuperAir); every enemy and boss
// kind's animations are
// `<kind><Field>` with the kind's short name (enemy = sword soldier, healer,
// heavy, wizard, archer, rockMonster, volMonster, minotaur, lion, cyclops) and
// the field without its `enemy` prefix (enemyHold -> Hold, enemyAttBottom2 ->
// AttBottom2); sparks, projectiles and bursts carry their entity's name.
// Fighters have their origin at the feet; grounds at the top left; scenery at
// the bottom centre; interface art at its centre unless noted.
namespace hop::art {

namespace {

// Boxes are the rules' geometry (reach tests are pinned in
// tests/art/sprites_test.cpp).
constexpr Box kSpartanBody{-18, -60, 18, 0};
constexpr Box kSpartanReach{-34, -64, 105, 0};       // swings stagger from 50 behind to 100 ahead
constexpr Box kSpartanSwipeReach{-34, -84, 105, 0};  // juggled enemies held 50 ahead, 20-50 up
constexpr Box kSpartanDiveReach{-34, -64, 105, 12};  // carried enemies 50 ahead, 15-40 below
constexpr Box kSoldierBody{-18, -60, 18, 0};
constexpr Box kSoldierSwing{-18, -60, 85, 0};  // a swing started within 100 still connects
constexpr Box kHeavyBody{-24, -70, 24, 0};
constexpr Box kHeavySwing{-24, -72, 80, 0};
constexpr Box kCasterBody{-18, -62, 18, 0};
constexpr Box kFlyerBody{-24, -46, 24, 0};

struct PoseRow {
  std::string_view pose;
  int frames;
  double width, height, originX, originY;
  Box box;
};

// One Spartan's ten poses; every Spartan shares this geometry and the rig.
constexpr std::array kSpartanPoses{
    PoseRow{"Hold", 24, 84, 86, 42, 82, kSpartanBody},
    PoseRow{"Run", 80, 84, 86, 42, 82, kSpartanBody},  // footfalls at frames 18 and 58
    PoseRow{"Jump", 8, 84, 90, 42, 84, kSpartanBody},
    PoseRow{"Fall", 8, 84, 90, 42, 84, kSpartanBody},
    PoseRow{"AttTop", 30, 160, 134, 52, 124, kSpartanReach},     // strikes in frames 2-6
    PoseRow{"AttBottom", 30, 160, 110, 52, 100, kSpartanReach},  // strikes in frames 2-6
    PoseRow{"SuperCharge", 16, 120, 110, 60, 102, kSpartanReach},
    PoseRow{"SuperSwipe", 18, 160, 140, 52, 128, kSpartanSwipeReach},  // launch 12, frozen 15
    PoseRow{"SuperAirHold", 8, 110, 120, 55, 94, kSpartanDiveReach},
    PoseRow{"SuperAir", 26, 170, 110, 60, 100, kSpartanReach},  // the slam at 0, over at 23
};

constexpr std::array<std::string_view, 8> kSpartans{"norm", "cool",   "spear",     "axe",
                                                    "mace", "purple", "playerLeg", "med"};

// name, frames, width, height, originX, originY, box {left, top, right,
// bottom}, paint
constexpr std::array kFighters{
    // Sword soldier: the swing must reach frame 28.
    SpriteDef{"enemyHold", 24, 76, 80, 38, 77, kSoldierBody, paintSoldier},
    SpriteDef{"enemyJump", 6, 76, 80, 38, 77, kSoldierBody, paintSoldier},
    SpriteDef{"enemyFall", 6, 76, 80, 38, 77, kSoldierBody, paintSoldier},
    SpriteDef{"enemyRun", 24, 76, 80, 38, 77, kSoldierBody, paintSoldier},
    SpriteDef{"enemyAttBottom", 30, 140, 100, 46, 96, kSoldierSwing, paintSoldier},
    // Healer soldier: no swing.
    SpriteDef{"healerHold", 24, 76, 80, 38, 77, kSoldierBody, paintSoldier},
    SpriteDef{"healerJump", 6, 76, 80, 38, 77, kSoldierBody, paintSoldier},
    SpriteDef{"healerFall", 6, 76, 80, 38, 77, kSoldierBody, paintSoldier},
    SpriteDef{"healerRun", 24, 76, 80, 38, 77, kSoldierBody, paintSoldier},
    // Heavy: the swing must reach frame 31 (own-frame tests up to 32).
    SpriteDef{"heavyHold", 24, 96, 90, 48, 87, kHeavyBody, paintHeavy},
    SpriteDef{"heavyJump", 6, 96, 90, 48, 87, kHeavyBody, paintHeavy},
    SpriteDef{"heavyFall", 6, 96, 90, 48, 87, kHeavyBody, paintHeavy},
    SpriteDef{"heavyRun", 32, 96, 90, 48, 87, kHeavyBody, paintHeavy},
    SpriteDef{"heavyAttBottom", 34, 160, 120, 56, 116, kHeavySwing, paintHeavy},
    // Wizard: the cast must reach frame 62.
    SpriteDef{"wizardHold", 24, 80, 90, 40, 87, kCasterBody, paintWizard},
    SpriteDef{"wizardJump", 6, 80, 90, 40, 87, kCasterBody, paintWizard},
    SpriteDef{"wizardFall", 6, 80, 90, 40, 87, kCasterBody, paintWizard},
    SpriteDef{"wizardRun", 24, 80, 90, 40, 87, kCasterBody, paintWizard},
    SpriteDef{"wizardAttBottom", 64, 110, 110, 55, 107, kCasterBody, paintWizard},
    // Archer: the draw must reach frame 38; the aim's release frame 4.
    SpriteDef{"archerHold", 24, 80, 80, 40, 77, kCasterBody, paintArcher},
    SpriteDef{"archerJump", 6, 80, 80, 40, 77, kCasterBody, paintArcher},
    SpriteDef{"archerFall", 6, 80, 80, 40, 77, kCasterBody, paintArcher},
    SpriteDef{"archerRun", 24, 80, 80, 40, 77, kCasterBody, paintArcher},
    SpriteDef{"archerAttBottom", 40, 90, 80, 40, 77, kCasterBody, paintArcher},
    SpriteDef{"archerAttBody", 8, 80, 80, 40, 77, kCasterBody, paintArcher},
    SpriteDef{"archerAim", 4, 64, 48, 18, 24, {-4, -4, 4, 4}, paintArcherAim},  // origin: shoulder
    SpriteDef{"archerAimRelease", 8, 64, 48, 18, 24, {-4, -4, 4, 4}, paintArcherAim},
    // Flyer: the attack must reach frame 41; a dive restarts the flap at 3, an
    // attack end at 8.
    SpriteDef{"spr_flyerFlap", 12, 96, 90, 48, 80, kFlyerBody, paintFlyer},
    SpriteDef{"spr_flyerAttack", 44, 96, 90, 48, 80, kFlyerBody, paintFlyer},
};

// Bosses strike within 90 of the Spartan; their super attacks strike on any
// contact.
constexpr Box kRockBody{-40, -130, 40, 0};
constexpr Box kRockSwing{-40, -134, 85, 0};
constexpr Box kRockSuper{-85, -134, 85, 0};
constexpr Box kMinotaurBody{-34, -76, 34, 0};
constexpr Box kMinotaurSwing{-34, -80, 85, 0};
constexpr Box kMinotaurSuper{-80, -80, 85, 0};
constexpr Box kLionBody{-40, -128, 40, 0};
constexpr Box kLionSwing{-40, -130, 85, 0};
constexpr Box kLionSuper{-85, -130, 85, 0};
constexpr Box kCyclopsBody{-36, -138, 36, 0};
constexpr Box kCyclopsSwing{-36, -140, 85, 0};
constexpr Box kCyclopsSuper{-85, -140, 85, 0};

constexpr std::array kBosses{
    // Rock monster: swing to frame 33 (34 frames), super attack to 38.5 (39
    // frames).
    SpriteDef{"rockMonsterHold", 24, 150, 160, 75, 156, kRockBody, paintRockMonster},
    SpriteDef{"rockMonsterJump", 6, 150, 160, 75, 156, kRockBody, paintRockMonster},
    SpriteDef{"rockMonsterFall", 6, 150, 160, 75, 156, kRockBody, paintRockMonster},
    SpriteDef{"rockMonsterRun", 32, 150, 160, 75, 156, kRockBody, paintRockMonster},
    SpriteDef{"rockMonsterAttBottom", 34, 220, 180, 90, 174, kRockSwing, paintRockMonster},
    SpriteDef{"rockMonsterAttBottom2", 40, 240, 190, 120, 184, kRockSuper, paintRockMonster},
    // Volcano monster: the rock monster's timing.
    SpriteDef{"volMonsterHold", 24, 150, 160, 75, 156, kRockBody, paintVolMonster},
    SpriteDef{"volMonsterJump", 6, 150, 160, 75, 156, kRockBody, paintVolMonster},
    SpriteDef{"volMonsterFall", 6, 150, 160, 75, 156, kRockBody, paintVolMonster},
    SpriteDef{"volMonsterRun", 32, 150, 160, 75, 156, kRockBody, paintVolMonster},
    SpriteDef{"volMonsterAttBottom", 34, 220, 180, 90, 174, kRockSwing, paintVolMonster},
    SpriteDef{"volMonsterAttBottom2", 40, 240, 190, 120, 184, kRockSuper, paintVolMonster},
    // Minotaur: swing to 35.5 (36 frames), super to 38.5; its bar floats 80
    // above its feet.
    SpriteDef{"minotaurHold", 24, 130, 100, 65, 96, kMinotaurBody, paintMinotaur},
    SpriteDef{"minotaurJump", 6, 130, 100, 65, 96, kMinotaurBody, paintMinotaur},
    SpriteDef{"minotaurFall", 6, 130, 100, 65, 96, kMinotaurBody, paintMinotaur},
    SpriteDef{"minotaurRun", 32, 130, 100, 65, 96, kMinotaurBody, paintMinotaur},
    SpriteDef{"minotaurAttBottom", 36, 200, 130, 80, 126, kMinotaurSwing, paintMinotaur},
    SpriteDef{"minotaurAttBottom2", 40, 220, 130, 110, 126, kMinotaurSuper, paintMinotaur},
    // Lion: swing to 35.5, super to 38.5.
    SpriteDef{"lionHold", 24, 160, 160, 80, 156, kLionBody, paintLion},
    SpriteDef{"lionJump", 6, 160, 160, 80, 156, kLionBody, paintLion},
    SpriteDef{"lionFall", 6, 160, 160, 80, 156, kLionBody, paintLion},
    SpriteDef{"lionRun", 24, 160, 160, 80, 156, kLionBody, paintLion},
    SpriteDef{"lionAttBottom", 36, 220, 180, 90, 174, kLionSwing, paintLion},
    SpriteDef{"lionAttBottom2", 40, 240, 180, 120, 174, kLionSuper, paintLion},
    // Cyclops: swing to frame 38 (39 frames), super to 53.5 (54 frames).
    SpriteDef{"cyclopsHold", 24, 150, 170, 75, 166, kCyclopsBody, paintCyclops},
    SpriteDef{"cyclopsJump", 6, 150, 170, 75, 166, kCyclopsBody, paintCyclops},
    SpriteDef{"cyclopsFall", 6, 150, 170, 75, 166, kCyclopsBody, paintCyclops},
    SpriteDef{"cyclopsRun", 32, 150, 170, 75, 166, kCyclopsBody, paintCyclops},
    SpriteDef{"cyclopsAttBottom", 40, 230, 190, 90, 184, kCyclopsSwing, paintCyclops},
    SpriteDef{"cyclopsAttBottom2", 56, 250, 200, 125, 194, kCyclopsSuper, paintCyclops},
};

constexpr std::array kEffects{
    // Sparks remove themselves once past frame 10.
    SpriteDef{"beamHitUp", 12, 64, 64, 32, 32, {-8, -8, 8, 8}, paintSpark},
    SpriteDef{"beamHitUpL", 12, 64, 64, 32, 32, {-8, -8, 8, 8}, paintSpark},
    SpriteDef{"beamHitDown", 12, 64, 64, 32, 32, {-8, -8, 8, 8}, paintSpark},
    SpriteDef{"beamHitDownL", 12, 64, 64, 32, 32, {-8, -8, 8, 8}, paintSpark},
    SpriteDef{"beamHitUpPlayer", 12, 56, 56, 28, 28, {-8, -8, 8, 8}, paintSpark},
    SpriteDef{"beamHitUpPlayerL", 12, 56, 56, 28, 28, {-8, -8, 8, 8}, paintSpark},
    // Projectiles and bursts.
    SpriteDef{"fireball", 4, 30, 18, 15, 9, {-7, -7, 7, 7}, paintFireball},
    SpriteDef{"fireballBlast", 14, 48, 48, 24, 24, {-10, -10, 10, 10}, paintFireballBlast},
    SpriteDef{"wizardBlast", 8, 48, 96, 24, 90, {-13, -72, 13, 0}, paintWizardBlast},
    SpriteDef{"rockMonsterBlast", 8, 48, 48, 24, 42, {-15, -30, 15, 0}, paintRockBlast},
    SpriteDef{"spr_bossMinatorBlast", 16, 56, 44, 28, 40, {-16, -26, 16, 0}, paintShockWave},
    SpriteDef{"arrow", 4, 36, 10, 18, 5, {-10, -3, 10, 3}, paintArrow},
    SpriteDef{"arrowL", 4, 36, 10, 18, 5, {-10, -3, 10, 3}, paintArrow},
    // Pickups: the coin spins from a random frame; the bursts end at frames 9
    // and 8.
    SpriteDef{"spr_coin", 8, 16, 16, 8, 8, {-8, -8, 8, 8}, paintCoin},
    SpriteDef{"spr_heart", 12, 18, 16, 9, 8, {-8, -8, 8, 8}, paintHeartPickup},
    SpriteDef{"spr_coinExplode", 10, 40, 40, 20, 20, {-8, -8, 8, 8}, paintPickupBurst},
    SpriteDef{"spr_healthCoinExplode", 10, 40, 40, 20, 20, {-8, -8, 8, 8}, paintPickupBurst},
};

// Touch buttons and counters of a run.
constexpr std::array kHud{
    SpriteDef{"spr_leftBtn", 1, 56, 56, 28, 28, {-28, -28, 28, 28}, paintHudButton},
    SpriteDef{"spr_leftBtnDark", 1, 56, 56, 28, 28, {-28, -28, 28, 28}, paintHudButton},
    SpriteDef{"spr_rightBtn", 1, 56, 56, 28, 28, {-28, -28, 28, 28}, paintHudButton},
    SpriteDef{"spr_rightBtnDark", 1, 56, 56, 28, 28, {-28, -28, 28, 28}, paintHudButton},
    SpriteDef{"spr_Xbtn", 1, 56, 56, 28, 28, {-28, -28, 28, 28}, paintHudButton},
    SpriteDef{"spr_XbtnDark", 1, 56, 56, 28, 28, {-28, -28, 28, 28}, paintHudButton},
    SpriteDef{"spr_Abtn", 1, 56, 56, 28, 28, {-28, -28, 28, 28}, paintHudButton},
    SpriteDef{"spr_AbtnDark", 1, 56, 56, 28, 28, {-28, -28, 28, 28}, paintHudButton},
    SpriteDef{"spr_attackBtn", 1, 56, 56, 28, 28, {-28, -28, 28, 28}, paintHudButton},  // = Xbtn
    SpriteDef{"spr_jumpBtn", 1, 56, 56, 28, 28, {-28, -28, 28, 28}, paintHudButton},    // = Abtn
    SpriteDef{"spr_pauseBtn", 1, 34, 34, 17, 17, {-17, -17, 17, 17}, paintHudButton},
    // The meter is drawn over this plate from 28 to 170 right of the origin.
    SpriteDef{"spr_healthBar", 1, 196, 36, 18, 18, {-18, -18, 178, 18}, paintHealthPlate},
    SpriteDef{"spr_health", 1, 28, 26, 14, 13, {-14, -13, 14, 13}, paintHeartIcon},
    // Digits are drawn right-aligned 15 right of the origin: the plate leaves
    // room for them.
    SpriteDef{"spr_menuCoinCount", 1, 124, 34, 84, 17, {-84, -17, 40, 17}, paintCoinCounter},
    SpriteDef{"spr_coinFlash", 1, 124, 34, 84, 17, {-84, -17, 40, 17}, paintCoinCounter},
    SpriteDef{"spr_agilityIcon", 1, 36, 36, 18, 18, {-18, -18, 18, 18}, paintPowerIcon},
    SpriteDef{"spr_attSpeedIcon", 1, 36, 36, 18, 18, {-18, -18, 18, 18}, paintPowerIcon},
    SpriteDef{"spr_attDamageIcon", 1, 36, 36, 18, 18, {-18, -18, 18, 18}, paintPowerIcon},
    SpriteDef{"spr_bonusCoin", 1, 110, 110, 55, 55, {-55, -55, 55, 55}, paintBonusCoin},
};

constexpr Box kWide{-75, -20, 75, 20};    // 150 x 40 menu buttons
constexpr Box kNarrow{-60, -18, 60, 18};  // 120 x 36
constexpr Box kSmall{-50, -20, 50, 20};   // 100 x 40
constexpr Box kRound{-32, -32, 32, 32};   // 64 x 64 icon buttons

constexpr std::array kMenus{
    SpriteDef{"spr_startBtn", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_startBtnDark", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_leaderboardsBtn", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_leaderboardsBtnDark", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_optionsBtn", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_optionsBtnDark", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_globalRank", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_globalRankDark", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_pauseResume", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_pauseOptions", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_pauseQuit", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_pauseYes", 1, 100, 40, 50, 20, kSmall, paintMenuButton},
    SpriteDef{"spr_pauseNo", 1, 100, 40, 50, 20, kSmall, paintMenuButton},
    SpriteDef{"spr_pauseMusic", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_pauseMusicOff", 1, 150, 40, 75, 20, kWide, paintMenuButton},
    SpriteDef{"spr_pauseSound", 1, 24, 32, 12, 16, {-12, -16, 12, 16}, paintSliderKnob},
    SpriteDef{"spr_select", 1, 120, 36, 60, 18, kNarrow, paintMenuButton},
    SpriteDef{"spr_selectDark", 1, 120, 36, 60, 18, kNarrow, paintMenuButton},
    SpriteDef{"spr_unlockBtn", 1, 120, 36, 60, 18, kNarrow, paintMenuButton},
    SpriteDef{"spr_unlockBtnDark", 1, 120, 36, 60, 18, kNarrow, paintMenuButton},
    SpriteDef{"spr_begin", 1, 120, 36, 60, 18, kNarrow, paintMenuButton},
    SpriteDef{"spr_beginDark", 1, 120, 36, 60, 18, kNarrow, paintMenuButton},
    SpriteDef{"spr_startButton", 1, 120, 36, 60, 18, kNarrow, paintMenuButton},
    SpriteDef{"spr_startButtonDark", 1, 120, 36, 60, 18, kNarrow, paintMenuButton},
    SpriteDef{"spr_controlsBtn", 1, 120, 36, 60, 18, kNarrow, paintMenuButton},
    SpriteDef{"spr_controlsBtnDark", 1, 120, 36, 60, 18, kNarrow, paintMenuButton},
    SpriteDef{"spr_backBtn", 1, 84, 34, 42, 17, {-42, -17, 42, 17}, paintMenuButton},
    SpriteDef{"spr_backBtnDark", 1, 84, 34, 42, 17, {-42, -17, 42, 17}, paintMenuButton},
    SpriteDef{"spr_switchLeft", 1, 44, 54, 22, 27, {-22, -27, 22, 27}, paintMenuButton},
    SpriteDef{"spr_switchLeftDark", 1, 44, 54, 22, 27, {-22, -27, 22, 27}, paintMenuButton},
    SpriteDef{"spr_switchRight", 1, 44, 54, 22, 27, {-22, -27, 22, 27}, paintMenuButton},
    SpriteDef{"spr_switchRightDark", 1, 44, 54, 22, 27, {-22, -27, 22, 27}, paintMenuButton},
    // Results screen: the panel frames the rank read-out above the four values.
    SpriteDef{"spr_results", 1, 250, 232, 125, 162, {-125, -162, 125, 70}, paintResultsPanel},
    SpriteDef{"spr_restartBtn", 1, 64, 64, 32, 32, kRound, paintMenuButton},
    SpriteDef{"spr_quitBtn", 1, 64, 64, 32, 32, kRound, paintMenuButton},
    SpriteDef{"spr_optionsDeathBtn", 1, 64, 64, 32, 32, kRound, paintMenuButton},
    SpriteDef{"spr_leaderboardDeathBtn", 1, 64, 64, 32, 32, kRound, paintMenuButton},
    // Power-up shop: the panel is drawn at 1.2 times; the price buttons sit at
    // x +35.
    SpriteDef{"spr_powerUps", 1, 230, 190, 115, 95, {-115, -95, 115, 95}, paintPowerPanel},
    SpriteDef{"spr_buyPower250", 1, 84, 38, 42, 19, {-42, -19, 42, 19}, paintPriceButton},
    SpriteDef{"spr_buyPower250Dark", 1, 84, 38, 42, 19, {-42, -19, 42, 19}, paintPriceButton},
    SpriteDef{"spr_buyPower200", 1, 84, 38, 42, 19, {-42, -19, 42, 19}, paintPriceButton},
    SpriteDef{"spr_buyPower200Dark", 1, 84, 38, 42, 19, {-42, -19, 42, 19}, paintPriceButton},
    SpriteDef{"spr_buyPower150", 1, 84, 38, 42, 19, {-42, -19, 42, 19}, paintPriceButton},
    SpriteDef{"spr_buyPower150Dark", 1, 84, 38, 42, 19, {-42, -19, 42, 19}, paintPriceButton},
    SpriteDef{"spr_equiped", 1, 84, 38, 42, 19, {-42, -19, 42, 19}, paintPriceButton},
    // Character select stats cards (drawn at 1.2 times) and map previews.
    SpriteDef{"spr_stats0", 1, 150, 50, 75, 25, {-75, -25, 75, 25}, paintStatsCard},
    SpriteDef{"spr_stats1", 1, 150, 50, 75, 25, {-75, -25, 75, 25}, paintStatsCard},
    SpriteDef{"spr_stats2", 1, 150, 50, 75, 25, {-75, -25, 75, 25}, paintStatsCard},
    SpriteDef{"spr_stats3", 1, 150, 50, 75, 25, {-75, -25, 75, 25}, paintStatsCard},
    SpriteDef{"spr_stats4", 1, 150, 50, 75, 25, {-75, -25, 75, 25}, paintStatsCard},
    SpriteDef{"spr_stats5", 1, 150, 50, 75, 25, {-75, -25, 75, 25}, paintStatsCard},
    SpriteDef{"spr_stats6", 1, 150, 50, 75, 25, {-75, -25, 75, 25}, paintStatsCard},
    SpriteDef{"spr_stats7", 1, 150, 50, 75, 25, {-75, -25, 75, 25}, paintStatsCard},
    SpriteDef{"spr_mapShoreline", 1, 240, 80, 120, 40, {-120, -40, 120, 40}, paintMapPreview},
    SpriteDef{"spr_mapForest", 1, 240, 80, 120, 40, {-120, -40, 120, 40}, paintMapPreview},
    SpriteDef{"spr_mapCountryside", 1, 240, 80, 120, 40, {-120, -40, 120, 40}, paintMapPreview},
    SpriteDef{"spr_mapCity", 1, 240, 80, 120, 40, {-120, -40, 120, 40}, paintMapPreview},
    SpriteDef{"spr_mapVolcanoe", 1, 240, 80, 120, 40, {-120, -40, 120, 40}, paintMapPreview},
    // Title and the menu backdrop (cliffs at their top left, ropes hang from
    // their top).
    SpriteDef{"spr_title", 1, 330, 100, 165, 50, {-165, -50, 165, 50}, paintTitle},
    // The map's name card at a run's start, a frame per map.
    SpriteDef{"spr_titleCard", 5, 340, 64, 170, 32, {-170, -32, 170, 32}, paintTitleCard},
    SpriteDef{"spr_spartanCliff", 1, 260, 110, 0, 0, {0, 10, 260, 110}, paintMenuBackdrop},
    SpriteDef{"spr_menuCliff1", 1, 170, 190, 0, 0, {0, 0, 170, 190}, paintMenuBackdrop},
    SpriteDef{"spr_menuCliff2", 1, 130, 190, 0, 0, {0, 0, 130, 190}, paintMenuBackdrop},
    SpriteDef{"spr_rope", 1, 12, 100, 6, 0, {-6, 0, 6, 100}, paintMenuBackdrop},
    SpriteDef{"spr_menuSpartan", 44, 84, 86, 42, 82, kSpartanBody, paintMenuSpartan},
    SpriteDef{"spr_menuClouds", 1, 220, 70, 110, 35, {-110, -35, 110, 35}, paintCloud},
    SpriteDef{"spr_water", 1, 760, 50, 380, 25, {-380, -25, 380, 25}, paintMenuBackdrop},
    SpriteDef{"spr_boat", 17, 90, 80, 45, 70, {-40, -60, 40, 0}, paintBoat},
};

// Grounds: top left origin, boxes the whole strip. The floor strips tile the
// arena.
constexpr std::array kGrounds{
    SpriteDef{"spr_wall", 1, 2400, 110, 0, 0, {0, 0, 2400, 110}, paintGround},
    SpriteDef{"spr_grass", 1, 2400, 110, 0, 0, {0, 0, 2400, 110}, paintGround},
    SpriteDef{"spr_cityGround", 1, 2400, 110, 0, 0, {0, 0, 2400, 110}, paintGround},
    SpriteDef{"spr_volcanoeGround", 1, 2400, 110, 0, 0, {0, 0, 2400, 110}, paintGround},
    SpriteDef{"spr_groundGrass", 1, 1200, 110, 0, 0, {0, 0, 1200, 110}, paintGround},
    SpriteDef{"spr_ground3", 1, 300, 110, 0, 0, {0, 0, 300, 110}, paintGround},
    // High platforms: only the top slab is solid; the supports reach down to
    // the floor.
    SpriteDef{"spr_highwall2", 1, 220, 130, 0, 0, {0, 0, 220, 16}, paintPlatform},
    SpriteDef{"spr_highTower", 1, 220, 130, 0, 0, {0, 0, 220, 16}, paintPlatform},
    SpriteDef{"spr_highTowerCountry", 1, 220, 130, 0, 0, {0, 0, 220, 16}, paintPlatform},
    SpriteDef{"spr_highGroundCity", 1, 220, 130, 0, 0, {0, 0, 220, 16}, paintPlatform},
    SpriteDef{"spr_highTowerDark", 1, 220, 130, 0, 0, {0, 0, 220, 16}, paintPlatform},
    // Raised blocks: stood on from above, pushed off at the sides.
    SpriteDef{"spr_highwall", 1, 240, 90, 0, 0, {0, 0, 240, 90}, paintRaisedBlock},
    SpriteDef{"spr_highGrassWide", 1, 240, 90, 0, 0, {0, 0, 240, 90}, paintRaisedBlock},
    SpriteDef{"spr_countryGrassWide", 1, 240, 90, 0, 0, {0, 0, 240, 90}, paintRaisedBlock},
    SpriteDef{"spr_cityHighWide", 1, 240, 90, 0, 0, {0, 0, 240, 90}, paintRaisedBlock},
    SpriteDef{"spr_volcanoeHighWide", 1, 240, 90, 0, 0, {0, 0, 240, 90}, paintRaisedBlock},
    SpriteDef{"spr_highwall2Norm", 1, 110, 90, 0, 0, {0, 0, 110, 90}, paintRaisedBlock},
    SpriteDef{"spr_highGrassThin", 1, 110, 90, 0, 0, {0, 0, 110, 90}, paintRaisedBlock},
    SpriteDef{"spr_countryGrassThin", 1, 110, 90, 0, 0, {0, 0, 110, 90}, paintRaisedBlock},
    SpriteDef{"spr_cityHighThin", 1, 110, 90, 0, 0, {0, 0, 110, 90}, paintRaisedBlock},
    SpriteDef{"spr_volcanoeHighThin", 1, 110, 90, 0, 0, {0, 0, 110, 90}, paintRaisedBlock},
};

// Scenery: bottom centre origin (placed by heights above the bottom of the
// screen).
constexpr Box kHillBox{-180, -120, 180, 0};
constexpr Box kVolBox{-190, -200, 190, 0};
constexpr std::array kScenery{
    SpriteDef{"spr_hills1", 1, 360, 120, 180, 120, kHillBox, paintHills},
    SpriteDef{"spr_hills2", 1, 360, 120, 180, 120, kHillBox, paintHills},
    SpriteDef{"spr_hills3", 1, 360, 120, 180, 120, kHillBox, paintHills},
    SpriteDef{"spr_hills4", 1, 360, 120, 180, 120, kHillBox, paintHills},
    SpriteDef{"spr_hills5", 1, 360, 120, 180, 120, kHillBox, paintHills},
    SpriteDef{"spr_vol1", 1, 380, 200, 190, 200, kVolBox, paintHills},
    SpriteDef{"spr_vol2", 1, 380, 200, 190, 200, kVolBox, paintHills},
    SpriteDef{"spr_vol3", 1, 380, 200, 190, 200, kVolBox, paintHills},
    SpriteDef{"spr_vol4", 1, 380, 200, 190, 200, kVolBox, paintHills},
    SpriteDef{"spr_vol5", 1, 380, 200, 190, 200, kVolBox, paintHills},
    SpriteDef{"spr_backcity", 1, 400, 170, 200, 170, {-200, -170, 200, 0}, paintHills},
    SpriteDef{"spr_cliff1", 1, 260, 210, 130, 210, {-130, -210, 130, 0}, paintBackPiece},
    SpriteDef{"spr_cliff2", 1, 260, 210, 130, 210, {-130, -210, 130, 0}, paintBackPiece},
    SpriteDef{"spr_cliff3", 1, 260, 210, 130, 210, {-130, -210, 130, 0}, paintBackPiece},
    SpriteDef{"spr_cliff4", 1, 260, 210, 130, 210, {-130, -210, 130, 0}, paintBackPiece},
    SpriteDef{"spr_backgroundTrees", 1, 320, 240, 160, 240, {-160, -240, 160, 0}, paintBackPiece},
    SpriteDef{"spr_house1", 1, 180, 140, 90, 140, {-90, -140, 90, 0}, paintBackPiece},
    SpriteDef{"spr_house2", 1, 180, 140, 90, 140, {-90, -140, 90, 0}, paintBackPiece},
    SpriteDef{"spr_house3", 1, 180, 140, 90, 140, {-90, -140, 90, 0}, paintBackPiece},
    SpriteDef{"spr_city1", 1, 200, 260, 100, 260, {-100, -260, 100, 0}, paintBackPiece},
    SpriteDef{"spr_city2", 1, 200, 260, 100, 260, {-100, -260, 100, 0}, paintBackPiece},
    SpriteDef{"spr_city3", 1, 200, 260, 100, 260, {-100, -260, 100, 0}, paintBackPiece},
    SpriteDef{"spr_city4", 1, 200, 260, 100, 260, {-100, -260, 100, 0}, paintBackPiece},
    SpriteDef{"spr_city5", 1, 200, 260, 100, 260, {-100, -260, 100, 0}, paintBackPiece},
    SpriteDef{"spr_cloud1", 1, 240, 70, 120, 35, {-120, -35, 120, 35}, paintCloud},
    SpriteDef{"spr_cloud2", 1, 240, 70, 120, 35, {-120, -35, 120, 35}, paintCloud},
    SpriteDef{"spr_cloud3", 1, 240, 70, 120, 35, {-120, -35, 120, 35}, paintCloud},
    SpriteDef{"spr_cloudSmoke", 1, 240, 70, 120, 35, {-120, -35, 120, 35}, paintCloud},
};

// Map ends, bottom centre origin: end1 hangs down to its height, end2 and end3
// stand on theirs. The left piece is painted for the left edge of the field,
// the right one mirrored.
constexpr Box kEndTop{-110, -180, 110, 0};
constexpr Box kEndBig{-90, -330, 90, 0};
constexpr Box kEndDoor{-60, -110, 60, 0};
constexpr std::array kMapEnds{
    SpriteDef{"spr_end1", 1, 220, 180, 110, 180, kEndTop, paintMapEnd},
    SpriteDef{"spr_end1Right", 1, 220, 180, 110, 180, kEndTop, paintMapEnd},
    SpriteDef{"spr_end2", 1, 180, 330, 90, 330, kEndBig, paintMapEnd},
    SpriteDef{"spr_end2Right", 1, 180, 330, 90, 330, kEndBig, paintMapEnd},
    SpriteDef{"spr_end3", 1, 120, 110, 60, 110, kEndDoor, paintMapEnd},
    SpriteDef{"spr_end3Right", 1, 120, 110, 60, 110, kEndDoor, paintMapEnd},
    SpriteDef{"spr_treeEndLargeLeft", 1, 200, 330, 100, 330, {-100, -330, 100, 0}, paintMapEnd},
    SpriteDef{"spr_treeEndLargeLeftR", 1, 200, 330, 100, 330, {-100, -330, 100, 0}, paintMapEnd},
    SpriteDef{"spr_treeEndSmallLeft", 1, 130, 170, 65, 170, {-65, -170, 65, 0}, paintMapEnd},
    SpriteDef{"spr_treeEndSmallLeftR", 1, 130, 170, 65, 170, {-65, -170, 65, 0}, paintMapEnd},
    SpriteDef{"spr_endFence", 1, 160, 64, 80, 64, {-80, -64, 80, 0}, paintMapEnd},
    SpriteDef{"spr_endFenceRight", 1, 160, 64, 80, 64, {-80, -64, 80, 0}, paintMapEnd},
    SpriteDef{"spr_endWall", 1, 150, 270, 75, 270, {-75, -270, 75, 0}, paintMapEnd},
    SpriteDef{"spr_endWallL", 1, 150, 270, 75, 270, {-75, -270, 75, 0}, paintMapEnd},
    SpriteDef{"spr_end1Vol", 1, 220, 180, 110, 180, kEndTop, paintMapEnd},
    SpriteDef{"spr_end1RightVol", 1, 220, 180, 110, 180, kEndTop, paintMapEnd},
    SpriteDef{"spr_end2Vol", 1, 180, 330, 90, 330, kEndBig, paintMapEnd},
    SpriteDef{"spr_end2RightVol", 1, 180, 330, 90, 330, kEndBig, paintMapEnd},
    SpriteDef{"spr_end3Vol", 1, 120, 110, 60, 110, kEndDoor, paintMapEnd},
    SpriteDef{"spr_end3RightVol", 1, 120, 110, 60, 110, kEndDoor, paintMapEnd},
};

// What an unknown name shows: the plain marked box is its art.
constexpr SpriteDef kMissing{"missing", 1, 32, 32, 16, 16, {-16, -16, 16, 16}, paintStandIn};

template <std::size_t N>
void append(std::vector<SpriteDef>& out, const std::array<SpriteDef, N>& rows) {
  out.insert(out.end(), rows.begin(), rows.end());
}

// The Spartans' names are made once and kept for the life of the process.
std::vector<SpriteDef> buildTable() {
  static std::array<std::string, kSpartans.size() * kSpartanPoses.size()> names;
  std::vector<SpriteDef> rows{kMissing};
  std::size_t n = 0;
  for (std::string_view who : kSpartans) {
    for (const PoseRow& p : kSpartanPoses) {
      names[n] = "spr_" + std::string(who) + std::string(p.pose);
      rows.push_back(SpriteDef{names[n], p.frames, p.width, p.height, p.originX, p.originY, p.box,
                               paintSpartan});
      ++n;
    }
  }
  append(rows, kFighters);
  append(rows, kBosses);
  append(rows, kEffects);
  append(rows, kHud);
  append(rows, kMenus);
  append(rows, kGrounds);
  append(rows, kScenery);
  append(rows, kMapEnds);
  return rows;
}

}  // namespace

std::span<const SpriteDef> spriteTable() {
  static const std::vector<SpriteDef> table = buildTable();
  return table;
}

}  // namespace hop::art
