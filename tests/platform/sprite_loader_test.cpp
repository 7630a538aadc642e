// The sprite loader: frames made off the caller's thread are the catalog's own pixels, a
// first sight queues instead of rasterising, and waits return exactly what was asked for.
#include "platform/sprite_loader.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "art/sprites.hpp"

namespace hop::platform {
namespace {

const art::SpriteCatalog& catalog() {
  return art::SpriteCatalog::instance();
}

art::SpriteId named(const char* name) {
  const art::SpriteId id = catalog().find(name);
  EXPECT_NE(id, art::kNoSprite) << name;
  return id;
}

// Inverts the colours, so a test can tell the loader's prepare step ran on every frame.
art::Image inverted(art::Image img) {
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) img.rgba[i + c] = 255 - img.rgba[i + c];
  }
  return img;
}

SpriteLoader::Options options(double ppu, double standInPpu = 0) {
  SpriteLoader::Options o;
  o.pixelsPerUnit = ppu;
  o.prepare = inverted;
  o.standInPpu = standInPpu;
  return o;
}

TEST(SpriteLoader, WaitedFramesAreTheCatalogsPixelsThroughPrepare) {
  SpriteLoader loader(options(0.7));
  const art::SpriteId coin = named("spr_coin");
  const int frames = catalog().info(coin).frames;
  ASSERT_GT(frames, 1);
  struct Case {
    SpriteFrameKey asked;
    art::SpriteId sprite;
    int frame;
  };
  // Frames wrap like an animation's, and an unknown sprite is the catalog's "missing" one.
  const Case cases[] = {{{coin, 1}, coin, 1},
                        {{coin, frames + 2}, coin, 2},
                        {{coin, -1}, coin, frames - 1},
                        {{-5, 0}, 0, 0},
                        {{catalog().count(), 3}, 0, 0}};
  std::vector<SpriteFrameKey> keys;
  for (const Case& c : cases) keys.push_back(c.asked);
  const std::vector<SpritePixels> made = loader.waitFor(keys);
  ASSERT_EQ(made.size(), keys.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(made[i].image);
    EXPECT_TRUE(made[i].full);
    EXPECT_EQ(made[i].ppu, 0.7);
    const art::Image expected = inverted(catalog().render(cases[i].sprite, cases[i].frame, 0.7));
    EXPECT_EQ(made[i].image->width, expected.width);
    EXPECT_EQ(made[i].image->rgba, expected.rgba);
    EXPECT_TRUE(loader.ready(cases[i].asked.sprite, cases[i].asked.frame));
  }
}

TEST(SpriteLoader, FirstSightGivesTheStandInAndQueuesTheFrame) {
  SpriteLoader loader(options(1.5, 0.25));
  const art::SpriteId coin = named("spr_coin");
  loader.waitUntilIdle();  // the stand-ins, and nothing else, are made
  ASSERT_FALSE(loader.ready(coin, 3));

  const SpritePixels first = loader.get(coin, 3);
  EXPECT_FALSE(first.full);
  ASSERT_TRUE(first.image);
  EXPECT_EQ(first.ppu, 0.25);
  EXPECT_EQ(first.image->rgba, inverted(catalog().render(coin, 0, 0.25)).rgba)
      << "the stand-in is the sprite's first frame at the low scale";

  loader.waitUntilIdle();  // the sight alone queued it
  EXPECT_TRUE(loader.ready(coin, 3));
  const SpritePixels later = loader.get(coin, 3);
  EXPECT_TRUE(later.full);
  EXPECT_EQ(later.image->rgba, inverted(catalog().render(coin, 3, 1.5)).rgba);
}

TEST(SpriteLoader, WithoutStandInsAnUnmadeFrameHasNoImage) {
  SpriteLoader loader(options(1));
  const SpritePixels p = loader.get(named("spr_coin"), 0);
  EXPECT_FALSE(p.full);
  EXPECT_FALSE(p.image);
}

TEST(SpriteLoader, RequestMakesEveryFrameAndANewScaleMakesThemAgain) {
  SpriteLoader loader(options(0.5));
  const art::SpriteId sprites[] = {named("spr_coin"), named("spr_leftBtn")};
  loader.request(sprites);
  loader.waitUntilIdle();
  for (art::SpriteId s : sprites) {
    for (int f = 0; f < catalog().info(s).frames; ++f) ASSERT_TRUE(loader.ready(s, f)) << f;
  }

  loader.setScale(0.9);
  EXPECT_EQ(loader.scale(), 0.9);
  loader.waitUntilIdle();
  for (art::SpriteId s : sprites) {
    const SpritePixels p = loader.get(s, 0);
    ASSERT_TRUE(p.full);
    EXPECT_EQ(p.ppu, 0.9);
    EXPECT_EQ(p.image->rgba, inverted(catalog().render(s, 0, 0.9)).rgba);
  }
}

