/*
 * Draws small known pictures through SdlRenderer into a surface in memory and reads pixels back to
 * check placement, colour, blending, snapshots and texture memory. The fixture builds a surface,
 * an SDL software renderer on it and the renderer under test; a test calls begin, draws, calls
 * end, then reads the surface. Sprite shape is checked by comparing boxes: one draw on a kBack
 * background gives a box of changed pixels, which is held against the box of the same sprite drawn
 * plainly.
 */
#include "frontends/desktop/sdl_renderer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace hop::platform {
namespace {

// drawn() compares with this colour exactly, so a sprite pixel that came out equal to it would be
// left out of the box.
constexpr Color kBack{255, 0, 255};  // a colour no sprite uses much

struct Bounds {
  // Starts inside out, so the first differing pixel sets all four sides through min and max. With
  // no such pixel right stays -1, which is what empty() tests.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
  bool empty() const { return right < 0; }
};

// SDL's software renderer drawing into a plain surface: no window or video driver needed.
class SdlRendererTest : public ::testing::Test {
 protected:
  // The same size as the 600 x 300 virtual screen the tests pass to begin, so virtual coordinates
  // and surface pixels coincide unless a test opens another size.
  void SetUp() override { open(600, 300); }
  void TearDown() override { close(); }

  // A test may call this again for another size, as it closes the previous set first. Each object
  // is built on the one before it: surface, SDL renderer, SdlRenderer.
  void open(int w, int h) {
    close();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    // Exact pictures: a frame not made yet is waited for, as a screenshot would.
    renderer_->setArtPolicy(ArtPolicy::waitForFull);
  }
  void close() {
    // Torn down in the reverse order of open: the SdlRenderer was given sdl_, and sdl_ draws into
    // surface_, so each user goes before what it uses.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared so that close can run again, as it does before the first open and once more in
    // TearDown.
    sdl_ = nullptr;
    surface_ = nullptr;
  }

  Color pixel(int x, int y) const {
    // Rows are stepped by pitch, the row length in bytes, which may be more than width times 4.
    // There is no bounds check, so x and y must lie on the surface.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 v;
    std::memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Color c;
    SDL_GetRGB(v, surface_->format, &c.r, &c.g, &c.b);
    return c;
  }

