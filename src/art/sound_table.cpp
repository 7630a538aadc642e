/*
 * Holds the fixed lists of sound effects and music tracks, each row pairing a name and a length in
 * seconds with the function that synthesises it. AudioCatalog reads both lists through the two
 * accessors and uses a row's position as its id. The accessors return views of constant arrays
 * that live as long as the program, so callers may keep them.
 */
#include "art/sound_table.hpp"

#include <array>

#include "art/music.hpp"
#include "art/sfx.hpp"

namespace hop::art {

namespace {

// Inserting or moving a row changes the ids of the rows after it, so ids are best looked up by
// name. Lookup needs the exact spelling: snd_heavycharge has a small c, although its function is
// heavyCharge.
constexpr std::array kSounds{
    AudioDef{"snd_arrowShoot", 0.35, sfx::arrowShoot},
    AudioDef{"snd_bowCharge", 0.5, sfx::bowCharge},
    AudioDef{"snd_buttonPressPause", 0.08, sfx::buttonPressPause},
    AudioDef{"snd_cantSelect", 0.3, sfx::cantSelect},
    AudioDef{"snd_coinGrab", 0.25, sfx::coinGrab},
    AudioDef{"snd_death", 1.6, sfx::death},
    AudioDef{"snd_enemyDeath", 0.5, sfx::enemyDeath},
    AudioDef{"snd_enemySwipe", 0.25, sfx::enemySwipe},
    AudioDef{"snd_expCounter", 0.045, sfx::expCounter},
    AudioDef{"snd_flyerAtt", 0.45, sfx::flyerAtt},
    AudioDef{"snd_flyerBlast", 0.5, sfx::flyerBlast},
    AudioDef{"snd_flyerCharge", 1.0, sfx::flyerCharge},
    AudioDef{"snd_health", 0.4, sfx::health},
    AudioDef{"snd_heavyHitGround", 0.6, sfx::heavyHitGround},
    AudioDef{"snd_heavySwing", 0.4, sfx::heavySwing},
    AudioDef{"snd_heavycharge", 0.6, sfx::heavyCharge},
    AudioDef{"snd_jump", 0.18, sfx::jump},
    AudioDef{"snd_levelStartTitle", 1.4, sfx::levelStartTitle},
    AudioDef{"snd_levelUp", 1.1, sfx::levelUp},
    AudioDef{"snd_lionChargeSuper", 1.2, sfx::lionChargeSuper},
    AudioDef{"snd_minatorChargeSuper", 1.2, sfx::minatorChargeSuper},
    AudioDef{"snd_minatorChargeSwipe", 0.7, sfx::minatorChargeSwipe},
    AudioDef{"snd_minatorSwipe", 0.35, sfx::minatorSwipe},
    AudioDef{"snd_playerIsHit", 0.3, sfx::playerIsHit},
    AudioDef{"snd_rockBossHitGround", 0.9, sfx::rockBossHitGround},
    AudioDef{"snd_rockCharge", 1.2, sfx::rockCharge},
    AudioDef{"snd_rockChargeSwipe", 0.7, sfx::rockChargeSwipe},
    AudioDef{"snd_selectCharacter", 0.4, sfx::selectCharacter},
    AudioDef{"snd_swipe", 0.2, sfx::swipe},
    AudioDef{"snd_swipeSuperDown", 0.4, sfx::swipeSuperDown},
    AudioDef{"snd_swipeSuperUp", 0.4, sfx::swipeSuperUp},
    AudioDef{"snd_swordHit", 0.25, sfx::swordHit},
    AudioDef{"snd_walking", 0.06, sfx::walking},
    AudioDef{"snd_wizardBlast", 0.6, sfx::wizardBlast},
    AudioDef{"snd_wizardCharge", 0.7, sfx::wizardCharge},
};

// Music lengths are the whole render, a 4-bar intro and the loop body after it:
// bars * 4 beats * 60 s / bpm.
constexpr std::array kMusic{
    AudioDef{"menuMusic", 24 * 240.0 / 90, music::menuMusic, 4 * 240.0 / 90},
    AudioDef{"mapMusic1", 36 * 240.0 / 132, music::mapMusic1, 4 * 240.0 / 132},
    AudioDef{"mapMusic2", 40 * 240.0 / 150, music::mapMusic2, 4 * 240.0 / 150},
    AudioDef{"mapMusic3", 22 * 240.0 / 80, music::mapMusic3, 4 * 240.0 / 80},
};

}  // namespace

// The span covers the whole table in row order, the same order that render relies on when it
// indexes by id.
std::span<const AudioDef> soundTable() {
  return kSounds;
}
// The last field of a row is the intro's share of the total. For mapMusic2, 40 bars at 150 bpm
// last 64 s; the 4-bar intro takes 6.4 s, which leaves 57.6 s to repeat.
std::span<const AudioDef> musicTable() {
  return kMusic;
}

}  // namespace hop::art
