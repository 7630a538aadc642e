/*
 * Range checks that swap an unusable stored number for a working default.
 */
#include "game/frontend/saved_values.hpp"

#include <cmath>

namespace hop::game {

int savedIndex(double value, int count) {
  if (!std::isfinite(value) || value != std::floor(value)) return 0;
  // Checked before the cast, because converting an out-of-range double to int is undefined.
  if (value < 0 || value >= count) return 0;
  return static_cast<int>(value);
}

double savedSoundLevel(double value) {
  return std::isfinite(value) && value >= 0 && value <= 1 ? value : 1;
}

double savedMusicLevel(double value) {
  return value == 0 ? 0 : kMusicOn;
}

}  // namespace hop::game
