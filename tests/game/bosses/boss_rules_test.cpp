// The bosses' lopsided rules, as written: in its super attack a normal blow from a Spartan facing
// right still hurts and pushes it, one from a Spartan facing left does nothing, and his swipe and
// dive landing never touch it. Heavies nudge the rock monster and the minotaur aside but no other
// boss. Its dump names every field, canAttack2 only on the cyclops. And the first boss comes at
// frame 12900, the map's own.
#include <gtest/gtest.h>

#include "engine/fields.hpp"
#include "game/bosses/boss_run.hpp"
#include "game/core/map_table.hpp"
#include "game/core/spawn_run.hpp"
#include "game/enemies/heavy.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::BossTemplate;
using game::GameState;

struct SuperBlowCase {
  const char* name;
  art::SpriteId GameState::*pose;
  double spartanFrame;
  bool facingLeft;
  bool hurts;
};

class BossInItsSuperAttack : public testing::TestWithParam<SuperBlowCase> {};

TEST_P(BossInItsSuperAttack, OnlyANormalBlowFacingRightReachesIt) {
  const SuperBlowCase& c = GetParam();
  for (std::string_view kind : kBossKinds) {
    EnemyRun e;
    // In front of him whichever way he faces.
    BossTemplate& b = settledBoss(e, kind, c.facingLeft ? -40 : 40);
    b.loseHealth(15);
    e.step();
    ASSERT_TRUE(b.inSuperAttack());
    const double health = b.myHealth(), hits = b.hitCount();
    b.frame = 2;  // before its own blow
    e.hold(e.gs().*c.pose, c.spartanFrame, 0, c.facingLeft);
    e.step();
    EXPECT_TRUE(b.inSuperAttack()) << kind;
    EXPECT_EQ(b.hitCount(), hits) << kind;  // never counts
    EXPECT_EQ(b.xSpeed() != 0, c.hurts) << kind;
    e.hold(e.gs().playerHold, 0, 0, c.facingLeft);
    e.steps(3);
    EXPECT_EQ(b.myHealth() < health, c.hurts) << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossInItsSuperAttack,
    testing::Values(SuperBlowCase{"blowFacingRight", &GameState::playerAttTop, 4, false, true},
                    SuperBlowCase{"blowFacingLeft", &GameState::playerAttBottom, 4, true, false},
                    SuperBlowCase{"swipe", &GameState::playerSuperSwipe, 12, false, false},
                    SuperBlowCase{"diveLanding", &GameState::playerSuperAir, 1, false, false}),
    nameFrom(&SuperBlowCase::name));

// A heavy touching a boss moves the two half a unit apart a frame, the later-made one right.
TEST(HeavyCrowding, NudgesTheRockMonsterAndTheMinotaurOnly) {
  for (std::string_view kind : kBossKinds) {
    EnemyRun e;
    BossTemplate& b = settledBoss(e, kind, 400);
    auto& heavy = e.place<game::Heavy>(370);
    heavy.disarmTimer(game::EnemyTimer::recoverAndFace);
    e.step();
    const double bx = b.x, hx = heavy.x;
    e.step();
    const bool nudged = kind == "rockMonster" || kind == "bossMinator";
    // The heavy came later: it steps right, the boss left.
    EXPECT_EQ(b.x - bx, nudged ? -0.5 : 0) << kind;
    EXPECT_EQ(heavy.x - hx, nudged ? 0.5 : 0) << kind;
  }
}

TEST(BossFields, TheDumpNamesEveryFieldAndCanAttack2OnlyOnTheCyclops) {
  for (std::string_view kind : kBossKinds) {
    EnemyRun e;
    BossTemplate& b = placeBoss(e, kind, 400);
    engine::Fields f;
    b.describe(f);
    for (const char* name : {"myHealth", "hitCount", "goOnceSuper1", "goOnceSuper5", "canAttack",
                             "goAtt", "xSpeedStart", "distanceToAtt", "healthBar"}) {
      EXPECT_NE(f.number(name, -1), -1) << kind << " " << name;
    }
    EXPECT_EQ(f.number("myHealth", 0), 100);
    EXPECT_EQ(f.number("hitCount", 0), 16);
    EXPECT_EQ(f.number("xSpeedStart", 0), b.bossKind().xSpeedStart);
    EXPECT_EQ(f.number("canAttack2", -1) != -1, kind == "bossCyclops") << kind;
  }
}

int countOf(engine::World& w, std::string_view kind) {
  int n = 0;
  for (const auto& e : w.entities()) n += !e->removed() && e->kindName() == kind;
  return n;
}

// The sixth firing of the wave timer brings the real boss of the scene's map.
TEST(FirstBoss, ComesAtFrame12900ForEachMap) {
  for (int map = 0; map < game::kMapCount; ++map) {
    SpawnRun run(map, false, 7, false);
    const std::string_view kind = game::mapInfo(map).boss;
    run.runThrough(12899);
    EXPECT_EQ(countOf(run.world(), kind), 0) << kind;
    run.runThrough(12900);
    EXPECT_EQ(countOf(run.world(), kind), 1) << kind;
  }
}

}  // namespace
}  // namespace hop::test
