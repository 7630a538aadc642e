// Feedback that is drawing only: the Spartan's tint and the picture's shake, the struck
// enemy's flash or glint, the remnant of every kind's death, the landing sparkle, the coin
// counter's flash, and the streams the effects leave alone.
#include "game/effects/effects.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/draw.hpp"
#include "game/enemies/archer.hpp"
#include "game/enemies/enemy_run.hpp"
#include "game/enemies/flyer.hpp"
#include "game/enemies/heavy.hpp"
#include "game/enemies/wizard.hpp"
#include "game/player/coin.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::Effects;
using game::RemnantSize;
using platform::DrawCall;
using platform::DrawKind;

constexpr platform::Color kWhite{255, 255, 255};

Effects& effectsOf(EnemyRun& e) {
  return e.gs().effects;
}

// The first sprite call that draws `sprite`, or nullptr.
const DrawCall* drawnSprite(EnemyRun& e, art::SpriteId sprite) {
  for (const DrawCall& c : e.r.run.renderer.calls()) {
    if (c.kind == DrawKind::sprite && c.sprite == sprite) return &c;
  }
  return nullptr;
}

// Small white boxes: the bars of a glint (the cover and the flash span the screen).
int glintBars(EnemyRun& e) {
  int n = 0;
  for (const DrawCall& c : e.r.run.renderer.callsOf(DrawKind::rect)) {
    if (c.color == kWhite && std::abs(c.x2 - c.x) < 100) ++n;
  }
  return n;
}

// How far the Spartan's figure is drawn from where the view puts him.
engine::Shift drawnShift(EnemyRun& e) {
  const DrawCall* c = drawnSprite(e, e.p().sprite);
  if (c == nullptr) return {1e9, 1e9};
  const engine::View& v = e.world().view();
  return {c->x - (e.p().x - v.x), c->y - (e.p().y - v.y)};
}

// A blow tints him red in its own frame and shakes the world's picture, the harder blow more;
// the HUD stays where it is, and both are over well within 20 frames.
TEST(SpartanHitFeel, TintAndShakeScaleWithTheBlowAndPass) {
  double most[2] = {0, 0};
  const double damages[2] = {1, 5};
  for (int i = 0; i < 2; ++i) {
    EnemyRun e;
    auto& striker = e.world().create<Striker>(0, 0);
    e.step();
    EXPECT_NEAR(drawnShift(e).x, 0, 1e-9);
    striker.pending.push_back({damages[i], 3, game::Side::left, game::Turn::keep});
    e.step();
    const DrawCall* him = drawnSprite(e, e.p().sprite);
    ASSERT_NE(him, nullptr);
    EXPECT_EQ(him->color.r, 255);
    EXPECT_LT(him->color.g, 100) << "red on the blow's frame";
    const DrawCall* meter = drawnSprite(e, art::SpriteCatalog::instance().find("spr_healthBar"));
    ASSERT_NE(meter, nullptr);
    EXPECT_DOUBLE_EQ(meter->x, 0.06 * 600);
    const engine::Entity& camera = e.r.run.first("camera");
    for (int f = 0; f < 20; ++f) {
      const engine::Shift s = drawnShift(e);
      most[i] = std::max(most[i], std::hypot(s.x, s.y));
      // The view the rules read is the camera's, shaken or not.
      const engine::View& v = e.world().view();
      EXPECT_DOUBLE_EQ(v.x, camera.x - 300) << f;
      EXPECT_DOUBLE_EQ(v.y, camera.y - fieldOf(camera, "distY")) << f;
      e.step();
    }
    const engine::Shift after = drawnShift(e);
    EXPECT_NEAR(after.x, 0, 1e-9);
    EXPECT_NEAR(after.y, 0, 1e-9);
    EXPECT_EQ(drawnSprite(e, e.p().sprite)->color, kWhite);
  }
  EXPECT_GT(most[0], 1);
  EXPECT_GT(most[1], most[0]);
  EXPECT_LE(most[1], 8);
}

