#pragma once
// Where the mix puts each sound, as integrated loudness (see loudness.hpp): every effect near
// one level, footsteps under it, and each music track at the effects' level before the music
// emitter's own gain sets it back.
#include <string_view>

namespace hop::art {

inline constexpr double kEffectLufs = -17.0;
inline constexpr double kEffectWindowLu = 6.0;  // loudest minus quietest effect, quiet ones aside
inline constexpr double kMusicLevel = 0.3;      // the music emitter's gain unless switched off

// Sounds a rule keeps under the others: footsteps, which repeat all through a run.
constexpr bool quietByRule(std::string_view soundName) {
  return soundName == "snd_walking";
}

// The level each effect is made at: a landed blow sounds heavier than the swing that missed.
constexpr double effectLufs(std::string_view soundName) {
  if (quietByRule(soundName)) return kEffectLufs - 8.0;
  if (soundName == "snd_swordHit") return kEffectLufs + 2.5;
  return kEffectLufs;
}

// Peaks leave the mixer headroom for overlapping sounds.
inline constexpr float kEffectCeiling = 0.9f;

}  // namespace hop::art
