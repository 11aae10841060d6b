#include <cmath>

#include "kinematics/joint_base.h"
#include "math/scalar.h"

namespace Linkra {

void JointBase::DOFBase::update(float fraction) {
    if (enabled) {
        displayed = displayed + (value - displayed) * fraction;
    }
}

void JointBase::DOFAngleBase::constrain() {
    // fmod keeps the sign of the dividend; there is no wrap to a signed half-turn before
    // clamping, so 350 with limits [-90, 90] becomes 90.
    displayed = std::fmod(displayed, 360.0f);
    value = std::fmod(value, 360.0f);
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
