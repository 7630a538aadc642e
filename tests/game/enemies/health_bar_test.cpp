// The floating health bar and the draw order of a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/enemies/enemy_run.hpp"
#include "game/player/coin.hpp"
#include "platform/headless/recording_renderer.hpp"

namespace hop::test {
namespace {

using platform::DrawCall;
using platform::DrawKind;

// The bars of the last picture that are 50 wide: the enemies' bars (not the Spartan's meter).
std::vector<DrawCall> enemyBars(EnemyRun& e) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : e.r.run.renderer.callsOf(DrawKind::bar)) {
    if (engine::near(c.x2 - c.x, 50)) out.push_back(c);
  }
  return out;
}

// Over its owner's head in the world: 50 wide and 5 high, its top yDist above the feet, filled
// to health x multAmount percent in a red that darkens as it empties.
TEST(HealthBar, FloatsOverItsOwnerFilledToItsHealth) {
  EnemyRun e;
  SwordSoldier& s = e.sword(150);
  e.step();
  std::vector<DrawCall> bars = enemyBars(e);
  ASSERT_EQ(bars.size(), 1u);
  const engine::View& v = e.world().view();
  EXPECT_NEAR(bars[0].x, s.x - 25 - v.x, 1e-9);
  EXPECT_NEAR(bars[0].x2, s.x + 25 - v.x, 1e-9);
  EXPECT_NEAR(bars[0].y, s.y - 80 - v.y, 1e-9);
  EXPECT_NEAR(bars[0].y2, s.y - 75 - v.y, 1e-9);
  EXPECT_EQ(bars[0].fraction, 1);
  EXPECT_EQ(bars[0].color.r, 255);
  EXPECT_EQ(bars[0].back.r, 0);
  e.gs().attackDamage1 = 3;
  s.armTimer(EnemyTimer::lightDamage, 1);
  e.step();
  bars = enemyBars(e);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NEAR(bars[0].fraction, 0.7, 1e-9);
  EXPECT_LT(bars[0].color.r, 255);
  EXPECT_GT(bars[0].color.r, 128);
}

// A small framed meter: rims drawn before the bar that enclose it, and a sheen over the fill
// only.
TEST(HealthBar, IsFramedLikeTheHudsMeter) {
  EnemyRun e;
  SwordSoldier& s = e.sword(150);
  e.step();
  e.gs().attackDamage1 = 5;
  s.armTimer(EnemyTimer::lightDamage, 1);
  e.step();
  const auto& calls = e.r.run.renderer.calls();
  const auto bar = std::find_if(calls.begin(), calls.end(), [](const DrawCall& c) {
    return c.kind == DrawKind::bar && engine::near(c.x2 - c.x, 50);
  });
  ASSERT_NE(bar, calls.end());
  int rims = 0;
  for (auto it = calls.begin(); it != bar; ++it) {
    if (it->kind != DrawKind::roundRect) continue;
    const bool encloses = it->x < bar->x && it->x2 > bar->x2 && it->y < bar->y && it->y2 > bar->y2;
    const bool near = it->x > bar->x - 5 && it->y > bar->y - 5;
    if (encloses && near) ++rims;
  }
  EXPECT_GE(rims, 2);
  const auto sheen = std::find_if(bar, calls.end(), [&](const DrawCall& c) {
    return c.kind == DrawKind::rect && c.y >= bar->y && c.y2 <= bar->y2 && c.x == bar->x;
  });
  ASSERT_NE(sheen, calls.end());
  EXPECT_NEAR(sheen->x2 - sheen->x, 50 * 0.5, 1e-9);
}

// A healer's 16 health fills its bar at 6.25 percent a point.
TEST(HealthBar, AHealersSixteenHealthIsAFullBar) {
  EnemyRun e;
  HealerSoldier& h = e.place<HealerSoldier>(150);
  e.step();
  auto* bar = e.world().get<game::HealthBar>(h.healthBar());
  ASSERT_NE(bar, nullptr);
  game::BarShape shape;
  ASSERT_TRUE(bar->shape(shape));
  EXPECT_EQ(shape.fraction, 1);
  h.loseHealth(4);
  ASSERT_TRUE(bar->shape(shape));
  EXPECT_EQ(shape.fraction, 0.75);
  h.loseHealth(20);  // below 0 shows empty
  ASSERT_TRUE(bar->shape(shape));
  EXPECT_EQ(shape.fraction, 0);
}

// Its owner gone, it draws nothing and removes itself at its next check: the first comes 180
// frames after it was made, then every 60.
TEST(HealthBar, OutlivesItsOwnerOnlyUntilItsNextCheck) {
  for (int deathAt : {10, 200}) {
    EnemyRun e;
    SwordSoldier& s = e.sword(150);
    auto* bar = e.world().get<game::HealthBar>(s.healthBar());
    ASSERT_NE(bar, nullptr);
    const engine::EntityId barId = bar->id();
    const int made = e.frame();
    while (e.frame() < made + deathAt - 1) e.step();
    s.loseHealth(100);
    e.step();  // dies in this frame's update
    EXPECT_TRUE(enemyBars(e).empty());
    const int removal = deathAt < 180 ? 180 : 240;
    while (e.frame() < made + removal - 1) {
      e.step();
      ASSERT_NE(e.world().get(barId), nullptr) << e.frame() - made;
    }
    e.step();
    EXPECT_EQ(e.world().get(barId), nullptr) << "owner died at " << deathAt;
  }
}

// Back to front: the ground, a coin, an enemy, the Spartan, a spark, the enemy's bar.
TEST(DrawOrder, PickupsEnemiesSpartanSparksBars) {
  EnemyRun e;
  e.place<game::Coin>(-80, 40);
  SwordSoldier& s = e.sword(40);
  e.step();
  e.press(Key::space);
  e.steps(3);  // the window: the soldier is struck and shows a spark
  ASSERT_EQ(e.enemySparks(), 1);
  const auto& calls = e.r.run.renderer.calls();
  auto indexOf = [&](auto pred) {
    const auto it = std::find_if(calls.begin(), calls.end(), pred);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
  };
  const auto& cat = art::SpriteCatalog::instance();
  auto spriteCall = [&](art::SpriteId id) {
    return indexOf([&](const DrawCall& c) { return c.kind == DrawKind::sprite && c.sprite == id; });
  };
  const int floor = spriteCall(e.r.piece("ground").sprite);
  const int coin = spriteCall(cat.find("spr_coin"));
  const int enemy = spriteCall(s.sprite);
  const int spartan = spriteCall(e.p().sprite);
  const int spark = indexOf([&](const DrawCall& c) {
    return c.kind == DrawKind::sprite && cat.info(c.sprite).name.rfind("beamHit", 0) == 0;
  });
  const int bar = indexOf(
      [](const DrawCall& c) { return c.kind == DrawKind::bar && engine::near(c.x2 - c.x, 50); });
  ASSERT_GE(floor, 0);
  EXPECT_LT(floor, coin);
  EXPECT_LT(coin, enemy);
  EXPECT_LT(enemy, spartan);
  EXPECT_LT(spartan, spark);
  EXPECT_LT(spark, bar);
}

}  // namespace
}  // namespace hop::test
