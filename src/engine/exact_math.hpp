#pragma once

// Trigonometry and distances the rules use, built only from operations IEEE rounds exactly
// (+, -, *, /, sqrt) in a fixed order, so every platform's build gets the same bits; the C
// library's sin, cos, atan2 and hypot differ in their last bits between the desktop and the
// browser, which would make the same replay drift apart.
namespace hop::engine::exact {

struct Turn {
  double cos = 1, sin = 0;
};

// Cosine and sine of an angle in degrees; exactly 0 and ±1 at every multiple of 90.
Turn turnOf(double degrees);

// The angle of (x, y) in radians, in [-pi, pi], with the C library's zeros, signs and infinities.
double atan2(double y, double x);

// sqrt(x*x + y*y) without overflow or underflow on the way.
double hypot(double x, double y);

}  // namespace hop::engine::exact
