/*
 * Maps a urdf::Joint type code to its kind by a linear search over a fixed table, and joins the
 * names of the accepted kinds into one list, built once.
 */
#include "kinematics/urdf/urdf_joint_kind.h"

#include <urdf_model/joint.h>

#include <vector>

namespace Linkra {

namespace {

// Fields in UrdfJointKind's order; only revolute and prismatic are bound by the file's limits.
const UrdfJointKind kKinds[] = {
    {urdf::Joint::REVOLUTE, "revolute", false, UrdfDof::angle, "rad", true},
    {urdf::Joint::CONTINUOUS, "continuous", false, UrdfDof::angle, "rad", false},
    {urdf::Joint::PRISMATIC, "prismatic", false, UrdfDof::slide, "m", true},
    {urdf::Joint::FIXED, "fixed", false, UrdfDof::none, "", false},
    {urdf::Joint::FLOATING, "floating", true, UrdfDof::none, "", false},
    {urdf::Joint::PLANAR, "planar", true, UrdfDof::none, "", false},
};

// Returned for any type the table lacks, so a caller always gets a refused kind, never nothing.
const UrdfJointKind kUnknown = {urdf::Joint::UNKNOWN, "unknown", true, UrdfDof::none, "", false};

}  // namespace

const UrdfJointKind& urdf_joint_kind(int type) {
    for (const UrdfJointKind& kind : kKinds) {
        if (kind.type == type) {
            return kind;
        }
    }
    return kUnknown;
}

const std::string& solvable_urdf_joint_kinds() {
    // Built on the first call and kept; from the table it reads "revolute, continuous, prismatic
    // and fixed".
    static const std::string list = [] {
        std::vector<const char*> names;
        for (const UrdfJointKind& kind : kKinds) {
            if (!kind.refused) {
                names.push_back(kind.name);
            }
        }
        std::string joined;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // No separator before the first name, " and " before the last, ", " otherwise.
            joined += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ");
            joined += names[i];
        }
        return joined;
    }();
    return list;
}

}  // namespace Linkra
