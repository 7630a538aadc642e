// The real director on "Shoreline", with a Spartan who never falls: wave five brings its first
// heavy or flyer (the wave's coin flip decides which) in frame 9301, and not the other kind.
#include <gtest/gtest.h>

#include "game/core/spawn_director.hpp"
#include "game/enemies/flyer.hpp"
#include "game/enemies/heavy.hpp"
#include "game/player/player_run.hpp"

namespace hop::test {
namespace {

// A seed whose wave-five coin flip falls on heavies and one whose flip falls on flyers.
struct Flip {
  std::uint64_t seed;
  bool heavies;
};
class WaveFiveArrival : public testing::TestWithParam<Flip> {};

TEST_P(WaveFiveArrival, TheCoinFlipsKindArrivesAt9301AndTheOtherWaits) {
  PlayerRun r(0, GetParam().seed);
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
  ASSERT_EQ(d->heavyFirst(), GetParam().heavies);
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

INSTANTIATE_TEST_SUITE_P(Shoreline, WaveFiveArrival, testing::Values(Flip{7, true}, Flip{3, false}),
                         [](const testing::TestParamInfo<Flip>& flip) {
                           return flip.param.heavies ? "heavies" : "flyers";
                         });

}  // namespace
}  // namespace hop::test
