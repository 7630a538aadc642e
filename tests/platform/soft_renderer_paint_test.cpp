// What the software renderer paints: opacity and colour blending, the bar meter, rounded
// boxes, text alignment and snapshots.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/headless/soft_renderer.hpp"
#include "platform/pictures.hpp"
#include "test_names.hpp"

namespace hop::platform {
namespace {

using testing::near;
using testing::opaque;
using testing::pixelAt;
using testing::Rgba;

// Paints small scenes at two pixels per unit and compares chosen pixels with values worked out by
// hand or by formula. Most tests go through paint(), which opens a picture, runs the caller's
// drawing and returns the finished image; the snapshot tests drive a renderer themselves because
// they need several pictures from the same one. Parameterised suites cover opacity, tinting and
// the bar meter, including out-of-range and NaN input. Text tests measure the box of inked pixels
// instead of exact glyph shapes.
constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr Color kClear{40, 80, 120};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 1200 x 675 pixels: 2 per unit.
art::Image paint(const std::function<void(SoftRenderer&)>& draw, Color clear = kClear) {
  // 1200 / 600 and 675 / 337.5 both give 2, so the view fills the output without bars and unit u
  // starts at pixel 2u. The pixel numbers in the tests rely on this.
  SoftRenderer r(1200, 675);
  r.begin(600, 337.5, clear);
  draw(r);
  r.end();
  return r.image();
}

struct AlphaCase {
  const char* name;
  double alpha;
  Color color;
  Rgba expected;  // over kClear
};

class RectOpacity : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(RectOpacity, CompositesOverWhatIsBelow) {
  const AlphaCase& c = GetParam();
  // Units 10 to 20 cover pixels 20 to 39, so the sample at (30, 30) lies well inside the box.
  const art::Image img = paint([&](SoftRenderer& r) { r.rect(10, 10, 20, 20, c.color, c.alpha); });
  EXPECT_TRUE(near(pixelAt(img, 30, 30), c.expected, 1)) << c.name;
}

// Expected values are colour * alpha + background * (1 - alpha). For "half", red is 255 * 0.5 + 40
// * 0.5 = 147.5, written as 148; the tolerance of 1 allows either rounding. Alpha above one counts
// as one, while zero, negative and NaN leave the background untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectOpacity,
    ::testing::Values(AlphaCase{"opaque", 1, kWhite, {255, 255, 255, 255}},
                      AlphaCase{"half", 0.5, kWhite, {148, 168, 188, 255}},
                      AlphaCase{"quarterBlack", 0.25, kBlack, {30, 60, 90, 255}},
                      AlphaCase{"aboveOneIsOpaque", 7, kWhite, {255, 255, 255, 255}},
                      AlphaCase{"zero", 0, kWhite, {40, 80, 120, 255}},
                      AlphaCase{"negative", -1, kWhite, {40, 80, 120, 255}},
                      AlphaCase{"nan", kNaN, kWhite, {40, 80, 120, 255}}),
    test::nameFrom(&AlphaCase::name));

TEST(SoftRendererPaint, LayersStackInCallOrder) {
  const art::Image img = paint([](SoftRenderer& r) {
    r.rect(0, 0, 50, 50, Color{255, 0, 0}, 1);
    r.rect(0, 0, 50, 50, Color{0, 0, 255}, 0.5);
    // Starts at pixel 50, so the sample at x = 10 still shows half blue over red (127.5 each),
    // while x = 60 shows the green that was drawn last.
    r.rect(25, 0, 50, 50, Color{0, 255, 0}, 1);
  });
  EXPECT_TRUE(near(pixelAt(img, 10, 10), Rgba{128, 0, 128, 255}, 1));
  EXPECT_EQ(pixelAt(img, 60, 10), (Rgba{0, 255, 0, 255}));
}

struct SpriteTint {
  const char* name;
  Color blend;
  double alpha;
};

class SpriteBlending : public ::testing::TestWithParam<SpriteTint> {};

// Each output pixel is the art's texel, its colour multiplied by the blend, laid over the
// background at the texel's opacity times the draw's.
TEST_P(SpriteBlending, MultipliesColourAndOpacity) {
  const SpriteTint& c = GetParam();
  // Rendered at the same 2 pixels per unit as paint(), so texel (x, y) maps to exactly one output
  // pixel and no resampling enters the comparison.
  const art::Image art = art::SpriteCatalog::instance().render(0, 0, 2);
  const art::SpriteInfo& info = art::SpriteCatalog::instance().info(0);
  const art::Image img = paint([&](SoftRenderer& r) {
    SpriteDraw d;
    d.sprite = 0;
    // A sprite's position is where its origin goes, so adding the origin cancels it out. Unit 100
    // is pixel 200, the offset used in the comparison below.
    d.x = 100 + info.originX;  // the art's top left lands on unit (100, 100)
    d.y = 100 + info.originY;
    d.blend = c.blend;
    d.alpha = c.alpha;
    r.sprite(d);
  });
  // The "overOpaque" case asks for 3 and must look the same as 1.
  const double a = std::clamp(c.alpha, 0.0, 1.0);
  const int bg[3] = {kClear.r, kClear.g, kClear.b};
  const int tint[3] = {c.blend.r, c.blend.g, c.blend.b};
  for (int y = 0; y < art.height; y += 3) {
    for (int x = 0; x < art.width; x += 3) {
      const Rgba t = pixelAt(art, x, y);
      // Texel opacity and draw opacity multiply: a solid texel drawn at 0.4 covers 0.4. With texel
      // 200, tint 128 and background 80, the result is 100.4 * 0.4 + 80 * 0.6 = 88.2, so 88.
      const double cover = t[3] / 255.0 * a;
      Rgba expected{0, 0, 0, 255};
      for (int k = 0; k < 3; ++k) {
        expected[k] =
            static_cast<int>(std::lround(t[k] * tint[k] / 255.0 * cover + bg[k] * (1 - cover)));
      }
      ASSERT_TRUE(near(pixelAt(img, 200 + x, 200 + y), expected, 3)) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteBlending,
                         ::testing::Values(SpriteTint{"plain", kWhite, 1},
                                           SpriteTint{"tinted", Color{255, 128, 0}, 1},
                                           SpriteTint{"faded", kWhite, 0.4},
                                           SpriteTint{"tintedAndFaded", Color{0, 200, 255}, 0.7},
                                           SpriteTint{"overOpaque", kWhite, 3}),
                         test::nameFrom(&SpriteTint::name));

// The two flags say whether the sample points at a quarter and three quarters of the width show
// the fill. When both are false, fill is not compared, so those cases leave it at its default.
struct BarCase {
  const char* name;
  double fraction;
  bool quarterFilled, threeQuartersFilled;
  Color fill;  // blended from empty (100, 0, 0) to full (200, 0, 0)
};

class BarMeter : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarMeter, FillsFromTheLeftWithTheBlendedColourInsideABorder) {
  const BarCase& c = GetParam();
  constexpr Color kBack{0, 0, 255};
  // Box (100, 50)-(200, 60): pixels 200..399 across, 100..119 down.
  const art::Image img = paint([&](SoftRenderer& r) {
    r.bar(100, 50, 200, 60, c.fraction, kBack, Color{100, 0, 0}, Color{200, 0, 0});
  });
  // Pixel 250 is 50 of 200 across, a quarter, and 350 is three quarters. At fraction 0.5 the fill
  // ends near pixel 300, between the two samples. These are exact comparisons, so the blended
  // colour must be right to the last step: 100 + 0.5 * 100 = 150.
  EXPECT_EQ(pixelAt(img, 250, 110), opaque(c.quarterFilled ? c.fill : kBack));
  EXPECT_EQ(pixelAt(img, 350, 110), opaque(c.threeQuartersFilled ? c.fill : kBack));
  EXPECT_EQ(pixelAt(img, 300, 100), opaque(kBlack));  // border, top
  // Checked for the full bar as well, so the fill must stop short of the border's last column.
  EXPECT_EQ(pixelAt(img, 399, 110), opaque(kBlack));  // border, right
  EXPECT_EQ(pixelAt(img, 300, 98), opaque(kClear));   // nothing outside
}

INSTANTIATE_TEST_SUITE_P(Cases, BarMeter,
                         ::testing::Values(BarCase{"empty", 0, false, false, {}},
                                           BarCase{"half", 0.5, true, false, Color{150, 0, 0}},
                                           BarCase{"full", 1, true, true, Color{200, 0, 0}},
                                           BarCase{"overfullClamps", 1.7, true, true,
                                                   Color{200, 0, 0}},
                                           BarCase{"negativeClamps", -3, false, false, {}},
                                           BarCase{"nanIsEmpty", kNaN, false, false, {}}),
                         test::nameFrom(&BarCase::name));

TEST(SoftRendererPaint, RoundRectSoftensOnlyItsCorners) {
  constexpr Color kInk{255, 255, 0};
  // Box (100, 100)-(200, 150) with a 10-unit radius: pixels 200..399 by 200..299.
  const art::Image img =
      paint([&](SoftRenderer& r) { r.roundRect(100, 100, 200, 150, 10, kInk, 1); });
  // The radius is 20 pixels and the arc's centre is (220, 220). This pixel's centre is about 27.6
  // away from it, well outside the arc.
  EXPECT_EQ(pixelAt(img, 200, 200), opaque(kClear));  // the corner is cut away
  EXPECT_EQ(pixelAt(img, 300, 200), opaque(kInk));    // edges stay straight and solid
  EXPECT_EQ(pixelAt(img, 200, 250), opaque(kInk));
  EXPECT_EQ(pixelAt(img, 220, 220), opaque(kInk));
  int partial = 0;  // anti-aliased pixels along the corner's arc
  // The 20 x 20 square holding the top left arc. Pixels that are neither pure background nor pure
  // ink are the blended ones, and a hard-edged corner would have none.
  for (int y = 200; y < 220; ++y) {
    for (int x = 200; x < 220; ++x) {
      const Rgba p = pixelAt(img, x, y);
      if (p != opaque(kClear) && p != opaque(kInk)) ++partial;
    }
  }
  EXPECT_GT(partial, 10);
}

class SoftRendererText : public ::testing::Test {
 protected:
  void SetUp() override {
    // Bakes at paint()'s scale of 2. A skip raised in SetUp keeps the test body from running, so
    // the tests can assume the font is there.
    if (!art::FontAtlas::bake(art::Font::large, 2)) GTEST_SKIP() << "DejaVu fonts missing";
  }

  // Draws one white line on black and returns the box of its pixels, or nullopt when nothing was
  // drawn. Any difference from black counts, so faint edge pixels widen the box too.
  static std::optional<testing::Ink> ink(HAlign align, double x, const char* text) {
    const art::Image img = paint(
        [&](SoftRenderer& r) {
          TextDraw t;
          t.font = art::Font::large;
          t.text = text;
          t.x = x;
          t.y = 100;
          t.align = align;
          t.color = kWhite;
          r.text(t);
        },
        kBlack);
    return testing::inkBounds(img, kBlack);
  }
};

TEST_F(SoftRendererText, AlignmentPlacesTheMeasuredWidthAroundX) {
  // The width is in units, like x. Starting at 300 - w/2, centring on 300 and ending at 300 + w/2
  // all describe the same span, so the three boxes should agree to within a pixel.
  const double w = textWidth(art::Font::large, "Hoplite");
  ASSERT_GT(w, 0);
  const auto left = ink(HAlign::left, 300 - w / 2, "Hoplite");
  const auto centre = ink(HAlign::center, 300, "Hoplite");
  const auto right = ink(HAlign::right, 300 + w / 2, "Hoplite");
  ASSERT_TRUE(left && centre && right);
  for (const auto& other : {*centre, *right}) {
    EXPECT_NEAR(other.x0, left->x0, 1);
    EXPECT_NEAR(other.x1, left->x1, 1);
  }
  // "HOH" has equal side bearings, so centred ink sits on x (pixel 600).
  const auto hoh = ink(HAlign::center, 300, "HOH");
  ASSERT_TRUE(hoh);
  // x1 is inclusive, so the ink's right edge is x1 + 1: a box from 590 to 609 has its middle at
  // 600.
  EXPECT_NEAR((hoh->x0 + hoh->x1 + 1) / 2.0, 600, 1.5);
}

TEST_F(SoftRendererText, TopOfTheLineIsYAndInkTakesTheColour) {
  const double lineHeight = art::fontFace(art::Font::large).size;
  const art::Image img = paint(
      [&](SoftRenderer& r) {
        TextDraw t;
        t.font = art::Font::large;
        // The capital tests the top of the line and the descender of the "p" tests the bottom.
        t.text = "Hp";
        t.x = 100;
        t.y = 100;
        t.color = Color{0, 255, 0};
        r.text(t);
      },
      kBlack);
  const auto box = testing::inkBounds(img, kBlack);
  ASSERT_TRUE(box);
  // In pixels the line runs from 200 down 2 * lineHeight.
  EXPECT_GT(box->y0, 200);                   // capitals start below the top...
  // The line is 2 * lineHeight pixels tall, so adding lineHeight once reaches its middle. With a
  // size of 30 it would run from 200 to 260, with its middle at 230.
  EXPECT_LT(box->y0, 200 + lineHeight);      // ...in the line's upper half
  EXPECT_LT(box->y1, 200 + 2 * lineHeight);  // the descender stays within the line
  EXPECT_GT(box->y1, 200 + 2 * lineHeight * 0.7);
  int solid = 0;
  for (int y = box->y0; y <= box->y1; ++y) {
    // Compares exactly, so only fully covered pixels count. Text drawn too faint or in a slightly
    // wrong colour would leave this at zero.
    for (int x = box->x0; x <= box->x1; ++x) solid += pixelAt(img, x, y) == Rgba{0, 255, 0, 255};
  }
  EXPECT_GT(solid, 50);
}

TEST(SoftRendererSnapshot, KeepsTheLastFinishedPictureAndStretchesIt) {
  constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};
  SoftRenderer r(1200, 675);
  r.begin(600, 337.5, kGreen);
  r.rect(100, 100, 200, 150, kRed, 1);
  r.end();
  r.begin(600, 337.5, kBlue);
  r.rect(0, 0, 600, 337.5, kWhite, 1);
  const SnapshotId id = r.snapshot();  // taken mid-picture: still the finished green one
  // Half the screen's size each way, so output pixel (p, q) shows the old picture's pixel (2p,
  // 2q).
  r.drawSnapshot(id, 0, 0, 300, 168.75, 1);
  r.end();
  const art::Image& half = r.image();
  EXPECT_EQ(pixelAt(half, 150, 130), opaque(kRed));  // unit (150, 130) of the old picture
  EXPECT_EQ(pixelAt(half, 20, 20), opaque(kGreen));
  EXPECT_EQ(pixelAt(half, 800, 500), opaque(kWhite));  // outside the box: this picture

  r.begin(600, 337.5, kBlue);
  r.drawSnapshot(id, 0, 0, 600, 337.5, 0.5);
  r.end();
  // Pixel (300, 250) is unit (150, 125), inside the old red box. Half red over this picture's blue
  // gives 127.5 in both channels.
  EXPECT_TRUE(near(pixelAt(r.image(), 300, 250), Rgba{128, 0, 128, 255}, 1));

  r.freeSnapshot(id);
  r.begin(600, 337.5, kBlue);
  // Drawing a freed id must paint nothing, so the blue clear colour remains.
  r.drawSnapshot(id, 0, 0, 600, 337.5, 1);
  r.end();
  EXPECT_EQ(pixelAt(r.image(), 300, 250), opaque(kBlue));
}

TEST(SoftRendererSnapshot, LeavesTheLetterboxBarsOut) {
  constexpr Color kRed{255, 0, 0};
  SoftRenderer r(800, 800);  // virtual screen on rows 175..624
  r.begin(600, 337.5, kRed);
  r.end();
  const SnapshotId id = r.snapshot();
  r.begin(600, 337.5, kWhite);
  // Had the snapshot kept the bars, squeezing all 800 rows into these 450 would put black at rows
  // 176 and 623. Red there shows that only the virtual screen was captured.
  r.drawSnapshot(id, 0, 0, 600, 337.5, 1);
  r.end();
  EXPECT_EQ(pixelAt(r.image(), 400, 176), opaque(kRed));
  EXPECT_EQ(pixelAt(r.image(), 400, 623), opaque(kRed));
  EXPECT_EQ(pixelAt(r.image(), 400, 100), opaque(kBlack));
}

}  // namespace
}  // namespace hop::platform
