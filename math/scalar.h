#pragma once

// Scalar constants and conversions shared by every subsystem.

namespace IkMath {

constexpr double PI = 3.141592653589793;
// Set during static initialisation.
extern const double TWO_PI;

// lower if x < lower, else upper if x > upper, else x (a NaN x comes back unchanged).
float clamp(float x, float lower, float upper);
float degrees(float radians_value);
float radians(float degrees_value);
// x + 0.5 truncated toward zero: 1.5 -> 2, -0.5 -> 0, -1.5 -> -1.
int round_to_int(float x);

}  // namespace IkMath
