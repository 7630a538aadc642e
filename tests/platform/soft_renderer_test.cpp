// Where the software renderer puts things: the virtual screen's mapping onto the output,
// rectangles at non-integer scales, sprites placed, mirrored and turned about their origin.
#include "platform/headless/soft_renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/pictures.hpp"
#include "test_names.hpp"

namespace hop::platform {
namespace {

using testing::near;
using testing::opaque;
using testing::pixelAt;

// Checks geometry pixel by pixel: which pixels a box covers, where the view sits on outputs of
// other shapes, and where sprite texels land after flipping, turning and scaling. The sprite tests
// share a fixture that finds a lopsided sprite and draws it at a fixed origin, so a plain drawing
// can serve as the reference for a transformed one. The last tests pass NaN, infinite and huge
// values and require that bad draws leave no trace and that large ones stay off the bars.
constexpr Color kClear{40, 80, 120};
constexpr Color kRed{255, 0, 0};
constexpr Color kBlack{0, 0, 0};

// The corners are in units and may come in either order; the pixel bounds are what the box must
// cover after scaling.
struct RectCase {
  const char* name;
  double x1, y1, x2, y2;
  int firstX, lastX, firstY, lastY;  // covered pixels, inclusive
};

// 1000 pixels for 600 units: 5/3 pixels per unit. A pixel is covered when its centre is.
class RectAtFractionalScale : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectAtFractionalScale, CoversThePixelsWhoseCentresItContains) {
  const RectCase& c = GetParam();
  SoftRenderer r(1000, 1000);
  r.begin(600, 600, kClear);
  r.rect(c.x1, c.y1, c.x2, c.y2, kRed, 1);
  r.end();
  const art::Image& img = r.image();
  // Goes one pixel beyond the box on each side, so a box that is too large fails as well as one
  // that is too small.
  for (int x = c.firstX - 1; x <= c.lastX + 1; ++x) {
    for (int y = c.firstY - 1; y <= c.lastY + 1; ++y) {
      const bool inside = x >= c.firstX && x <= c.lastX && y >= c.firstY && y <= c.lastY;
      EXPECT_EQ(pixelAt(img, x, y), opaque(inside ? kRed : kClear)) << x << "," << y;
    }
  }
}

// For "plain", 10 to 20 units is 16.67 to 33.33 pixels. Centre 16.5 is outside and 17.5 inside,
// 32.5 inside and 33.5 outside, giving 17 to 32. "thinSliver" spans only 50.17 to 50.83 but
// contains centre 50.5, so it still paints one column.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectAtFractionalScale,
    ::testing::Values(RectCase{"plain", 10, 10, 20, 20, 17, 32, 17, 32},
                      RectCase{"swappedCorners", 20, 20, 10, 10, 17, 32, 17, 32},
                      RectCase{"thinSliver", 30.1, 40, 30.5, 41, 50, 50, 67, 67},
                      RectCase{"offsetBox", 100.2, 50.5, 130.9, 52, 167, 217, 84, 86}),
    test::nameFrom(&RectCase::name));

TEST(SoftRendererView, LetterboxesAWideScreenOnATallOutput) {
  SoftRenderer r(800, 800);  // 600 x 337.5 units at 4/3 px per unit: 450 rows, 175 above
  r.begin(600, 337.5, kClear);
  r.rect(-1e6, -1e6, 1e6, 1e6, kRed, 1);  // paints the virtual screen, never the bars
  r.end();
  EXPECT_DOUBLE_EQ(r.pixelsPerUnit(), 800.0 / 600);
  const art::Image& img = r.image();
  for (int x : {0, 400, 799}) {
    EXPECT_EQ(pixelAt(img, x, 174), opaque(kBlack));
    EXPECT_EQ(pixelAt(img, x, 175), opaque(kRed));
    EXPECT_EQ(pixelAt(img, x, 624), opaque(kRed));
    EXPECT_EQ(pixelAt(img, x, 625), opaque(kBlack));
  }
}

// The view runs from pixel 233.33 to 766.67, so by the centre rule columns 233 to 766 belong to
// it. The unit box ends at 233.33 + 0.89 = 234.22, short of centre 234.5, and so fills column 233
// alone.
TEST(SoftRendererView, PillarboxesOnAWideOutputAndMapsUnitsThroughTheOffset) {
  SoftRenderer r(1000, 300);  // 300 / 337.5 px per unit; 533.3 px wide, 233.3 px to the left
  r.begin(600, 337.5, kClear);
  r.rect(0, 0, 1, 1, kRed, 1);
  r.end();
  const art::Image& img = r.image();
  EXPECT_EQ(pixelAt(img, 232, 150), opaque(kBlack));
  EXPECT_EQ(pixelAt(img, 234, 150), opaque(kClear));
  EXPECT_EQ(pixelAt(img, 766, 150), opaque(kClear));
  EXPECT_EQ(pixelAt(img, 767, 150), opaque(kBlack));
  EXPECT_EQ(pixelAt(img, 233, 0), opaque(kRed));  // unit (0, 0) at pixel (233.3, 0)
  EXPECT_EQ(pixelAt(img, 234, 0), opaque(kClear));
}