TEST(SpriteLoader, ReleasedSpritesAreForgottenUntilSeenAgain) {
  SpriteLoader loader(options(0.5));
  const art::SpriteId coin = named("spr_coin");
  const art::SpriteId button = named("spr_leftBtn");
  const art::SpriteId both[] = {coin, button};
  loader.request(both);
  loader.waitUntilIdle();
  const art::SpriteId one[] = {coin};
  loader.release(one);
  EXPECT_FALSE(loader.ready(coin, 0));
  EXPECT_TRUE(loader.ready(button, 0));
  loader.setScale(0.6);  // a released sprite is not listed any more
  loader.waitUntilIdle();
  EXPECT_FALSE(loader.ready(coin, 0));
  EXPECT_TRUE(loader.ready(button, 0));
  loader.get(coin, 0);
  loader.waitUntilIdle();
  EXPECT_TRUE(loader.ready(coin, 0));
}

TEST(SpriteLoader, OverBudgetTheLeastRecentlyDrawnGoButAWaitGetsAllItAskedFor) {
  SpriteLoader::Options o = options(1);
  const art::SpriteId coin = named("spr_coin");
  const std::size_t frameBytes = catalog().render(coin, 0, 1).rgba.size();
  o.budgetBytes = frameBytes * 3;
  SpriteLoader loader(o);
  const int frames = catalog().info(coin).frames;
  ASSERT_GE(frames, 6);
  std::vector<SpriteFrameKey> keys;
  for (int f = 0; f < frames; ++f) keys.push_back({coin, f});
  const auto made = loader.waitFor(keys);
  for (const SpritePixels& p : made) ASSERT_TRUE(p.image && p.full);
  int kept = 0;
  for (int f = 0; f < frames; ++f) kept += loader.ready(coin, f) ? 1 : 0;
  EXPECT_LE(kept, 3);
  EXPECT_GE(kept, 1);
}

TEST(SpriteLoader, DrawingAFrameKeepsItWhenTheBudgetRunsOut) {
  const art::SpriteId coin = named("spr_coin");
  const std::size_t frameBytes = catalog().render(coin, 0, 1).rgba.size();
  for (bool drawn : {false, true}) {
    SCOPED_TRACE(drawn);
    SpriteLoader::Options o = options(1);
    o.budgetBytes = frameBytes * 7 / 2;  // three frames fit; a fourth sends two away
    SpriteLoader loader(o);
    for (int f = 0; f < 3; ++f) loader.waitFor(std::vector<SpriteFrameKey>{{coin, f}});
    if (drawn) {
      EXPECT_TRUE(loader.get(coin, 0).full);
    }
    loader.waitFor(std::vector<SpriteFrameKey>{{coin, 3}});
    EXPECT_EQ(loader.ready(coin, 0), drawn);
    EXPECT_FALSE(loader.ready(coin, 1));
    EXPECT_EQ(loader.ready(coin, 2), !drawn);
    EXPECT_TRUE(loader.ready(coin, 3));
  }
}

