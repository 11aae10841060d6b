#include "bench/kdl_urdf.h"

#include <cmath>

namespace {

KDL::Frame frame_of(const urdf::Pose& pose) {
    const urdf::Rotation& q = pose.rotation;
    return KDL::Frame(KDL::Rotation::Quaternion(q.x, q.y, q.z, q.w),
                      KDL::Vector(pose.position.x, pose.position.y, pose.position.z));
}

}  // namespace

KDL::Segment kdl_segment_of(const urdf::Joint& joint) {
    const KDL::Frame origin = frame_of(joint.parent_to_joint_origin_transform);
    const KDL::Vector axis = origin.M * KDL::Vector(joint.axis.x, joint.axis.y, joint.axis.z);
    switch (joint.type) {
        case urdf::Joint::REVOLUTE:
        case urdf::Joint::CONTINUOUS:
            return KDL::Segment(joint.child_link_name,
                                KDL::Joint(joint.name, origin.p, axis, KDL::Joint::RotAxis),
                                origin);
        case urdf::Joint::PRISMATIC:
            return KDL::Segment(joint.child_link_name,
                                KDL::Joint(joint.name, origin.p, axis, KDL::Joint::TransAxis),
                                origin);
        default:
            return KDL::Segment(joint.child_link_name, KDL::Joint(joint.name, KDL::Joint::None),
                                origin);
    }
}

KdlJointRange kdl_range_of(const urdf::Joint& joint) {
    if (joint.type != urdf::Joint::CONTINUOUS && joint.limits) {
        return {joint.limits->lower, joint.limits->upper};
    }
    return {-M_PI, M_PI};
}