// The flash lands with the damage and lasts two frames; armour below 0 glints instead.
TEST(EnemyHitFeel, TheStruckFigureFlashesInTheFrameItsDamageLands) {
  EnemyRun e;
  SwordSoldier& s = e.sword(150);
  e.step();
  s.armTimer(EnemyTimer::lightDamage, 2);
  const double before = s.myHealth();
  // Per frame: whether the damage has landed and whether the figure shows the flash.
  const std::pair<bool, bool> frames[] = {
      {false, false}, {true, true}, {true, true}, {true, false}};
  for (const auto& [damaged, flash] : frames) {
    e.step();
    const DrawCall* c = drawnSprite(e, s.sprite);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s.myHealth() < before, damaged) << e.frame();
    EXPECT_EQ(c->color != kWhite, flash) << e.frame();
  }
}

TEST(EnemyHitFeel, SpentArmourGlintsWhereOtherArmourFlashes) {
  for (const double armour : {5.0, -1.0}) {
    EnemyRun e;
    game::Heavy& h = e.place<game::Heavy>(300);
    e.steps(6);
    h.setHitCount(armour);
    e.step();
    const int resting = glintBars(e);
    h.armTimer(EnemyTimer::lightDamage, 1);
    e.step();
    const DrawCall* c = drawnSprite(e, h.sprite);
    ASSERT_NE(c, nullptr);
    if (armour < 0) {
      EXPECT_EQ(c->color, kWhite);
      EXPECT_GT(glintBars(e), resting) << "a glint over the armour";
      // Drawn over the figures, so a Spartan in front of the heavy does not hide it.
      const auto& calls = e.r.run.renderer.calls();
      const auto him = std::find_if(calls.begin(), calls.end(), [&](const DrawCall& d) {
        return d.kind == DrawKind::sprite && d.sprite == e.p().sprite;
      });
      const auto lastBar = std::find_if(calls.rbegin(), calls.rend(), [](const DrawCall& d) {
        return d.kind == DrawKind::rect && d.color == kWhite && std::abs(d.x2 - d.x) < 100;
      });
      ASSERT_NE(him, calls.end());
      ASSERT_NE(lastBar, calls.rend());
      EXPECT_GT(calls.rend() - lastBar - 1, him - calls.begin());
    } else {
      EXPECT_NE(c->color, kWhite);
      EXPECT_EQ(glintBars(e), resting);
    }
  }
}

// Every kind leaves its last pose where it died, for a dozen-odd frames, with its loot.
struct DeathCase {
  std::string name;
  std::function<game::EnemyTemplate&(EnemyRun&)> make;
};

class DeathFeel : public testing::TestWithParam<DeathCase> {};