TEST(SpriteLoader, ManyThreadsAskingAtOnceGetTheSamePixels) {
  SpriteLoader loader(options(0.6, 0.3));
  const art::SpriteId coin = named("spr_coin");
  const art::SpriteId button = named("spr_jumpBtn");
  const int frames = catalog().info(coin).frames;
  std::vector<std::vector<std::uint8_t>> expected;
  for (int f = 0; f < frames; ++f)
    expected.push_back(inverted(catalog().render(coin, f, 0.6)).rgba);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        for (int f = 0; f < frames; ++f) loader.get(coin, f + t);
        const art::SpriteId mine[] = {button};
        if (t == 1) loader.request(mine);
        if (t == 2) loader.release(mine);
        std::vector<SpriteFrameKey> keys;
        for (int f = 0; f < frames; ++f) keys.push_back({coin, (f * 7 + t) % frames});
        const auto made = loader.waitFor(keys);
        for (std::size_t i = 0; i < made.size(); ++i) {
          if (!made[i].image || made[i].image->rgba != expected[keys[i].frame]) ++wrong;
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  loader.waitUntilIdle();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_TRUE(loader.idle());
}

// Fonts are baked off the frame at their own scale: the same atlas a renderer would bake in
// place, through the same prepare step, and a new scale bakes them again.
TEST(SpriteLoader, FontsAreBakedAtTheFontScaleThroughPrepare) {
  if (!art::FontAtlas::bake(art::Font::title, 1)) GTEST_SKIP() << "DejaVu fonts missing";
  SpriteLoader loader(options(1));
  EXPECT_FALSE(loader.waitForFont(art::Font::title)) << "no font scale, no fonts";
  for (const double ppu : {1.5, 2.25}) {
    SCOPED_TRACE(ppu);
    loader.setFontScale(ppu);
    loader.waitUntilIdle();  // every font, without anyone asking for one
    for (const art::Font f : {art::Font::title, art::Font::body}) {
      const std::shared_ptr<const FontPixels> made = loader.font(f);
      ASSERT_TRUE(made);
      const std::optional<art::FontAtlas> expected = art::FontAtlas::bake(f, ppu);
      EXPECT_EQ(made->atlas.pixelsPerUnit(), expected->pixelsPerUnit());
      EXPECT_EQ(made->image->rgba, inverted(expected->image()).rgba);
      EXPECT_EQ(made->atlas.measure("Sparta"), expected->measure("Sparta"));
    }
  }
  loader.setFontScale(3);
  EXPECT_FALSE(loader.font(art::Font::title) &&
               loader.font(art::Font::title)->atlas.pixelsPerUnit() != 3)
      << "an atlas of the old scale is never handed out";
  const std::shared_ptr<const FontPixels> waited = loader.waitForFont(art::Font::title);
  ASSERT_TRUE(waited);
  EXPECT_EQ(waited->atlas.pixelsPerUnit(), 3);
}

// A cropped frame is the box of its visible pixels: put back at its left and top it gives
// the whole frame, and nothing visible lies outside it.
TEST(SpriteLoader, CroppedFramesKeepEveryVisiblePixelInPlace) {
  SpriteLoader::Options o = options(1.3);
  o.prepare = {};
  o.crop = true;
  SpriteLoader loader(o);
  const art::SpriteId attack = named("spr_normAttTop");
  const std::vector<SpriteFrameKey> keys{{attack, 0}, {attack, 7}, {named("spr_coin"), 2}};
  const std::vector<SpritePixels> made = loader.waitFor(keys);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    SCOPED_TRACE(k);
    const art::Image whole = catalog().render(keys[k].sprite, keys[k].frame, 1.3);
    const art::Image& part = *made[k].image;
    ASSERT_GE(made[k].left, 0);
    ASSERT_GE(made[k].top, 0);
    ASSERT_LE(made[k].left + part.width, whole.width);
    ASSERT_LE(made[k].top + part.height, whole.height);
    std::size_t visible = 0, inside = 0;
    for (int y = 0; y < whole.height; ++y) {
      for (int x = 0; x < whole.width; ++x) {
        const std::uint8_t* w = whole.at(x, y);
        const int px = x - made[k].left, py = y - made[k].top;
        const bool in = px >= 0 && py >= 0 && px < part.width && py < part.height;
        visible += w[3] != 0;
        if (!in) continue;
        inside += w[3] != 0;
        ASSERT_TRUE(std::equal(w, w + 4, part.at(px, py))) << x << "," << y;
      }
    }
    EXPECT_EQ(inside, visible);
  }
  EXPECT_LT(made[0].image->rgba.size(), catalog().render(attack, 0, 1.3).rgba.size() / 2)
      << "an attack pose is mostly clear reach";
}

// A frame handed over to its drawer costs the loader nothing and is not made again unless
// it is asked for again; listed frames are made ahead only within the budget.
TEST(SpriteLoader, HandedOverFramesAreDroppedAndMadeAgainOnlyWhenAsked) {
  const art::SpriteId coin = named("spr_coin");
  const std::size_t frameBytes = catalog().render(coin, 0, 1).rgba.size();
  SpriteLoader::Options o = options(1);
  o.budgetBytes = frameBytes * 4;  // three made ahead fill three quarters
  SpriteLoader loader(o);
  const art::SpriteId list[] = {coin};
  loader.request(list);
  loader.waitUntilIdle();
  const int frames = catalog().info(coin).frames;
  ASSERT_GE(frames, 6);
  int made = 0;
  for (int f = 0; f < frames; ++f) made += loader.ready(coin, f) ? 1 : 0;
  // Made ahead until the room ran out (the loader's thread and this one may each have
  // taken one as it did), then paused.
  EXPECT_GE(made, 3);
  EXPECT_LE(made, 4);
  ASSERT_TRUE(loader.get(coin, 0).full);
  loader.handOver(coin, 0);
  EXPECT_FALSE(loader.ready(coin, 0));
  loader.waitUntilIdle();  // the room it left goes to the next listed frame
  EXPECT_TRUE(loader.ready(coin, 3));
  EXPECT_FALSE(loader.ready(coin, 0)) << "not made again unasked";
  EXPECT_FALSE(loader.get(coin, 0).full);  // its holder let it go and asks again
  loader.waitUntilIdle();
  EXPECT_TRUE(loader.ready(coin, 0));
  // A listed frame still waiting for room is made once it is drawn.
  int waiting = -1;
  for (int f = frames - 1; f > 0 && waiting < 0; --f) {
    if (!loader.ready(coin, f)) waiting = f;
  }
  ASSERT_GT(waiting, 0);
  EXPECT_FALSE(loader.get(coin, waiting).full);
  loader.waitUntilIdle();
  EXPECT_TRUE(loader.ready(coin, waiting));
}

}  // namespace
}  // namespace hop::platform
