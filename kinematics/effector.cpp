/*
 * Answers questions about an effector from its body's frame transforms. Positions come from the
 * frame applied to the offset, the current rotation from the frame's upper 3 x 3, and the
 * orientation error from orientation_error between goal and current rotation. The position goal's
 * first component doubles as its set flag, so setting a goal means writing a finite x.
 */
#include "kinematics/effector.h"

#include <limits>

#include "kinematics/orientation_error.h"
#include "kinematics/rigid_body.h"
#include "math/scalar.h"

using IkMath::degrees;
using IkMath::length;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::Vec3;
using IkMath::Vec4;

namespace Linkra {

namespace {

constexpr float kUnset = std::numeric_limits<float>::infinity();

}  // namespace

Effector::Effector(RigidBody* body, const Vec3& offset)
    : body(body), offset(offset), goal(kUnset, 0, 0) {}

bool Effector::goal_is_set() const {
    // Only x is checked: a goal with a finite x counts as set whatever y and z hold.
    return goal(0) != kUnset;
}

void Effector::set_orientation_goal(const Mat3& rotation) {
    orientation_goal_ = rotation;
    has_orientation_goal_ = true;
}

void Effector::clear_orientation_goal() {
    has_orientation_goal_ = false;
}

bool Effector::has_orientation_goal() const {
    return has_orientation_goal_;
}

const Mat3& Effector::orientation_goal() const {
    return orientation_goal_;
}

Mat3 Effector::world_rotation() const {
    return Mat3(body->frame_transform());
}

// A rotation vector's length is its turn's angle in radians, which degrees converts.
float Effector::angle_to_orientation_goal() const {
    return has_orientation_goal_
               ? degrees(length(orientation_error(orientation_goal_, world_rotation())))
               : 0.0f;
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