TEST_P(DeathFeel, LeavesARemnantThatFadesAndGoes) {
  EnemyRun e;
  game::EnemyTemplate& k = GetParam().make(e);
  e.steps(3);
  const art::SpriteId pose = k.sprite;
  const engine::EntityId id = k.id();
  const auto loot = [&e] { return e.count("coin") + e.count("heart"); };
  const int lootBefore = loot();
  k.loseHealth(1000);
  e.step();
  ASSERT_EQ(e.world().get(id), nullptr);
  EXPECT_GT(loot(), lootBefore) << "its coins spring out of it";
  ASSERT_EQ(effectsOf(e).remnants().size(), 1u);
  EXPECT_EQ(effectsOf(e).remnants()[0].pose.sprite, pose);
  ASSERT_NE(drawnSprite(e, pose), nullptr);
  EXPECT_FALSE(e.r.run.renderer.callsOf(DrawKind::roundRect).empty()) << "its puffs";
  e.steps(game::kRemnantLife / 2);
  const DrawCall* fading = drawnSprite(e, pose);
  ASSERT_NE(fading, nullptr);
  EXPECT_LT(fading->alpha, 0.7);
  e.steps(game::kRemnantLife - game::kRemnantLife / 2);
  EXPECT_EQ(drawnSprite(e, pose), nullptr);
  EXPECT_TRUE(effectsOf(e).remnants().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, DeathFeel,
    testing::Values(
        DeathCase{"sword", [](EnemyRun& e) -> game::EnemyTemplate& { return e.sword(150); }},
        DeathCase{"healer",
                  [](EnemyRun& e) -> game::EnemyTemplate& { return e.place<HealerSoldier>(150); }},
        DeathCase{"archer",
                  [](EnemyRun& e) -> game::EnemyTemplate& { return e.place<game::Archer>(250); }},
        DeathCase{"wizard",
                  [](EnemyRun& e) -> game::EnemyTemplate& { return e.place<game::Wizard>(250); }},
        DeathCase{"heavy",
                  [](EnemyRun& e) -> game::EnemyTemplate& { return e.place<game::Heavy>(250); }},
        DeathCase{
            "flyer",
            [](EnemyRun& e) -> game::EnemyTemplate& { return e.place<game::Flyer>(250, 120); }}),
    nameFrom(&DeathCase::name));

// The hook the bosses call: a longer remnant and a white flash over the whole screen.
TEST(DeathFeel, ABossSizedDeathWhitensTheScreenAndLingers) {
  EnemyRun e;
  SwordSoldier& s = e.sword(150);
  e.r.until(220);  // past the run's white cover
  const art::SpriteId pose = s.sprite;
  game::showDeath(s, RemnantSize::boss);
  s.remove();
  e.step();
  bool flash = false;
  for (const DrawCall& c : e.r.run.renderer.callsOf(DrawKind::rect)) {
    flash = flash || (c.color == kWhite && c.x == 0 && c.y == 0 && c.x2 == 600 && c.alpha > 0 &&
                      c.alpha < 1);
  }
  EXPECT_TRUE(flash);
  e.steps(game::kRemnantLife + 2);
  EXPECT_NE(drawnSprite(e, pose), nullptr) << "a boss's remnant outlasts a soldier's";
  e.steps(game::kBossRemnantLife);
  EXPECT_EQ(drawnSprite(e, pose), nullptr);
  EXPECT_EQ(e.gs().effects.screenFlashAt(e.world().frame()), 0);
}

// The marks draw from a stream of their own: the rules' stream and the world's cosmetic one
// (which the dump shows through coin frames and spark heights) are where they were.
TEST(EffectsStream, EffectsLeaveTheWorldsStreamsAlone) {
  EnemyRun e;
  SwordSoldier& s = e.sword(150);
  e.step();
  engine::Random rules = e.world().random(), looks = e.world().cosmeticRandom();
  for (int i = 0; i < 3; ++i) {
    game::showDeath(s, i == 0 ? RemnantSize::boss : RemnantSize::soldier);
    game::showStrike(s, game::StrikeLook::glint);
    game::showSpartanHit(e.p(), 5);
    game::showLanding(s, kWhite);
  }
  platform::RecordingRenderer r;
  engine::Draw d(r, 0, 0, false);
  game::drawWorldEffects(d, e.world());
  game::drawFigure(d, s);
  EXPECT_FALSE(r.calls().empty());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(e.world().random().next(), rules.next());
    EXPECT_EQ(e.world().cosmeticRandom().next(), looks.next());
  }
}

// A pickup sparkles once, in the frame it comes to rest.
TEST(LandingFeel, APickupSparklesOnceAsItLands) {
  EnemyRun e;
  game::Coin& c = e.place<game::Coin>(-80, 40);
  int landedAt = -1;
  for (int f = 0; f < 120 && landedAt < 0; ++f) {
    e.step();
    if (engine::near(c.speed, 0)) landedAt = e.frame();
  }
  ASSERT_GE(landedAt, 0);
  ASSERT_EQ(effectsOf(e).sparkles().size(), 1u);
  const std::uint64_t at = effectsOf(e).sparkles()[0].at;
  EXPECT_EQ(at, e.world().frame());
  e.steps(5);
  ASSERT_EQ(effectsOf(e).sparkles().size(), 1u);
  EXPECT_EQ(effectsOf(e).sparkles()[0].at, at);
}

// The counter's value fades 0.05 a frame from 0.95; its flash dips after the coin sound's first
// note, peaks again with the second (3 frames in) and is gone as the sound ends (15 frames).
TEST(CoinCounterFeel, TheFlashFollowsTheCoinSoundsTwoNotes) {
  struct Case {
    int frame;
    double shown;
  };
  const Case cases[] = {{0, 0.95},  {1, 0.55},      {2, 0.55}, {3, 0.80}, {9, 0.5},
                        {12, 0.25}, {14, 1.0 / 12}, {15, 0},   {18, 0},   {20, 0}};
  for (const Case& c : cases) {
    const double counter = std::max(0.0, 0.95 - 0.05 * c.frame);
    EXPECT_NEAR(game::coinFlashOpacity(counter), c.shown, 1e-9) << c.frame;
  }
}

}  // namespace
}  // namespace hop::test