// Output sizes below one become one pixel, and a NaN or zero view must still give a usable
// mapping. Clear and box are the same red, so the result does not depend on which of them reached
// the pixel.
TEST(SoftRendererView, OddSizesAndViewsFallBackInsteadOfFailing) {
  SoftRenderer tiny(0, -5);
  tiny.begin(std::numeric_limits<double>::quiet_NaN(), 0, kRed);
  tiny.rect(0, 0, 600, 600, kRed, 1);
  tiny.end();
  ASSERT_EQ(tiny.image().width, 1);
  ASSERT_EQ(tiny.image().height, 1);
  EXPECT_EQ(pixelAt(tiny.image(), 0, 0), opaque(kRed));
}

// 1200 x 675 pixels for 600 x 337.5 units: 2 px per unit, so art lands on whole pixels.
class SoftRendererSprites : public ::testing::Test {
 protected:
  static constexpr int kOriginX = 600, kOriginY = 340;  // pixels of unit (300, 170)

  // Replaces whatever position the caller set, so drawings differ only in their other fields. A
  // new renderer each time keeps one drawing from affecting the next.
  art::Image draw(SpriteDraw d) {
    SoftRenderer r(1200, 675);
    r.begin(600, 337.5, kBlack);
    d.x = kOriginX / 2.0;
    d.y = kOriginY / 2.0;
    r.sprite(d);
    r.end();
    return r.image();
  }

  void SetUp() override {
    // The scale of 2 matches draw()'s pixels per unit, so the stored texels compare directly with
    // the output. The tests read sprite_ unchecked because the skip keeps their bodies from
    // running when it is empty.
    sprite_ = testing::asymmetricSprite(2, 300);
    if (!sprite_) GTEST_SKIP() << "no lopsided sprite in the catalog to test with";
  }

  std::optional<testing::TestSprite> sprite_;
};

TEST_F(SoftRendererSprites, ArtLandsWithItsOriginOnThePosition) {
  SpriteDraw d;
  d.sprite = sprite_->id;
  const art::Image img = draw(d);
  const art::Image& art = sprite_->pixels;
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      const testing::Rgba t = pixelAt(art, x, y);
      // Over black, blending leaves just colour * alpha / 255. Integer division drops the
      // fraction, as in 200 * 128 / 255 = 100, which the tolerance of 1 absorbs.
      const testing::Rgba expected{t[0] * t[3] / 255, t[1] * t[3] / 255, t[2] * t[3] / 255, 255};
      const int px = kOriginX - sprite_->originX + x, py = kOriginY - sprite_->originY + y;
      ASSERT_TRUE(near(pixelAt(img, px, py), expected, 1)) << x << "," << y;
    }
  }
}

TEST_F(SoftRendererSprites, FlipMirrorsAboutTheOrigin) {
  SpriteDraw d;
  d.sprite = sprite_->id;
  const art::Image plain = draw(d);
  d.flip = true;
  const art::Image flipped = draw(d);
  // Guards the loop below, which a picture symmetric about the origin would pass even if flip did
  // nothing.
  EXPECT_NE(plain.rgba, flipped.rgba);
  for (int y = 0; y < plain.height; ++y) {
    for (int x = 0; x < plain.width; ++x) {
      // The origin is the edge between pixels 599 and 600, so those two swap, and column x pairs
      // with 1199 - x. That stays within the picture for every column.
      ASSERT_EQ(pixelAt(flipped, x, y), pixelAt(plain, 2 * kOriginX - 1 - x, y)) << x << "," << y;
    }
  }
  d.flip = false;
  d.xscale = -1;  // a negative scale mirrors the same way
  EXPECT_EQ(draw(d).rgba, flipped.rgba);
}

TEST_F(SoftRendererSprites, RotationTurnsCounterClockwiseAboutTheOrigin) {
  SpriteDraw d;
  d.sprite = sprite_->id;
  const art::Image plain = draw(d);
  d.rotation = 90;
  const art::Image quarter = draw(d);
  d.rotation = -270;  // the same turn
  const art::Image alsoQuarter = draw(d);
  d.rotation = 180;
  const art::Image half = draw(d);
  // A point right of the origin ends up above it after a quarter turn on a y-down screen.
  const int w = sprite_->pixels.width, h = sprite_->pixels.height;
  for (int dy = -sprite_->originY; dy < h - sprite_->originY; ++dy) {
    for (int dx = -sprite_->originX; dx < w - sprite_->originX; ++dx) {
      const testing::Rgba here = pixelAt(plain, kOriginX + dx, kOriginY + dy);
      // The -1 comes from turning pixel centres: offset dx has its centre at dx + 0.5, which
      // becomes -(dx + 0.5), the centre of pixel -1 - dx. The pixel at (610, 340) therefore moves
      // to (600, 329).
      ASSERT_TRUE(near(pixelAt(quarter, kOriginX + dy, kOriginY - 1 - dx), here, 2))
          << dx << "," << dy;
      ASSERT_TRUE(near(pixelAt(half, kOriginX - 1 - dx, kOriginY - 1 - dy), here, 2))
          << dx << "," << dy;
    }
  }
  EXPECT_EQ(quarter.rgba, alsoQuarter.rgba);
}

