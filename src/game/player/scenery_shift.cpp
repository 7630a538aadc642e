/*
 * Moves the scenery kinds sideways by adding a share of the Spartan's motion to their x. Both
 * entry points go through moveAll, with separate shares for background, hills and clouds. A step
 * of 4 moves the background by 2 and the hills by 2.4.
 */
#include "game/player/scenery_shift.hpp"

#include "game/core/scenery.hpp"

namespace hop::game {

namespace {

// The fold at the end runs the lambda once for each listed kind, so a new kind only has to be
// added to a caller's list.
template <class... K>
void moveAll(engine::World& w, double dx) {
  auto moveKind = [&w, dx]<class Kind>() {
    for (Kind& e : w.each<Kind>()) e.x += dx;
  };
  (moveKind.template operator()<K>(), ...);
}

// backgroundCliff7 and backgroundCliff8 follow only while a backgroundCliff7 is there.
void moveBackground(engine::World& w, double dx) {
  moveAll<BackgroundCliff1, BackgroundCliff2, BackgroundCliff3, BackgroundCliff4, BackgroundCliff5,
          BackgroundCliff6>(w, dx);
  if (w.exists<BackgroundCliff7>()) moveAll<BackgroundCliff7, BackgroundCliff8>(w, dx);
}

void moveHills(engine::World& w, double dx) {
  moveAll<Hills1, Hills2, Hills3, Hills4, Hills5>(w, dx);
}

}  // namespace

void shiftSceneryWithStep(engine::World& world, double step) {
  moveBackground(world, 0.5 * step);
  moveHills(world, 0.6 * step);
  // Clouds move further on steps to the right: a step of 4 moves them 2.4, a step of -4 moves them
  // -2.2.
  const double cloudShare = step > 0 ? 0.6 : 0.55;
  moveAll<Clouds, Clouds2, Clouds3, Clouds4, Clouds5, Clouds6>(world, cloudShare * step);
}

void nudgeSceneryForPush(engine::World& world, BlockPush push) {
  const double sign = push == BlockPush::right ? 1 : -1;
  moveBackground(world, 0.25 * sign);
  moveHills(world, 0.3 * sign);
  // Unlike the other shares, firstCloud already carries its sign, so it is not multiplied by sign
  // below.
  double firstCloud = 0.25;
  if (push == BlockPush::leftOffNarrow) firstCloud = -0.3;
  if (push == BlockPush::leftOffWide) firstCloud = 0;
  moveAll<Clouds>(world, firstCloud);
  moveAll<Clouds2, Clouds3, Clouds4, Clouds5, Clouds6>(world, 0.25 * sign);
}

}  // namespace hop::game
