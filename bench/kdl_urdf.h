#pragma once

// Orocos KDL segments and joint ranges from a URDF file that urdfdom parsed, for the benchmarks
// that set KDL's solvers beside Linkra's. (KDL's own URDF reader is not in Debian.)

#include <urdf_model/joint.h>
#include <kdl/segment.hpp>

// The segment of the joint's child link: the joint at the child link's origin, its axis given in
// the parent link's frame. Joints other than revolute, continuous and prismatic do not move.
KDL::Segment kdl_segment_of(const urdf::Joint& joint);

// Where a movable joint may go: the file's limits, or one turn either way for a continuous joint
// or one without limits, as Linkra draws its random poses.
struct KdlJointRange {
    double lower;
    double upper;
};
KdlJointRange kdl_range_of(const urdf::Joint& joint);
