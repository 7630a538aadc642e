#pragma once
// Comparisons between game values allow one small tolerance: far larger than rounding error,
// far smaller than any step the game uses, so 1 - 5 * 0.2 is 0 and 10 * 1.2 meets 12.

namespace hop::engine {

inline constexpr double kEpsilon = 1e-6;

constexpr bool near(double a, double b) {
  return a - b <= kEpsilon && b - a <= kEpsilon;
}
constexpr bool atLeast(double a, double b) {
  return a >= b - kEpsilon;
}
constexpr bool atMost(double a, double b) {
  return a <= b + kEpsilon;
}
constexpr bool below(double a, double b) {
  return a < b - kEpsilon;
}
constexpr bool above(double a, double b) {
  return a > b + kEpsilon;
}

}  // namespace hop::engine
