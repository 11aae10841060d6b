#include "kinematics/effector.h"

#include <limits>

#include "kinematics/rigid_body.h"
#include "math/transforms.h"

namespace Linkra {

namespace {

constexpr float kUnset = std::numeric_limits<float>::infinity();

Vec3 position_in(const Mat4& frame, const Vec3& offset) {
    return Vec3((frame * translation(offset)) * Vec4(0, 0, 0, 1));
}

}  // namespace

Effector::Effector(RigidBody* body, const Vec3& offset)
    : body(body), offset(offset), goal(kUnset, 0, 0) {}

bool Effector::goal_is_set() const {
    return goal(0) != kUnset;
}

Vec3 Effector::world_position() const {
    return position_in(body->frame_transform(), offset);
}

Vec3 Effector::world_position_displayed() const {
    return position_in(body->frame_transform_displayed(), offset);
}

}  // namespace Linkra
