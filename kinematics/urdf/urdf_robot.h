#pragma once

// A robot read from a URDF file: the skeleton of its solved chains, its movable joints by name
// with their values in the file's units, the effectors at its tip links and the links' visuals.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../effector.h"
#include "../joint_base.h"
#include "../skeleton.h"
#include "urdf_joint_kind.h"
#include "urdf_visual.h"

namespace Linkra {

// One movable joint of the file and the degree of freedom that carries it.
struct UrdfJoint {
    std::string name;
    JointBase::DOFBase* dof;
    // Revolute or continuous: radians in the file, degrees in the degree of freedom.
    // Prismatic: metres in both.
    bool angular;
    bool limited;
    // In the file's units; meaningful only when limited.
    double lower;
    double upper;
    // The file's kind of joint: its unit among others.
    const UrdfJointKind* kind = nullptr;
};

// A tip link and the effector at its origin.
struct UrdfTip {
    std::string link;
    Effector* effector;
};

class UrdfRobot {
  public:
    UrdfRobot() = default;
    UrdfRobot(const UrdfRobot&) = delete;
    UrdfRobot& operator=(const UrdfRobot&) = delete;

    // The index of the movable joint of that name in `joints`, or -1.
    int joint_index(const std::string& name) const;
    // The joint's solver value in the file's units, within its limits.
    double joint_value(int index) const;
    // Sets the joint's solver and displayed values from the file's units, clamped into its
    // limits, and those of the joints that follow it.
    void set_joint_value(int index, double value);

    // The robot's name in the file.
    std::string name;
    // Links in the file's base frame and units (metres, Z up as the file has it).
    Skeleton skeleton;
    // The movable joints of the solved chains, from the root outward: the Jacobian's columns.
    std::vector<UrdfJoint> joints;
    // The mimic joints on the solved chains that follow one of `joints` (JointBase::DOFBase::
    // leader), in the file's order.
    std::vector<UrdfJoint> followers;
    // In the order they were named.
    std::vector<UrdfTip> tips;
    // The body of each link of the solved chains, by the link's name.
    std::map<std::string, RigidBody*> link_bodies;
    // Every visual of every link, the solved chains' and the rest, in the order of the links'
    // names and then the file's.
    std::vector<UrdfVisual> visuals;
};

}  // namespace Linkra
