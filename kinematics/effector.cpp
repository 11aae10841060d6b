#include "kinematics/effector.h"

#include <limits>

#include "kinematics/rigid_body.h"

namespace Linkra {

namespace {

constexpr float kUnset = std::numeric_limits<float>::infinity();

}  // namespace

Effector::Effector(RigidBody* body, const Vec3& offset)
    : body(body), offset(offset), goal(kUnset, 0, 0) {}

bool Effector::goal_is_set() const {
    return goal(0) != kUnset;
}

Vec3 Effector::world_position() const {
    return position_in(body->frame_transform());
}

Vec3 Effector::world_position_displayed() const {
    return position_in(body->frame_transform_displayed());
}

// (frame * translation(offset)) * (0, 0, 0, 1) is the last column of the product, which is
// frame * (offset, 1) with the same terms summed in the same order.
Vec3 Effector::position_in(const Mat4& frame) const {
    return Vec3(frame * Vec4(offset(0), offset(1), offset(2), 1));
}

}  // namespace Linkra
