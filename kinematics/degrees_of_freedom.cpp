#include <cmath>

#include "kinematics/joint_base.h"
#include "math/scalar.h"

using IkMath::clamp;

namespace Linkra {

namespace {

constexpr float TURN = 360.0f;

// fmod(x, 360) is x itself whenever |x| < 360; the library call is only needed beyond that.
float wrap_angle(float x) {
    return std::fabs(x) < TURN ? x : std::fmod(x, TURN);
}

// How far a lies above b in angle: a - b reduced into [0, 360).
float turn_above(float a, float b) {
    const float rest = std::fmod(a - b, TURN);
    return rest < 0 ? rest + TURN : rest;
}

// For limits that reach a turn or more from zero, as a URDF joint's may, where the wrap into
// (-360, 360) would leave angles within them out of reach: an angle within the limits stays, one
// outside comes into them by the fewest whole turns, and one that no whole turn brings in
// (limits less than a turn apart) goes to the limit nearer in angle.
float into_limits_by_turns(float x, float lower, float upper) {
    if (x >= lower && x <= upper) {
        return x;
    }
    // The nearest angle of x's turns on the limits' side of x.
    const float turned = x < lower ? lower + turn_above(x, lower) : upper - turn_above(upper, x);
    if (turned >= lower && turned <= upper) {
        return turned;
    }
    return turn_above(x, upper) <= turn_above(lower, x) ? upper : lower;
}

}  // namespace

void JointBase::DOFBase::update(float fraction) {
    if (enabled) {
        displayed = displayed + (value - displayed) * fraction;
    }
}

void JointBase::DOFAngleBase::constrain() {
    if (limited && (lower <= -TURN || upper >= TURN) && lower <= upper) {
        displayed = into_limits_by_turns(displayed, lower, upper);
        value = into_limits_by_turns(value, lower, upper);
        return;
    }
    // fmod keeps the sign of the dividend; there is no wrap to a signed half-turn before
    // clamping, so 350 with limits [-90, 90] becomes 90.
    displayed = wrap_angle(displayed);
    value = wrap_angle(value);
    if (limited) {
        displayed = clamp(displayed, lower, upper);
        value = clamp(value, lower, upper);
    }
}

void JointBase::DOFSlide::constrain() {
    if (limited) {
        displayed = clamp(displayed, lower, upper);
        value = clamp(value, lower, upper);
    }
}

}  // namespace Linkra
