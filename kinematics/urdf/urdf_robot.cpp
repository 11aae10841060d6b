#include "kinematics/urdf/urdf_robot.h"

#include <algorithm>

#include "math/scalar.h"

using IkMath::degrees;
using IkMath::radians;

namespace Linkra {

int UrdfRobot::joint_index(const std::string& name) const {
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

double UrdfRobot::joint_value(int index) const {
    const UrdfJoint& joint = joints.at(static_cast<std::size_t>(index));
    const double value = joint.angular ? radians(joint.dof->value) : joint.dof->value;
    // The degrees of freedom hold floats in degrees: a value at a limit can come back a
    // rounding step beyond the file's limit.
    if (joint.limited) {
        return std::min(std::max(value, joint.lower), joint.upper);
    }
    return value;
}

void UrdfRobot::set_joint_value(int index, double value) {
    const UrdfJoint& joint = joints.at(static_cast<std::size_t>(index));
    const auto converted = static_cast<float>(value);
    joint.dof->value = joint.angular ? degrees(converted) : converted;
    joint.dof->displayed = joint.dof->value;
    joint.dof->constrain();
    skeleton.follow_leaders();
    for (const UrdfJoint& follower : followers) {
        follower.dof->displayed = follower.dof->value;
    }
}

}  // namespace Linkra
