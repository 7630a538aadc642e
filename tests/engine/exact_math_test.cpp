// The platform-independent trigonometry and distances: accuracy against the long double C
// library, exact quarter turns, symmetries, and the C library's zeros, signs and infinities.
#include "engine/exact_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace hop::engine::exact {
namespace {

constexpr long double kPiL = 3.141592653589793238462643383279502884L;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// How many of the correct result's ulps `got` is from the reference.
double ulpsFrom(double got, long double ref) {
  const double r = std::fabs(static_cast<double>(ref));
  if (r == 0) return got == 0 ? 0 : kInf;
  const double ulp = std::nextafter(r, kInf) - r;
  return static_cast<double>(std::fabs(static_cast<long double>(got) - ref) / ulp);
}

bool sameBits(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// Angles in degrees: a fine sweep over two turns each way and random ones up to many turns.
std::vector<double> sweepDegrees() {
  std::vector<double> v;
  for (int i = -72000; i <= 72000; ++i) v.push_back(i * 0.01);
  std::mt19937_64 g(7);
  std::uniform_real_distribution<double> wide(-1e5, 1e5);
  for (int i = 0; i < 100000; ++i) v.push_back(wide(g));
  return v;
}

// sin of d degrees in long double, reduced exactly in degrees first so that the long double pi's
// error stays relative near the zeros.
long double sinDegrees(long double d) {
  const long double k = std::round(d / 180);
  const long double s = std::sin((d - 180 * k) * (kPiL / 180));
  return std::fmod(k, 2.0L) == 0 ? s : -s;
}

TEST(ExactMath, TurnIsWithinAnUlpOrTwoOfTheTrueSineAndCosine) {
  double worstSin = 0, worstCos = 0;
  for (double d : sweepDegrees()) {
    const Turn t = turnOf(d);
    worstSin = std::max(worstSin, ulpsFrom(t.sin, sinDegrees(d)));
    worstCos = std::max(worstCos, ulpsFrom(t.cos, sinDegrees(static_cast<long double>(d) + 90)));
  }
  std::printf("turnOf worst error: sin %.3f ulp, cos %.3f ulp\n", worstSin, worstCos);
  EXPECT_LE(worstSin, 2.0);
  EXPECT_LE(worstCos, 2.0);
}

TEST(ExactMath, QuarterTurnsAreExactWithoutNegativeZeros) {
  const double cosAt[] = {1, 0, -1, 0}, sinAt[] = {0, 1, 0, -1};
  for (int k = -12; k <= 12; ++k) {
    const Turn t = turnOf(90.0 * k);
    const int q = ((k % 4) + 4) % 4;
    EXPECT_TRUE(sameBits(t.cos, cosAt[q])) << 90 * k << " degrees: cos " << t.cos;
    EXPECT_TRUE(sameBits(t.sin, sinAt[q])) << 90 * k << " degrees: sin " << t.sin;
  }
  EXPECT_TRUE(sameBits(turnOf(-0.0).sin, 0.0));
}

TEST(ExactMath, TurnKeepsTheSymmetriesOfTheCircleExactly) {
  for (double d : {0.5, 1.0, 30.0, 44.75, 45.0, 60.0, 89.5, 123.25, 200.0, 271.0, 359.75}) {
    const Turn t = turnOf(d);
    EXPECT_EQ(turnOf(-d).sin, -t.sin) << d;
    EXPECT_EQ(turnOf(-d).cos, t.cos) << d;
    EXPECT_EQ(turnOf(d + 720).sin, t.sin) << d;
    EXPECT_EQ(turnOf(d - 1080).cos, t.cos) << d;
    EXPECT_EQ(turnOf(90 - d).sin, t.cos) << d;
    EXPECT_EQ(turnOf(180 - d).sin, t.sin) << d;
    EXPECT_EQ(turnOf(180 + d).cos, -t.cos) << d;
    EXPECT_NEAR(t.sin * t.sin + t.cos * t.cos, 1.0, 4e-16) << d;
  }
  EXPECT_TRUE(std::isnan(turnOf(kNaN).sin));
  EXPECT_TRUE(std::isnan(turnOf(kInf).cos));
}

TEST(ExactMath, Atan2IsWithinAnUlpOrTwoInEveryQuadrant) {
  std::mt19937_64 g(11);
  std::uniform_real_distribution<double> unit(-1, 1), power(-30, 30);
  double worst = 0;
  for (int i = 0; i < 400000; ++i) {
    // Mostly game-sized offsets, some spread over many magnitudes.
    const double scale = i % 4 == 0 ? std::exp2(power(g)) : 800;
    const double y = unit(g) * scale, x = unit(g) * (i % 8 == 1 ? std::exp2(power(g)) : scale);
    const double got = atan2(y, x);
    const long double ref = std::atan2(static_cast<long double>(y), static_cast<long double>(x));
    EXPECT_EQ(std::signbit(got), std::signbit(y)) << y << ", " << x;
    worst = std::max(worst, ulpsFrom(got, ref));
  }
  // Exact quarter-integer steps, where the table's centres are met exactly.
  for (int yi = -40; yi <= 40; ++yi) {
    for (int xi = -40; xi <= 40; ++xi) {
      const double y = yi * 0.25, x = xi * 0.25;
      if (y == 0) continue;
      worst = std::max(worst, ulpsFrom(atan2(y, x), std::atan2(static_cast<long double>(y),
                                                               static_cast<long double>(x))));
    }
  }
  std::printf("atan2 worst error: %.3f ulp\n", worst);
  EXPECT_LE(worst, 2.0);
}

TEST(ExactMath, Atan2HasTheCLibrarysZerosSignsAndInfinities) {
  struct Case {
    double y, x;
  };
  const Case cases[] = {
      {0.0, 0.0},   {-0.0, 0.0},   {0.0, -0.0},   {-0.0, -0.0},   {0.0, 3.0},      {-0.0, 3.0},
      {0.0, -3.0},  {-0.0, -3.0},  {2.0, 0.0},    {2.0, -0.0},    {-2.0, 0.0},     {-2.0, -0.0},
      {kInf, kInf}, {-kInf, kInf}, {kInf, -kInf}, {-kInf, -kInf}, {kInf, 5.0},     {-kInf, -5.0},
      {5.0, kInf},  {-5.0, kInf},  {5.0, -kInf},  {-5.0, -kInf},  {kNaN, 1.0},     {1.0, kNaN},
      {1.0, 1.0},   {-1.0, -1.0},  {1e-320, 1.0}, {1.0, 1e-320},  {1e300, -1e-300}};
  for (const Case& c : cases) {
    EXPECT_TRUE(sameBits(atan2(c.y, c.x), std::atan2(c.y, c.x)))
        << "atan2(" << c.y << ", " << c.x << ") = " << atan2(c.y, c.x) << ", not "
        << std::atan2(c.y, c.x);
  }
  // The callers turn radians into degrees; straight lines come out whole.
  const auto degrees = [](double y, double x) { return atan2(y, x) * 180 / std::numbers::pi; };
  EXPECT_EQ(degrees(0, 5), 0);
  EXPECT_EQ(degrees(5, 5), 45);
  EXPECT_EQ(degrees(5, 0), 90);
  EXPECT_EQ(degrees(0, -5), 180);
  EXPECT_EQ(degrees(-5, 0), -90);
}

TEST(ExactMath, HypotIsWithinAnUlpAndNeverBelowEitherSide) {
  std::mt19937_64 g(3);
  std::uniform_real_distribution<double> unit(-1, 1), power(-40, 40);
  double worst = 0;
  for (int i = 0; i < 400000; ++i) {
    const double x = unit(g) * 1000, y = unit(g) * (i % 3 == 0 ? std::exp2(power(g)) : 1000);
    const double got = hypot(x, y);
    worst = std::max(
        worst, ulpsFrom(got, std::hypot(static_cast<long double>(x), static_cast<long double>(y))));
    // The nearest-entity search stops on a side once its x part alone is too far.
    EXPECT_GE(got, std::fabs(x));
    EXPECT_GE(got, std::fabs(y));
  }
  std::printf("hypot worst error: %.3f ulp\n", worst);
  EXPECT_LE(worst, 1.25);  // two squares, a sum and a root, each rounded once
}

TEST(ExactMath, HypotEdgesMatchTheCLibrary) {
  struct Case {
    double x, y;
  };
  const Case cases[] = {{3, 4},          {-3, 4},        {0, 0},           {-0.0, 0},
                        {-7.5, 0},       {0, -2},        {kInf, kNaN},     {kNaN, -kInf},
                        {kNaN, 1},       {1e300, 1e300}, {1e-300, 3e-300}, {5e-324, 5e-324},
                        {1.7e308, 1e308}};
  for (const Case& c : cases) {
    const double want = std::hypot(c.x, c.y);
    EXPECT_TRUE(sameBits(hypot(c.x, c.y), want) || ulpsFrom(hypot(c.x, c.y), want) <= 1)
        << "hypot(" << c.x << ", " << c.y << ") = " << hypot(c.x, c.y) << ", not " << want;
  }
  EXPECT_EQ(hypot(3, 4), 5);
  EXPECT_TRUE(std::isinf(hypot(1.7e308, 1.7e308)));
}

}  // namespace
}  // namespace hop::engine::exact
