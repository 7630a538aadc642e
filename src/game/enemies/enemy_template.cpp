// The enemy template's creation: its timers and its fighter.
#include "game/enemies/enemy_template.hpp"

namespace hop::game {

EnemyTemplate::EnemyTemplate(const EnemySettings& s, std::span<const std::string_view> timerNames)
    : fighter_(*this, *this, s, timerNames) {
  declareTimers(timerNames);
}

}  // namespace hop::game