  // The box of pixels that differ from the background.
  Bounds drawn() const {
    Bounds b;
    for (int y = 0; y < surface_->h; ++y) {
      for (int x = 0; x < surface_->w; ++x) {
        if (pixel(x, y) == kBack) continue;
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
    }
    return b;
  }

  // begin repaints the background, so the box belongs to this draw alone and successive calls can
  // be compared.
  Bounds drawOne(const SpriteDraw& d) {
    renderer_->begin(600, 300, kBack);
    renderer_->sprite(d);
    renderer_->end();
    return drawn();
  }

  // A sprite whose origin sits well left of its centre, so flips and turns show.
  static art::SpriteId lopsidedSprite() {
    // Takes the first sprite that fits: one 40 wide needs its origin left of 10, so over 30 pixels
    // lie to the right. Gives kNoSprite if none does.
    const auto& c = art::SpriteCatalog::instance();
    for (art::SpriteId id = 0; id < c.count(); ++id) {
      const auto& i = c.info(id);
      if (i.width >= 24 && i.height >= 12 && i.originX < i.width / 4) return id;
    }
    return art::kNoSprite;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(SdlRendererTest, VirtualScreenIsLetterboxedIntoTheOutput) {
  open(800, 600);  // a 600 x 300 screen fills 800 x 400, centred
  renderer_->begin(600, 300, {10, 200, 30});
  // Reaches past all four sides of the virtual screen, so without clipping it would paint over the
  // black bars checked below.
  renderer_->rect(-50, -50, 700, 400, {255, 255, 255}, 1);  // clipped to the screen
  renderer_->rect(0, 0, 300, 150, {0, 0, 255}, 1);
  renderer_->end();
  EXPECT_EQ(pixel(400, 50), (Color{0, 0, 0})) << "bar above";
  EXPECT_EQ(pixel(400, 550), (Color{0, 0, 0})) << "bar below";
  // The scale is 4/3 with a bar of 100 above, so virtual (300, 150) lands on output (400, 300).
  // This pixel is just inside the blue corner and the next one just outside it.
  EXPECT_EQ(pixel(399, 299), (Color{0, 0, 255}));
  EXPECT_EQ(pixel(401, 301), (Color{255, 255, 255}));
  EXPECT_EQ(pixel(1, 101), (Color{0, 0, 255}));
}

TEST_F(SdlRendererTest, SpritePixelsKeepTheirColoursAndLandAtTheOrigin) {
  const art::SpriteId id = lopsidedSprite();
  ASSERT_NE(id, art::kNoSprite);
  const auto& info = art::SpriteCatalog::instance().info(id);
  const art::Image img = art::SpriteCatalog::instance().render(id, 0, 1.0);
  // A solid interior pixel whose red and blue differ pins both the place and the byte order.
  int px = -1, py = -1;
  for (int y = 2; y + 2 < img.height && px < 0; ++y) {
    for (int x = 2; x + 2 < img.width; ++x) {
      const std::uint8_t* p = img.at(x, y);
      // Swapped red and blue would show: even at alpha 128 a difference of 60 moves the result by
      // about 30, ten times the tolerance of 3.
      if (p[3] >= 128 && std::abs(p[0] - p[2]) > 60) {
        px = x, py = y;
        break;
      }
    }
  }
  ASSERT_GE(px, 0) << info.name << " has no solid coloured pixel";
  const std::uint8_t* src = img.at(px, py);
  // Straight alpha over the background, with the draw's colour and alpha applied.
  auto over = [&](Color blend, double alpha) {
    const double a = src[3] / 255.0 * alpha;
    // For example, s = 200 with m = 255, a = 0.5 and a background of 255 gives 100 + 127.5 =
    // 227.5.
    auto one = [&](int s, int m, int back) { return s * m / 255.0 * a + back * (1 - a); };
    return std::array<double, 3>{one(src[0], blend.r, kBack.r), one(src[1], blend.g, kBack.g),
                                 one(src[2], blend.b, kBack.b)};
  };
  SpriteDraw d;
  d.sprite = id;
  d.x = 200, d.y = 150;
  // The origin lands on (200, 150), so with originX 5 the image column 12 is found at x = 207.
  const int sx = 200 - static_cast<int>(info.originX) + px;
  const int sy = 150 - static_cast<int>(info.originY) + py;
  struct Case {
    const char* what;
    Color blend;
    double alpha;
  };
  for (const Case c :
       {Case{"as painted", {255, 255, 255}, 1}, Case{"blended black", {0, 0, 0}, 1},
        Case{"blended red", {255, 0, 0}, 1}, Case{"half alpha", {255, 255, 255}, 0.5},
        Case{"alpha above 1 is opaque", {255, 255, 255}, 3}}) {
    SCOPED_TRACE(c.what);
    d.blend = c.blend;
    d.alpha = c.alpha;
    drawOne(d);
    // Capped at 1 because an alpha of 3 would give the background a negative weight in the formula
    // above.
    const auto want = over(c.blend, std::min(c.alpha, 1.0));
    const Color got = pixel(sx, sy);
    EXPECT_NEAR(got.r, want[0], 3);
    EXPECT_NEAR(got.g, want[1], 3);
    EXPECT_NEAR(got.b, want[2], 3);
  }
}

TEST_F(SdlRendererTest, FlipMirrorsAboutTheOriginAndRotationTurnsCounterClockwise) {
  const art::SpriteId id = lopsidedSprite();
  ASSERT_NE(id, art::kNoSprite);
  const auto& info = art::SpriteCatalog::instance().info(id);
  SpriteDraw d;
  d.sprite = id;
  // Leaves 250 pixels above the origin, since the quarter turn sends the sprite's long right side
  // upward.
  d.x = 300, d.y = 250;
  const Bounds plain = drawOne(d);
  ASSERT_FALSE(plain.empty());
  EXPECT_GE(plain.left, 300 - info.originX - 1);
  EXPECT_LE(plain.right, 300 - info.originX + info.width + 1);
  EXPECT_GT(plain.right - 300, 300 - plain.left) << "most of it lies right of the origin";

  d.flip = true;
  const Bounds flipped = drawOne(d);
  // Mirroring about x = 300 maps x to 600 - x and swaps the sides: a box from 295 to 335 becomes
  // 265 to 305.
  EXPECT_NEAR(flipped.left, 600 - plain.right, 2);
  EXPECT_NEAR(flipped.right, 600 - plain.left, 2);
  EXPECT_NEAR(flipped.top, plain.top, 1);

  d.flip = false;
  d.xscale = -1;
  const Bounds negative = drawOne(d);
  EXPECT_NEAR(negative.left, flipped.left, 1) << "a negative x scale mirrors too";

  // Turned a quarter counter-clockwise, what lay right of the origin now lies above it.
  d.xscale = 1;
  d.rotation = 90;
  const Bounds turned = drawOne(d);
  // A point 35 right of the origin ends 35 above it, so a right edge at 335 gives a top of 215. In
  // the same way, what lay above the origin ends up left of it.
  EXPECT_NEAR(turned.top, 250 - (plain.right - 300), 3);
  EXPECT_NEAR(turned.bottom, 250 + (300 - plain.left), 3);
  EXPECT_NEAR(turned.left, 300 + (plain.top - 250), 3);
}

TEST_F(SdlRendererTest, ScaleStretchesAboutTheOrigin) {
  const art::SpriteId id = lopsidedSprite();
  SpriteDraw d;
  d.sprite = id;
  d.x = 100, d.y = 200;
  const Bounds plain = drawOne(d);
  d.xscale = 2;
  const Bounds wide = drawOne(d);
  // Distances from the origin double, not the coordinates: a right edge at 130 moves to 160.
  EXPECT_NEAR(wide.right - 100, 2 * (plain.right - 100), 3);
  EXPECT_NEAR(wide.top, plain.top, 1);
}

TEST_F(SdlRendererTest, MissingAndNonsenseDrawsDoNotCrash) {
  renderer_->begin(600, 300, kBack);
  SpriteDraw d;
  d.sprite = art::kNoSprite;
  renderer_->sprite(d);
  // The same d goes through the next draws, so the unknown sprite and the negative frame stay in
  // place while the position and the scale go bad in turn.
  d.sprite = 1 << 20;  // unknown: the catalog's stand-in
  d.frame = -7;
  renderer_->sprite(d);
  d.x = std::nan("");
  renderer_->sprite(d);
  d.x = 10, d.xscale = 0;
  renderer_->sprite(d);
  renderer_->rect(NAN, 0, 1, 1, {}, 1);
  renderer_->roundRect(0, 0, 10, 10, -5, {}, 1);
  renderer_->roundRect(0, 0, 10, 10, NAN, {}, 1);
  renderer_->bar(0, 0, 10, 10, NAN, {}, {}, {});
  renderer_->drawSnapshot(12345, 0, 0, 600, 300, 1);
  renderer_->freeSnapshot(12345);
  TextDraw t;
  t.text = "\xff\xfe broken utf-8";
  t.font = static_cast<art::Font>(99);
  renderer_->text(t);
  renderer_->end();
  // The pixels are read after this second end, which has no begin of its own, so it must not wipe
  // the picture.
  renderer_->end();  // twice
  const Bounds b = drawn();
  EXPECT_FALSE(b.empty()) << "the unknown sprite shows the stand-in";
}

TEST_F(SdlRendererTest, RoundRectLeavesItsCornersOut) {
  renderer_->begin(600, 300, kBack);
  renderer_->roundRect(100, 50, 500, 250, 40, {255, 255, 255}, 1);
  renderer_->end();
  EXPECT_EQ(pixel(300, 150), (Color{255, 255, 255}));
  EXPECT_EQ(pixel(102, 150), (Color{255, 255, 255})) << "straight edges reach the box";
  EXPECT_EQ(pixel(300, 52), (Color{255, 255, 255}));
  // The corner's circle has its centre at (140, 90) and radius 40. This pixel is about 52 away and
  // stays background, while (112, 62) below is about 39.6 away and is filled.
  EXPECT_EQ(pixel(103, 53), kBack) << "the corner is rounded off";
  EXPECT_EQ(pixel(497, 247), kBack);
  EXPECT_EQ(pixel(112, 62), (Color{255, 255, 255}));
}

TEST_F(SdlRendererTest, BarFillsFromTheLeftInABlendedColour) {
  renderer_->begin(600, 300, kBack);
  // A value of 0.5 puts the edge at x = 200 and mixes the last two colours halfway, giving {100,
  // 100, 0}; right of the edge the first colour shows.
  renderer_->bar(100, 100, 300, 120, 0.5, {0, 0, 0}, {200, 0, 0}, {0, 200, 0});
  renderer_->end();
  EXPECT_EQ(pixel(150, 110), (Color{100, 100, 0}));
  EXPECT_EQ(pixel(250, 110), (Color{0, 0, 0}));
}

TEST_F(SdlRendererTest, SnapshotKeepsTheLastFinishedPicture) {
  EXPECT_EQ(renderer_->snapshot(), 0) << "nothing finished yet";
  renderer_->begin(600, 300, {200, 0, 0});
  renderer_->end();
  renderer_->begin(600, 300, {0, 0, 200});
  // The blue picture is begun but not ended, so the snapshot must hold the red one finished before
  // it.
  const SnapshotId snap = renderer_->snapshot();  // taken mid-picture
  ASSERT_NE(snap, 0);
  renderer_->rect(0, 0, 600, 300, {0, 200, 0}, 1);
  // Squeezes the whole red picture into the left half, leaving the green rectangle visible on the
  // right.
  renderer_->drawSnapshot(snap, 0, 0, 300, 300, 1);
  renderer_->end();
  EXPECT_EQ(pixel(150, 150), (Color{200, 0, 0})) << "the earlier picture, not this one";
  EXPECT_EQ(pixel(450, 150), (Color{0, 200, 0}));

  renderer_->begin(600, 300, {0, 0, 200});
  renderer_->drawSnapshot(snap, 0, 0, 600, 300, 0.5);
  renderer_->end();
  // Half of the snapshot's red 200 over half of the background's blue 200 gives 100 of each.
  EXPECT_NEAR(pixel(300, 150).r, 100, 2);
  EXPECT_NEAR(pixel(300, 150).b, 100, 2);

  renderer_->freeSnapshot(snap);
  renderer_->begin(600, 300, {0, 0, 200});
  renderer_->drawSnapshot(snap, 0, 0, 600, 300, 1);
  renderer_->end();
  EXPECT_EQ(pixel(300, 150), (Color{0, 0, 200})) << "a freed snapshot draws nothing";
}

// A live picture never waits: a frame first drawn before it is made shows its sprite's
// low-resolution stand-in (or nothing before the stand-ins exist), then the made frame.
TEST_F(SdlRendererTest, LiveFramesDrawTheStandInUntilTheFrameIsMade) {
  renderer_->setArtPolicy(ArtPolicy::neverWait);
  const art::SpriteId id = lopsidedSprite();
  SpriteDraw d;
  d.sprite = id;
  d.x = 300, d.y = 250;
  drawOne(d);  // the first sight queues it
  Bounds b;
  // Bytes above zero mean a made frame is held. The passes are bounded, so a loader that makes
  // nothing fails the assertion below instead of hanging the test.
  for (int i = 0; i < 2000 && renderer_->spriteBytes() == 0; ++i) {
    b = drawOne(d);
    SDL_Delay(1);
  }
  ASSERT_GT(renderer_->spriteBytes(), 0u) << "the loader never made the frame";
  renderer_->setArtPolicy(ArtPolicy::waitForFull);
  const Bounds exact = drawOne(d);
  EXPECT_NEAR(b.left, exact.left, 1);
  EXPECT_NEAR(b.right, exact.right, 1);
}

// A scene's list replaces the last one: textures only the old scene showed are freed, the
// ones both show stay.
TEST_F(SdlRendererTest, SceneTexturesGoWhenTheNextSceneDoesNotListThem) {
  const auto& c = art::SpriteCatalog::instance();
  const art::SpriteId coin = c.find("spr_coin"), heart = c.find("spr_heart");
  ASSERT_NE(coin, art::kNoSprite);
  ASSERT_NE(heart, art::kNoSprite);
  const std::vector<art::SpriteId> both{coin, heart}, onlyHeart{heart};
  renderer_->prepareSprites(both);
  renderer_->begin(600, 300, kBack);
  SpriteDraw d;
  d.sprite = coin;
  renderer_->sprite(d);
  // Read between the two draws, so that the heart's share can be had by subtraction: with 4000
  // here and 10000 after the heart, 6000 must remain once the coin is dropped.
  const std::size_t coinOnly = renderer_->spriteBytes();
  d.sprite = heart;
  renderer_->sprite(d);
  renderer_->end();
  const std::size_t withHeart = renderer_->spriteBytes();
  ASSERT_GT(coinOnly, 0u);
  ASSERT_GT(withHeart, coinOnly);
  renderer_->prepareSprites(onlyHeart);
  EXPECT_EQ(renderer_->spriteBytes(), withHeart - coinOnly) << "the coin's texture went";
  // An empty list is a scene without sprites, so the heart's texture goes too.
  renderer_->prepareSprites({});
  EXPECT_EQ(renderer_->spriteBytes(), 0u);
}

}  // namespace
}  // namespace hop::platform
