/*
 * Computes a body's world frames from its parent joint's world transform: the body frame is that
 * transform times the inverse parent attachment, and the child pivot is the body frame times the
 * child attachment. A root body uses the identity. The displayed variants take the joint's
 * displayed transform instead.
 */
#include "kinematics/rigid_body.h"

#include "kinematics/joint_base.h"
#include "math/transforms.h"

using IkMath::identity;
using IkMath::inverse;
using IkMath::Mat4;
using IkMath::Vec3;

namespace Linkra {

// The inverse is taken once here, so it matches parent_attachment only while that field is left
// unchanged.
RigidBody::RigidBody(const Mat4& parent_attachment, const Mat4& child_attachment)
    : parent_attachment(parent_attachment),
      child_attachment(child_attachment),
      parent_attachment_inverse(inverse(parent_attachment)) {}

Effector* RigidBody::add_effector(const Vec3& offset) {
    // A freshly made pointer is never already in the set, so the insert always succeeds; the set
    // keeps ownership, and the caller gets a raw pointer.
    return effectors.insert(std::make_unique<Effector>(this, offset)).first->get();
}

Mat4 RigidBody::child_attachment_transform() const {
    return parent_joint ? frame_transform() * child_attachment : child_attachment;
}

Mat4 RigidBody::child_attachment_transform_displayed() const {
    return parent_joint ? frame_transform_displayed() * child_attachment : child_attachment;
}

Mat4 RigidBody::frame_transform() const {
    return parent_joint ? parent_joint->world_transform() * parent_attachment_inverse : identity();
}

Mat4 RigidBody::frame_transform_displayed() const {
    return parent_joint ? parent_joint->world_transform_displayed() * parent_attachment_inverse
                        : identity();
}

}  // namespace Linkra
