#include "engine/exact_math.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace hop::engine::exact {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kHalfRoot2 = 0.7071067811865476;  // sqrt(1/2), rounded

// Taylor coefficients: sin x = x (1 + z (s1 + z (s2 + ...))), cos x = 1 + z (c1 + z (c2 + ...)),
// z = x^2; on |x| <= pi/4 the first omitted term is far below an ulp.
template <std::size_t N>
constexpr std::array<double, N> taylor(int lowest) {
  std::array<double, N> c{};
  double f = -1;  // -(lowest!), the first term's sign and factorial
  for (int n = 2; n <= lowest; ++n) f *= n;
  for (std::size_t k = 0; k < N; ++k) {
    c[k] = 1 / f;
    const double n = static_cast<double>(2 * k) + lowest + 1;
    f *= -n * (n + 1);
  }
  return c;
}
constexpr auto kSin = taylor<8>(3);  // -1/3!, 1/5!, ... 1/17!
constexpr auto kCos = taylor<9>(2);  // -1/2!, 1/4!, ... 1/18!

template <std::size_t N>
double horner(const std::array<double, N>& c, double z) {
  double p = c[N - 1];
  for (std::size_t k = N - 1; k-- > 0;) p = c[k] + z * p;
  return p;
}

double sinNear(double x) {
  const double z = x * x;
  return x + x * (z * horner(kSin, z));
}

double cosNear(double x) {
  const double z = x * x;
  return 1 + z * horner(kCos, z);
}

// atan u = u (1 + z (-1/3 + z (1/5 - ...))), z = u^2, for |u| <= 1/8.
constexpr std::array<double, 9> atanTerms() {
  std::array<double, 9> c{};
  for (std::size_t k = 0; k < c.size(); ++k) {
    c[k] = (k % 2 == 0 ? -1.0 : 1.0) / static_cast<double>(2 * k + 3);
  }
  return c;
}
constexpr auto kAtan = atanTerms();

// For the ratio t = near / far in [0, 1] and the nearest quarter c to it,
// atan t = atan c + atan u, u = (near - c far) / (far + c near), |u| <= 1/8. The angle in each
// eighth of the circle is a constant from these tables (atan c, pi/2 - atan c, pi - atan c,
// pi/2 + atan c) plus or minus atan u; each constant is kept as the nearest double and what it
// misses by, so the sum does not lose the constant's rounding where atan u nearly cancels it.
struct Angle {
  double hi, lo;
};
using Table = std::array<Angle, 5>;
constexpr Table kFlat = {{{0.0, 0.0},
                          {0.24497866312686414, 1.0698755618734451e-17},
                          {0.4636476090008061, 2.2698777452961687e-17},
                          {0.6435011087932844, 1.5834785051444286e-17},
                          {0.7853981633974483, 3.061616997868383e-17}}};
constexpr Table kSteep = {{{1.5707963267948966, 6.123233995736766e-17},
                           {1.3258176636680326, -8.824429373951136e-17},
                           {1.1071487177940904, 9.40447137356638e-17},
                           {0.9272952180016122, 4.5397554905923374e-17},
                           {0.7853981633974483, 3.061616997868383e-17}}};
constexpr Table kFlatBack = {{{3.141592653589793, 1.2246467991473532e-16},
                              {2.896613990462929, 1.950326511428876e-16},
                              {2.677945044588987, 1.5527705369303147e-16},
                              {2.498091544796509, -4.392407599224622e-18},
                              {2.356194490192345, 9.184850993605148e-17}}};
constexpr Table kSteepBack = {{{1.5707963267948966, 6.123233995736766e-17},
                               {1.8157749899217608, -1.133563127078463e-17},
                               {2.0344439357957027, 2.841996617907152e-17},
                               {2.214297435588181, 1.880894274713276e-16},
                               {2.356194490192345, 9.184850993605148e-17}}};

struct Split {
  std::size_t quarter;  // of the ratio's nearest quarter
  double rest;          // atan u
};

// near <= far, both finite and far > 0.
Split splitAtan(double near, double far) {
  if (far > 0x1p1000) near *= 0x1p-8, far *= 0x1p-8;  // keeps far + c near finite
  const long k = std::lround(near / far * 4);         // exact, whatever the C library
  const double c = k * 0.25;
  const double u = (near - c * far) / (far + c * near);
  const double z = u * u;
  return {static_cast<std::size_t>(k), u + u * (z * horner(kAtan, z))};
}

// The table's constant for the split's quarter, plus (side 1) or minus (side -1) its atan u.
double angleOf(const Table& table, Split p, double side) {
  const Angle& c = table[p.quarter];
  return c.hi + (c.lo + side * p.rest);
}

}  // namespace

Turn turnOf(double degrees) {
  const double d = std::fmod(degrees, 360.0);  // exact
  if (std::isnan(d)) return {d, d};
  const double q = std::round(d / 90);
  const double r = d - q * 90;  // exact: d and q * 90 are within a factor of two
  const double x = r * (kPi / 180);
  // An eighth turn takes one value for both, so the diagonals stay symmetric.
  const bool eighth = r == 45 || r == -45;
  const double s = eighth ? std::copysign(kHalfRoot2, r) : sinNear(x);
  const double c = eighth ? kHalfRoot2 : cosNear(x);
  Turn t;
  switch ((static_cast<int>(q) + 4) % 4) {
    case 0:
      t = {c, s};
      break;
    case 1:
      t = {-s, c};
      break;
    case 2:
      t = {-c, -s};
      break;
    default:
      t = {s, -c};
      break;
  }
  // No negative zeros from the quadrant's signs.
  return {t.cos + 0.0, t.sin + 0.0};
}

double atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ax = std::fabs(x), ay = std::fabs(y);
  const bool left = std::signbit(x);
  double a;
  if (ay == 0) {
    a = left ? kPi : 0;
  } else if (std::isinf(ax)) {
    a = std::isinf(ay) ? (left ? 3 * kPi / 4 : kPi / 4) : (left ? kPi : 0);
  } else if (ax == 0 || std::isinf(ay)) {
    a = kHalfPi;
  } else if (ay > ax) {
    a = left ? angleOf(kSteepBack, splitAtan(ax, ay), 1) : angleOf(kSteep, splitAtan(ax, ay), -1);
  } else {
    a = left ? angleOf(kFlatBack, splitAtan(ay, ax), -1) : angleOf(kFlat, splitAtan(ay, ax), 1);
  }
  return std::signbit(y) ? -a : a;
}

double hypot(double x, double y) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (std::isinf(ax) || std::isinf(ay)) return INFINITY;
  if (std::isnan(ax) || std::isnan(ay)) return ax + ay;
  const double big = std::max(ax, ay);
  // Powers of two scale exactly, keeping the squares clear of overflow and underflow.
  double scale = 1;
  if (big > 0x1p500) scale = 0x1p-600;
  if (big < 0x1p-500) scale = 0x1p600;
  const double sx = ax * scale, sy = ay * scale;
  return std::sqrt(sx * sx + sy * sy) / scale;
}

}  // namespace hop::engine::exact
