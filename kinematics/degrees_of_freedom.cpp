#include <cmath>

#include "kinematics/joint_base.h"
#include "math/scalar.h"

using IkMath::clamp;

namespace Linkra {

namespace {

// fmod(x, 360) is x itself whenever |x| < 360; the library call is only needed beyond that.
float wrap_angle(float x) {
    return std::fabs(x) < 360.0f ? x : std::fmod(x, 360.0f);
}

}  // namespace

void JointBase::DOFBase::update(float fraction) {
    if (enabled) {
        displayed = displayed + (value - displayed) * fraction;
    }
}

void JointBase::DOFAngleBase::constrain() {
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
