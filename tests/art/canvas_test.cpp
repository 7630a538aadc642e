// The vector canvas: coverage is exact where it can be, shapes unite or cut holes by winding,
// shapes off the picture are clipped, strokes have their width, and a cartoon part has its
// outline, shade and highlight where they belong.
#include "art/canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace hop::art {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};

double totalAlpha(const Image& img) {
  double sum = 0;
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) sum += img.rgba[i] / 255.0;
  return sum;
}

int alphaAt(const Image& img, int x, int y) {
  return img.at(x, y)[3];
}

// A canvas whose world units are pixels, origin at the top left.
struct PixelCanvas {
  Image img{40, 40};
  Canvas c{img, 1, 0, 0};
};

TEST(Canvas, PixelAlignedRectangleIsExact) {
  PixelCanvas p;
  p.c.fill(Path().rect(5, 6, 15, 11), kRed);
  EXPECT_EQ(alphaAt(p.img, 5, 6), 255);
  EXPECT_EQ(alphaAt(p.img, 14, 10), 255);
  EXPECT_EQ(alphaAt(p.img, 4, 6), 0);
  EXPECT_EQ(alphaAt(p.img, 15, 10), 0);
  EXPECT_EQ(alphaAt(p.img, 5, 11), 0);
  EXPECT_NEAR(totalAlpha(p.img), 50, 1e-9);
  EXPECT_EQ(p.img.at(7, 7)[0], 255);
  EXPECT_EQ(p.img.at(7, 7)[1], 0);
}

TEST(Canvas, HalfCoveredEdgePixelsAreHalfTransparent) {
  PixelCanvas p;
  p.c.fill(Path().rect(5.5, 5, 10, 10), kRed);
  EXPECT_NEAR(alphaAt(p.img, 5, 7), 128, 1);
  EXPECT_EQ(alphaAt(p.img, 6, 7), 255);
  EXPECT_NEAR(totalAlpha(p.img), 22.5, 0.05);
}

TEST(Canvas, CircleCoversItsArea) {
  PixelCanvas p;
  p.c.fill(Path().circle({20, 20}, 12), kRed);
  EXPECT_NEAR(totalAlpha(p.img), std::numbers::pi * 144, std::numbers::pi * 144 * 0.01);
}

TEST(Canvas, SameWindingUnitesAndOppositeWindingCutsAHole) {
  PixelCanvas overlap;
  overlap.c.fill(Path().rect(5, 5, 20, 20).rect(10, 10, 25, 25), kRed);
  EXPECT_EQ(alphaAt(overlap.img, 15, 15), 255);
  EXPECT_NEAR(totalAlpha(overlap.img), 225 + 225 - 100, 1e-6);

  PixelCanvas ring;
  Path p;
  p.polygon({{5, 5}, {35, 5}, {35, 35}, {5, 35}});
  p.polygon({{10, 10}, {10, 30}, {30, 30}, {30, 10}});  // the other way round
  ring.c.fill(p, kRed);
  EXPECT_EQ(alphaAt(ring.img, 20, 20), 0);
  EXPECT_EQ(alphaAt(ring.img, 7, 20), 255);
  EXPECT_NEAR(totalAlpha(ring.img), 900 - 400, 1e-6);
}

TEST(Canvas, ShapesReachingOutsideThePictureAreClipped) {
  PixelCanvas p;
  p.c.fill(Path().rect(-30, -5, 10, 50), kRed);  // off the left, top and bottom
  EXPECT_EQ(alphaAt(p.img, 0, 0), 255);
  EXPECT_EQ(alphaAt(p.img, 9, 39), 255);
  EXPECT_EQ(alphaAt(p.img, 10, 20), 0);
  EXPECT_NEAR(totalAlpha(p.img), 400, 1e-6);
  PixelCanvas far;
  far.c.fill(Path().rect(100, 100, 200, 200), kRed);
  EXPECT_EQ(totalAlpha(far.img), 0);
}