TEST_F(SoftRendererSprites, ScaleStretchesAboutTheOrigin) {
  SpriteDraw d;
  d.sprite = sprite_->id;
  const auto plain = testing::inkBounds(draw(d), kBlack);
  d.xscale = 2;
  d.yscale = 0.5;
  const auto stretched = testing::inkBounds(draw(d), kBlack);
  ASSERT_TRUE(plain && stretched);
  // Edges move away from (or toward) the origin by the scale, give or take the fading texel.
  EXPECT_NEAR(stretched->x0 - kOriginX, 2 * (plain->x0 - kOriginX), 2);
  // x1 is inclusive, which adds one to the error: an edge 20 pixels out has x1 at +19, and
  // doubling the edge to 40 gives +39, not 38. Hence the wider tolerance.
  EXPECT_NEAR(stretched->x1 - kOriginX, 2 * (plain->x1 - kOriginX), 3);
  EXPECT_NEAR(stretched->y0 - kOriginY, 0.5 * (plain->y0 - kOriginY), 2);
  EXPECT_NEAR(stretched->y1 - kOriginY, 0.5 * (plain->y1 - kOriginY), 2);
}

TEST(SoftRendererRobustness, AnUnknownSpriteDrawsTheMissingStandIn) {
  const auto drawId = [](art::SpriteId id) {
    SoftRenderer r(1200, 675);
    r.begin(600, 337.5, kClear);
    SpriteDraw d;
    d.sprite = id;
    d.x = 100;
    d.y = 100;
    r.sprite(d);
    r.end();
    return r.image();
  };
  const art::Image missing = drawId(0);  // the catalog's first row is its "missing" sprite
  EXPECT_NE(pixelAt(missing, 200, 200), opaque(kClear));
  EXPECT_EQ(drawId(99999).rgba, missing.rgba);
  EXPECT_EQ(drawId(art::kNoSprite).rgba, missing.rgba);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Apart from the snapshot id that was never handed out, each draw carries unusable numbers and
// must be dropped without spoiling the picture. The output has the view's own proportions, so
// there are no bars and every pixel must keep the clear colour.
TEST(SoftRendererRobustness, NonsenseGeometryIsSkipped) {
  SoftRenderer r(320, 180);
  r.begin(600, 337.5, kClear);
  r.rect(kNaN, 0, 10, 10, kBlack, 1);
  r.rect(0, 0, 10, 10, kBlack, kNaN);
  r.roundRect(-kInf, 0, kInf, 10, 5, kBlack, 1);
  r.bar(kNaN, 0, 1, 1, 0.5, kBlack, kBlack, kBlack);
  r.drawSnapshot(12345, 0, 0, 600, 337.5, 1);
  SpriteDraw d;
  for (const auto& change : std::initializer_list<void (*)(SpriteDraw&)>{
           [](SpriteDraw& s) { s.x = 1e300; }, [](SpriteDraw& s) { s.x = kNaN; },
           [](SpriteDraw& s) { s.xscale = 0; }, [](SpriteDraw& s) { s.yscale = kNaN; },
           [](SpriteDraw& s) { s.rotation = kInf; }, [](SpriteDraw& s) { s.alpha = kNaN; }}) {
    // Starts again from defaults, so each draw has just one bad field and cannot be skipped
    // because of an earlier one.
    d = SpriteDraw{};
    d.y = 100;
    change(d);
    r.sprite(d);
  }
  r.end();
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(pixelAt(r.image(), x, y), opaque(kClear));
  }
}

// 320 / 600 * 337.5 is 180 rows, leaving 70 above and 70 below. Only the bar rows touching the
// view are checked, since overspill would show there first; what appears inside is left open.
TEST(SoftRendererRobustness, GiantGeometryIsClippedToTheVirtualScreen) {
  SoftRenderer r(320, 320);  // letterboxed: rows 70 to 249 show the virtual screen
  r.begin(600, 337.5, kClear);
  r.rect(-1e300, -1e300, 1e300, 1e300, kRed, 1);
  r.rect(kInf, kInf, -kInf, -kInf, kRed, 1);
  r.roundRect(-1e9, -1e9, 1e9, 1e9, 1e12, kRed, 0.5);
  r.bar(-1e9, -1e9, 1e9, 1e9, 0.5, kRed, kRed, kRed);
  SpriteDraw d;
  d.x = 300;
  d.y = 170;
  // Combines a huge scale with a huge angle, so the sprite's corners lie far outside the output
  // whichever way it is turned.
  d.xscale = d.yscale = 1e12;
  d.rotation = 1e200;
  r.sprite(d);
  r.end();
  for (int x = 0; x < 320; x += 7) {
    EXPECT_EQ(pixelAt(r.image(), x, 69), opaque(kBlack));
    EXPECT_EQ(pixelAt(r.image(), x, 250), opaque(kBlack));
  }
}

}  // namespace
}  // namespace hop::platform
