/*
 * Counts game time with one self-re-arming timer that writes minutes and seconds into GameState.
 */
#include "game/core/run_clock.hpp"

#include <array>

#include "engine/tolerance.hpp"
#include "game/game.hpp"

namespace hop::game {

RunClock::RunClock() {
  static constexpr std::array<std::string_view, 1> kTimerNames{"clockTick"};
  declareTimers(kTimerNames);
}

void RunClock::onCreate() {
  // The first tick, after 240 frames, already adds a second.
  arm(Timer::clockTick, 240);
}

void RunClock::onTimer(int timer) {
  if (static_cast<Timer>(timer) != Timer::clockTick) return;
  GameState& s = state(world());
  // 0:59 rolls over to 1:00.
  if (engine::below(s.seconds, 59)) {
    s.seconds += 1;
  } else {
    s.seconds = 0;
    s.minutes += 1;
  }
  arm(Timer::clockTick, 60);
}

}  // namespace hop::game
