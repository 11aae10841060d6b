#include "kinematics/urdf/urdf_chains.h"

#include <sstream>

#include "kinematics/urdf/urdf_joint_kind.h"

namespace Linkra {

namespace {

bool movable(const urdf::Joint& joint) {
    return urdf_joint_kind(joint.type).dof != UrdfDof::none;
}

int movable_joints_above(const urdf::ModelInterface& model, const std::string& link) {
    int count = 0;
    for (urdf::LinkConstSharedPtr l = model.getLink(link); l && l->parent_joint;
         l = l->getParent()) {
        count += movable(*l->parent_joint) ? 1 : 0;
    }
    return count;
}

std::string default_tip(const urdf::ModelInterface& model,
                        const std::vector<std::string>& link_order) {
    std::string best;
    int most = -1;
    for (const std::string& name : link_order) {
        const urdf::LinkConstSharedPtr link = model.getLink(name);
        if (link && link->child_joints.empty()) {
            const int count = movable_joints_above(model, name);
            if (count > most) {
                best = name;
                most = count;
            }
        }
    }
    return best;
}

// Why the joint cannot be solved, or "" when it can.
std::string joint_fault(const urdf::Joint& joint) {
    std::ostringstream out;
    out << "joint '" << joint.name << "': ";
    const UrdfJointKind& kind = urdf_joint_kind(joint.type);
    if (kind.refused) {
        out << kind.name << " joints cannot be solved (" << solvable_urdf_joint_kinds() << " can)";
        return out.str();
    }
    if (kind.limited && joint.limits && joint.limits->lower > joint.limits->upper) {
        out << "lower limit " << joint.limits->lower << " is above upper limit "
            << joint.limits->upper;
        return out.str();
    }
    // urdfdom refuses a component that is no finite number; any other axis but zero has a
    // direction, which the skeleton builder takes however short or long the axis is.
    if (movable(joint) && joint.axis.x == 0 && joint.axis.y == 0 && joint.axis.z == 0) {
        out << "axis has zero length";
        return out.str();
    }
    return "";
}

// Why a goal at the tip could never be approached, or "": no movable joint carries it.
std::string tip_fault(const urdf::ModelInterface& model, const std::string& tip, bool named) {
    if (movable_joints_above(model, tip) > 0) {
        return "";
    }
    const std::string root = model.getRoot()->name;
    return "link '" + tip + "'" + (named ? "" : " (the default tip)") + ": no movable joint " +
           (tip == root ? "above it (it is the root link)"
                        : "between it and the root link '" + root + "'") +
           ", so nothing can move it toward a goal";
}

}  // namespace

bool select_chains(const urdf::ModelInterface& model, const std::vector<std::string>& link_order,
                   const std::vector<std::string>& named_tips, UrdfChains& chains,
                   std::string& reason) {
    chains.tips = named_tips;
    if (chains.tips.empty()) {
        chains.tips.push_back(default_tip(model, link_order));
    }
    for (const std::string& tip : chains.tips) {
        if (!model.getLink(tip)) {
            reason = "link '" + tip + "': no such link in the file";
            return false;
        }
        reason = tip_fault(model, tip, !named_tips.empty());
        if (!reason.empty()) {
            return false;
        }
        for (urdf::LinkConstSharedPtr l = model.getLink(tip); l; l = l->getParent()) {
            chains.links.insert(l->name);
        }
    }
    // In the file's order, so that the first fault in the file is the one reported.
    chains.movable_joints = 0;
    for (const std::string& name : link_order) {
        const urdf::LinkConstSharedPtr link = model.getLink(name);
        if (chains.links.count(name) == 0 || !link || !link->parent_joint) {
            continue;
        }
        reason = joint_fault(*link->parent_joint);
        if (!reason.empty()) {
            return false;
        }
        chains.movable_joints += movable(*link->parent_joint) ? 1 : 0;
    }
    return true;
}

}  // namespace Linkra
