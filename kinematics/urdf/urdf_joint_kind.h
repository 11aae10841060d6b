#pragma once

// What Linkra makes of each kind of URDF joint, in one place: whether a solved chain may hold
// it, the degree of freedom that carries it, the unit of its value in the file and whether the
// file's limits bind it.

#include <string>

namespace Linkra {

enum class UrdfDof {
    // Nothing moves: the joint only places its child.
    none,
    // A turn about the joint's axis, in degrees inside Linkra.
    angle,
    // A slide along the joint's axis.
    slide,
};

struct UrdfJointKind {
    // urdf::Joint's type.
    int type;
    // As a file writes it.
    const char* name;
    // A solved chain cannot hold it.
    bool refused;
    UrdfDof dof;
    // Of its value in the file: "rad", "m", or "" with no degree of freedom.
    const char* unit;
    // The file's <limit> bounds its value.
    bool limited;
};

// The kind of that urdf::Joint type; one the table does not know reads as a refused kind.
const UrdfJointKind& urdf_joint_kind(int type);
// The names of the kinds that a solved chain may hold, as a list ("revolute, continuous,
// prismatic and fixed").
const std::string& solvable_urdf_joint_kinds();

}  // namespace Linkra
