#pragma once
// How a menu screen goes away: the elements named leave (with their follow-up) or are
// dismissed, and the buttons named are disabled so nothing else is pressed meanwhile.
#include "engine/world.hpp"
#include "game/ui/widget.hpp"

namespace hop::game {

template <class... K>
void leaveEach(engine::World& w) {
  (
      [&w] {
        if (K* k = ui::findAny<K>(w)) k->leave();
      }(),
      ...);
}

template <class... K>
void dismissEach(engine::World& w) {
  (
      [&w] {
        if (K* k = ui::findAny<K>(w)) k->dismiss();
      }(),
      ...);
}

template <class... K>
void disableEach(engine::World& w) {
  (
      [&w] {
        if (K* k = ui::findAny<K>(w)) k->disable();
      }(),
      ...);
}

}  // namespace hop::game
