#pragma once
// What the menu reads back from the saved files, made safe: a file changed by hand or broken
// by a crash may hold any number, and none of them may become a missing map or a loud mixer.
namespace hop::game {

// A whole number from 0 to count - 1, or 0 for anything else (NaN and fractions too).
int savedIndex(double value, int count);
// A master gain from 0 to 1, or 1 for anything else.
double savedSoundLevel(double value);
// The music gain: 0 (off) or 0.3 (on), or 0.3 for anything else.
double savedMusicLevel(double value);

inline constexpr int kSpartanCount = 8;
inline constexpr double kMusicOn = 0.3;

}  // namespace hop::game
