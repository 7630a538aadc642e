#pragma once
// The spawn director's six waves as one table: how long each lasts and what it does to each
// enemy kind's cap, delays and timer. The director walks it; after the sixth comes the boss.
#include <array>

namespace hop::game {

enum class SpawnKind { sword, arrow, wizard, heavy, flyer };
inline constexpr int kSpawnKindCount = 5;

// A kind's cap, its delay after a spawn that reached the cap, and its delay between spawns
// below the cap (also the delay of a check made at the cap). Delays are in frames.
struct KindSettings {
  double maxNum = 0;
  double timeSpawn = 0;
  double timeRateSpawn = 0;
};

// What a wave does to one kind.
enum class WaveAct {
  keep,  // left as it is
  off,   // cap and delays 0, its timer stopped
  set,   // the step's cap and delays
  coin,  // set on the wave's coin flip: heads for the first kind marked so, tails the second
  swap,  // the heavy-or-flyer kind that leads goes off; the other is set
};

struct WaveStep {
  WaveAct act = WaveAct::keep;
  KindSettings settings{};
  int firstIn = 0;  // frames to its first spawn check when set; 0 leaves its timer running
};

struct Wave {
  double length;                                // frames
  std::array<WaveStep, kSpawnKindCount> kinds;  // in SpawnKind order
  // The coin's kind leads and bars the other until one of it dies.
  bool coinLeads = false;
};

inline constexpr int kWaveCount = 6;

namespace wave_steps {
inline constexpr WaveStep kKeep{};
inline constexpr WaveStep kOff{WaveAct::off};
// Set; the timer keeps running, so the new settings apply at its next firing.
constexpr WaveStep set(KindSettings s) {
  return {WaveAct::set, s, 0};
}
// Set, with its first check on the next frame (or `firstIn` frames on).
constexpr WaveStep start(KindSettings s, int firstIn = 1) {
  return {WaveAct::set, s, firstIn};
}
constexpr WaveStep coin(KindSettings s) {
  return {WaveAct::coin, s, 1};
}
constexpr WaveStep swap(KindSettings s) {
  return {WaveAct::swap, s, 1};
}
}  // namespace wave_steps

// Sword, arrow, wizard, heavy, flyer. The first wave starts with the director and its first
// soldier comes 300 frames in; its length counts from then.
inline constexpr std::array<Wave, kWaveCount> kWaves = [] {
  using namespace wave_steps;
  constexpr KindSettings kHeavyOrFlyer{1, 3000, 600};
  return std::array<Wave, kWaveCount>{{
      {1800, {start({2, 600, 300}, 300), kOff, kOff, kOff, kOff}},
      {2700, {set({2, 600, 240}), start({1, 720, 240}), kOff, kOff, kOff}},
      {2700, {set({2, 720, 240}), kOff, start({1, 1500, 480}), kOff, kOff}},
      {1800, {set({3, 900, 180}), start({1, 600, 300}), set({1, 1500, 480}), kOff, kOff}},
      // Heavies or flyers first; the first kind bars the other until one of it dies.
      {1800, {set({2, 600, 240}), kOff, kOff, coin(kHeavyOrFlyer), coin(kHeavyOrFlyer)}, true},
      // Archers or wizards, and the heavy and flyer change places: the second kind's timer
      // checks every 600 frames but its first one waits for the bar to lift.
      {1800,
       {set({3, 600, 60}), coin({2, 900, 300}), coin({1, 1500, 480}), swap(kHeavyOrFlyer),
        swap(kHeavyOrFlyer)}},
  }};
}();

}  // namespace hop::game
