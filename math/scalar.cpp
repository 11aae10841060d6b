#include "math/scalar.h"

#include "math/precondition.h"

namespace IkMath {

const double TWO_PI = 2.0 * PI;

float clamp(float x, float lower, float upper) {
    check_precondition(lower <= upper, "Upper bound must not be lower than the lower bound!");
    if (x < lower) {
        return lower;
    }
    if (x > upper) {
        return upper;
    }
    return x;
}

// The conversion factors are formed in double precision and rounded once to float.
float degrees(float radians_value) {
    return radians_value * static_cast<float>(180.0 / PI);
}

float radians(float degrees_value) {
    return degrees_value * static_cast<float>(PI / 180.0);
}

int round_to_int(float x) {
    return static_cast<int>(x + 0.5f);
}

}  // namespace IkMath
