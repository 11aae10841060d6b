/*
 * Caches each joint's world transform for one solver iteration, so repeated queries for joints and
 * effectors walk the chain only once. Entries live in the in-place array or, when a skeleton has
 * more than kCapacity joints, in the skeleton's pose_entries_. Every entry is marked unknown at
 * construction. world_transform fills an entry on its first request, recursing through the parent
 * body's frame into the parent joint's entry.
 */
#include "kinematics/solver_pose.h"

#include <algorithm>

#include "kinematics/skeleton.h"
#include "math/transforms.h"

using IkMath::identity;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::Vec3;

namespace Linkra {

// count_ is capped at kCapacity, so a longer list's later joints have no entry.
SolverPose::SolverPose(const std::vector<std::unique_ptr<JointBase>>& joints)
    : joints_(joints), count_(std::min(joints.size(), kCapacity)), entries_(in_place_) {
    for (std::size_t i = 0; i < count_; ++i) {
        entries_[i].known = false;
    }
}

SolverPose::SolverPose(const Skeleton& skeleton) : SolverPose(skeleton.joints) {
    if (skeleton.joints.size() <= kCapacity) {
        return;
    }
    std::vector<Entry>& storage = skeleton.pose_entries_;
    // Resizing only on a change keeps iterations on the same skeleton from allocating.
    if (storage.size() != skeleton.joints.size()) {
        storage.resize(skeleton.joints.size());
    }
    count_ = storage.size();
    entries_ = storage.data();
    for (std::size_t i = 0; i < count_; ++i) {
        entries_[i].known = false;
    }
}

Mat4 SolverPose::world_transform(const JointBase& joint) {
    // A linear search by pointer identity, so each request costs up to count_ comparisons.
    for (std::size_t i = 0; i < count_; ++i) {
        if (joints_[i].get() == &joint) {
            Entry& entry = entries_[i];
            if (!entry.known) {
                // As JointBase::world_transform.
                entry.world = child_attachment_transform(*joint.parent) * joint.local_transform();
                entry.known = true;
            }
            return entry.world;
        }
    }
    // Past the capacity, or not in the skeleton's list at all.
    return joint.world_transform();
}

Vec3 SolverPose::world_position(const Effector& effector) {
    return effector.position_in(frame_transform(*effector.body));
}

Mat3 SolverPose::world_rotation(const Effector& effector) {
    return Mat3(frame_transform(*effector.body));
}

// As RigidBody::frame_transform.
Mat4 SolverPose::frame_transform(const RigidBody& body) {
    // A body without a parent joint is the root, whose frame is the identity.
    return body.parent_joint ? world_transform(*body.parent_joint) * body.parent_attachment_inverse
                             : identity();
}

// As RigidBody::child_attachment_transform.
Mat4 SolverPose::child_attachment_transform(const RigidBody& body) {
    return body.parent_joint ? frame_transform(body) * body.child_attachment
                             : body.child_attachment;
}

}  // namespace Linkra
