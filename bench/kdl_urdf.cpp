/*
 * Turns urdfdom joints into KDL segments and joint ranges. Revolute, continuous and prismatic
 * kinds become rotating or sliding joints, and every other kind becomes a fixed one.
 */
#include "bench/kdl_urdf.h"

#include <cmath>

#include "kinematics/urdf/urdf_joint_kind.h"

namespace {

KDL::Frame frame_of(const urdf::Pose& pose) {
    const urdf::Rotation& q = pose.rotation;
    return KDL::Frame(KDL::Rotation::Quaternion(q.x, q.y, q.z, q.w),
                      KDL::Vector(pose.position.x, pose.position.y, pose.position.z));
}

}  // namespace

KDL::Segment kdl_segment_of(const urdf::Joint& joint) {
    const KDL::Frame origin = frame_of(joint.parent_to_joint_origin_transform);
    // The joint origin's rotation carries the URDF axis into the parent link's frame; for example,
    // an origin turned 90 degrees about z maps an x axis onto y.
    const KDL::Vector axis = origin.M * KDL::Vector(joint.axis.x, joint.axis.y, joint.axis.z);
    switch (Linkra::urdf_joint_kind(joint.type).dof) {
        case Linkra::UrdfDof::angle:
            return KDL::Segment(joint.child_link_name,
                                KDL::Joint(joint.name, origin.p, axis, KDL::Joint::RotAxis),
                                origin);
        case Linkra::UrdfDof::slide:
            return KDL::Segment(joint.child_link_name,
                                KDL::Joint(joint.name, origin.p, axis, KDL::Joint::TransAxis),
                                origin);
        case Linkra::UrdfDof::none:
            break;
    }
    // Fixed joints, and any kind with no degree of freedom, still carry the origin so later frames
    // stay placed.
    return KDL::Segment(joint.child_link_name, KDL::Joint(joint.name, KDL::Joint::None), origin);
}

KdlJointRange kdl_range_of(const urdf::Joint& joint) {
    if (Linkra::urdf_joint_kind(joint.type).limited && joint.limits) {
        return {joint.limits->lower, joint.limits->upper};
    }
    // Unlimited or continuous joints get one turn either way, which is also the range restarts
    // draw from.
    return {-M_PI, M_PI};
}
