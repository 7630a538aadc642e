// The real director on "Shoreline": the first archer arrives at frame 2101, and a Spartan who
// holds the attack key from frame 60 (a super charge) sees its arrows destroyed on him.
#include <gtest/gtest.h>

#include <map>

#include "game/enemies/archer.hpp"
#include "game/enemies/arrow.hpp"
#include "game/player/player_run.hpp"

namespace hop::test {
namespace {

TEST(ArcherArrival, FirstArcherAt2101AndAChargingSpartanDestroysItsArrows) {
  PlayerRun r(0);
  r.until(59);
  r.press(Key::space);
  r.until(2100);
  EXPECT_EQ(r.world().count<game::Archer>(), 0);
  r.step();
  EXPECT_EQ(r.world().count<game::Archer>(), 1);
  const double health = r.p().myHealth();
  // Each arrow's last state before it went.
  std::map<engine::EntityId, bool> canHit;
  int shot = 0, destroyedOnHim = 0;
  while (r.frame() < 2800) {
    r.step();
    std::map<engine::EntityId, bool> now;
    for (const auto& a : r.world().each<game::ArrowL>()) now[a.id()] = a.canHit();
    for (const auto& a : r.world().each<game::Arrow>()) now[a.id()] = a.canHit();
    for (const auto& [id, hit] : now) shot += canHit.count(id) == 0 ? 1 : 0;
    for (const auto& [id, hit] : canHit) {
      if (now.count(id) == 0 && hit) ++destroyedOnHim;
    }
    canHit = now;
    EXPECT_EQ(r.p().sprite, r.gs().playerSuperCharge) << r.frame();
  }
  EXPECT_GT(shot, 0);
  EXPECT_EQ(destroyedOnHim, shot - static_cast<int>(canHit.size()));
  EXPECT_DOUBLE_EQ(r.p().myHealth(), health);
}

}  // namespace
}  // namespace hop::test
