// The real director on "Shoreline", with a Spartan who never falls: wave five brings its first
// heavy or flyer (the wave's coin flip decides which) in frame 9301, and not the other kind.
#include <gtest/gtest.h>

#include "game/core/spawn_director.hpp"
#include "game/enemies/flyer.hpp"
#include "game/enemies/heavy.hpp"
#include "game/player/player_run.hpp"

namespace hop::test {
namespace {

TEST(WaveFiveArrival, TheCoinFlipsKindArrivesAt9301AndTheOtherWaits) {
  PlayerRun r(0);
  r.settle();
  // Up to wave five a plain run meets swordsmen, archers and wizards; he keeps his health.
  const auto keepStanding = [&r] {
    ASSERT_NE(r.world().count<game::Spartan>(), 0) << r.frame();
    r.p().fields().myHealth = 50;
  };
  while (r.frame() < 9300) {
    keepStanding();
    r.step();
  }
  EXPECT_EQ(r.world().count<game::Heavy>(), 0);
  EXPECT_EQ(r.world().count<game::Flyer>(), 0);
  keepStanding();
  r.step();
  const game::SpawnDirector* d = game::spawnDirector(r.world());
  ASSERT_NE(d, nullptr);
  const int heavies = r.world().count<game::Heavy>(), flyers = r.world().count<game::Flyer>();
  EXPECT_EQ(heavies, d->heavyFirst() ? 1 : 0);
  EXPECT_EQ(flyers, d->heavyFirst() ? 0 : 1);
  // The other kind is barred until one of the first dies.
  EXPECT_EQ(d->heavyFirst() ? d->flyersBarred() : d->heaviesBarred(), true);
  for (int i = 0; i < 600; ++i) {
    keepStanding();
    r.step();
  }
  EXPECT_EQ(d->heavyFirst() ? r.world().count<game::Flyer>() : r.world().count<game::Heavy>(), 0);
}

}  // namespace
}  // namespace hop::test