TEST(Canvas, BadCoordinatesDrawNothing) {
  PixelCanvas p;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  p.c.fill(Path().polygon({{1, 1}, {nan, 5}, {30, 30}}), kRed);
  p.c.fill(Path().rect(1e300, 0, -1e300, 5), kRed);
  p.c.stroke(Path().moveTo({0, 0}).lineTo({std::numeric_limits<double>::infinity(), 2}), 2, kRed);
  EXPECT_EQ(alphaAt(p.img, 20, 20), 0);
}

TEST(Canvas, StrokesHaveTheirWidthAndRoundEnds) {
  PixelCanvas p;
  p.c.stroke(Path().moveTo({10, 20}).lineTo({30, 20}), 6, kRed);
  EXPECT_EQ(alphaAt(p.img, 20, 17), 255);  // 3 either side of the line
  EXPECT_EQ(alphaAt(p.img, 20, 22), 255);
  EXPECT_EQ(alphaAt(p.img, 20, 24), 0);
  EXPECT_GT(alphaAt(p.img, 8, 20), 200);  // the round cap reaches 3 past the end
  EXPECT_EQ(alphaAt(p.img, 5, 20), 0);
  EXPECT_NEAR(totalAlpha(p.img), 20 * 6 + std::numbers::pi * 9, 2);
}

TEST(Canvas, StrokedCurvesHaveNoSeamsBetweenTheirPieces) {
  PixelCanvas p;
  p.c.stroke(Path().circle({20, 20}, 14), 6, kRed, true);
  for (int i = 0; i < 72; ++i) {  // the middle of the ring, all the way round
    const double a = i * std::numbers::pi / 36;
    const int x = static_cast<int>(std::floor(20 + 14 * std::cos(a)));
    const int y = static_cast<int>(std::floor(20 + 14 * std::sin(a)));
    EXPECT_EQ(alphaAt(p.img, x, y), 255) << "at " << i * 5 << " degrees";
  }
  EXPECT_EQ(alphaAt(p.img, 20, 20), 0);
}

TEST(Canvas, TransformsMoveAndScaleWhatIsDrawn) {
  Image img(40, 40);
  Canvas c(img, 2, 10, 10);  // two pixels per unit, origin at (20, 20) pixels
  c.push();
  c.translate(5, 0);
  c.rotate(90);  // clockwise on screen: +x now points down
  c.fill(Path().rect(0, -1, 4, 1), kRed);
  c.pop();
  EXPECT_EQ(alphaAt(img, 30, 25), 255);  // (5, 2.5) units after the turn
  EXPECT_EQ(alphaAt(img, 38, 21), 0);
  EXPECT_NEAR(totalAlpha(img), 8 * 4, 0.1);
}

TEST(Canvas, PartsHaveAnOutlineAShadeAndAHighlight) {
  Image img(60, 60);
  Canvas c(img, 1, 0, 0);
  const Material m{{120, 120, 120, 255}, {40, 40, 40, 255}, {230, 230, 230, 255}};
  c.part(Path().rect(15, 15, 45, 45), m, 2, 5);
  EXPECT_EQ(img.at(14, 30)[0], c.outlineColor.r);  // outside the edge
  EXPECT_EQ(img.at(30, 30)[0], 120);               // the middle
  EXPECT_EQ(img.at(16, 30)[0], 230);               // the lit top left rim
  EXPECT_EQ(img.at(30, 16)[0], 230);
  EXPECT_EQ(img.at(43, 30)[0], 40);  // the shaded bottom right
  EXPECT_EQ(img.at(30, 43)[0], 40);
  EXPECT_EQ(alphaAt(img, 10, 30), 0);
}

TEST(Canvas, ClipLimitsLaterFills) {
  PixelCanvas p;
  p.c.clipTo(Path().rect(0, 0, 20, 40));
  p.c.fill(Path().rect(10, 10, 30, 20), kRed);
  EXPECT_EQ(alphaAt(p.img, 15, 15), 255);
  EXPECT_EQ(alphaAt(p.img, 25, 15), 0);
  p.c.clearClip();
  p.c.fill(Path().rect(25, 25, 30, 30), kRed);
  EXPECT_EQ(alphaAt(p.img, 27, 27), 255);
}

}  // namespace
}  // namespace hop::art
