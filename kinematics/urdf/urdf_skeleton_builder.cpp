#include "kinematics/urdf/urdf_skeleton_builder.h"

#include "kinematics/urdf/urdf_joint_kind.h"
#include "kinematics/urdf/urdf_pose.h"
#include "math/scalar.h"
#include "math/transforms.h"

using IkMath::degrees;
using IkMath::identity;
using IkMath::Mat4;
using IkMath::Vec3;

namespace Linkra {

namespace {

// A rotates the degree of freedom's own axis (x for a turn, y for a slide) onto the file's
// axis. With the parent's child attachment origin · A and the child's parent attachment A, the
// child frame is parent · origin · A · dof(q) · A^-1, and A · rotation(x, q) · A^-1 is
// rotation(axis, q) (A · translation(y q) · A^-1 is translation(axis q)): the file's frame.
Eigen::Isometry3d axis_turn(const urdf::Joint& joint) {
    Eigen::Isometry3d result = Eigen::Isometry3d::Identity();
    const UrdfDof dof = urdf_joint_kind(joint.type).dof;
    if (dof == UrdfDof::none) {
        return result;
    }
    const Eigen::Vector3d own =
        dof == UrdfDof::slide ? Eigen::Vector3d::UnitY() : Eigen::Vector3d::UnitX();
    const Eigen::Vector3d axis(joint.axis.x, joint.axis.y, joint.axis.z);
    // FromTwoVectors also handles the opposite direction, turning half a turn. The axis is
    // scaled before it is squared, so that a file's axis such as (0, 0, -1e-170), whose squares
    // underflow even in double precision, keeps its direction.
    result.rotate(Eigen::Quaterniond::FromTwoVectors(own, axis.stableNormalized()));
    return result;
}

// The child attachment at the joint: origin · A.
Mat4 joint_attachment(const urdf::Joint& joint) {
    return to_mat4(isometry_of(joint.parent_to_joint_origin_transform) * axis_turn(joint));
}

class Builder {
  public:
    Builder(const urdf::ModelInterface& model, const UrdfChains& chains)
        : model_(model), chains_(chains), robot_(std::make_unique<UrdfRobot>()) {}

    std::unique_ptr<UrdfRobot> build() {
        const urdf::Link& root = *model_.getRoot();
        add_subtree(root, add_body(root, identity()));
        for (const std::string& tip : chains_.tips) {
            robot_->tips.push_back({tip, robot_->link_bodies.at(tip)->add_effector(Vec3(0, 0, 0))});
        }
        attach_followers();
        return std::move(robot_);
    }

  private:
    std::vector<urdf::JointConstSharedPtr> solved_children(const urdf::Link& link) const {
        std::vector<urdf::JointConstSharedPtr> children;
        for (const urdf::JointSharedPtr& joint : link.child_joints) {
            if (chains_.links.count(joint->child_link_name) != 0) {
                children.push_back(joint);
            }
        }
        return children;
    }

    // The link's body, hanging by parent_attachment. A body has one child attachment: that of
    // the link's one solved child joint, or the link's origin when it has none or several.
    RigidBody* add_body(const urdf::Link& link, const Mat4& parent_attachment) {
        const std::vector<urdf::JointConstSharedPtr> children = solved_children(link);
        RigidBody* body = robot_->skeleton.add_body(
            parent_attachment, children.size() == 1 ? joint_attachment(*children[0]) : identity());
        robot_->link_bodies[link.name] = body;
        return body;
    }

    // The joints below the link's body. With several solved children each hangs on a body of
    // its own, joined to the link's body by a fixed joint.
    void add_subtree(const urdf::Link& link, RigidBody* body) {
        const std::vector<urdf::JointConstSharedPtr> children = solved_children(link);
        if (children.size() == 1) {
            add_joint(body, *children[0]);
            return;
        }
        for (const urdf::JointConstSharedPtr& joint : children) {
            RigidBody* branch = robot_->skeleton.add_body(identity(), joint_attachment(*joint));
            add_joint_object(body, branch);
            add_joint(branch, *joint);
        }
    }

    // The file's joint from the body at its origin to its child link, then what hangs below.
    // Joints are listed parent first, so that the columns run from the root outward.
    void add_joint(RigidBody* parent, const urdf::Joint& joint) {
        const urdf::Link& child_link = *model_.getLink(joint.child_link_name);
        RigidBody* child = add_body(child_link, to_mat4(axis_turn(joint)));
        JointBase* linkra_joint = add_joint_object(parent, child);
        if (urdf_joint_kind(joint.type).dof != UrdfDof::none) {
            robot_->joints.push_back(movable_joint(joint, *linkra_joint));
            if (joint.mimic) {
                mimics_.push_back(&joint);
            }
        }
        add_subtree(child_link, child);
    }

    JointBase* add_joint_object(RigidBody* parent, RigidBody* child) {
        auto joint = std::make_unique<JointBase>(parent, child);
        JointBase* result = joint.get();
        robot_->skeleton.joints.push_back(std::move(joint));
        return result;
    }

    // A turn about the joint's x axis, or a slide along its y axis, with the file's limits
    // (radians become degrees), starting at the zero pose brought into the limits.
    static UrdfJoint movable_joint(const urdf::Joint& joint, JointBase& linkra_joint) {
        const UrdfJointKind& kind = urdf_joint_kind(joint.type);
        UrdfJoint entry{joint.name, &linkra_joint.dof_x, true, false, 0, 0, &kind};
        if (kind.dof == UrdfDof::slide) {
            entry.dof = &linkra_joint.dof_slide;
            entry.angular = false;
        }
        entry.dof->enabled = true;
        if (kind.limited && joint.limits) {
            entry.limited = true;
            entry.lower = joint.limits->lower;
            entry.upper = joint.limits->upper;
            const auto lower = static_cast<float>(entry.lower);
            const auto upper = static_cast<float>(entry.upper);
            entry.dof->limited = true;
            entry.dof->lower = entry.angular ? degrees(lower) : lower;
            entry.dof->upper = entry.angular ? degrees(upper) : upper;
        }
        entry.dof->constrain();
        return entry;
    }

    // A mimic joint whose leader is on the solved chains follows it: value = multiplier *
    // leader + offset, the leader's own mimic (if any) composed in. It is no longer one of the
    // robot's joints, whose values are the solve's unknowns. One whose leader is elsewhere
    // stays an ordinary joint.
    void attach_followers() {
        for (const urdf::Joint* joint : mimics_) {
            double multiplier = 1;
            double offset = 0;
            const urdf::Joint* leader = joint;
            // A cycle of mimics cannot go on longer than there are joints.
            for (std::size_t hops = 0; leader->mimic && hops <= mimics_.size(); ++hops) {
                multiplier *= leader->mimic->multiplier;
                offset = leader->mimic->multiplier * offset + leader->mimic->offset;
                const urdf::JointConstSharedPtr next = model_.getJoint(leader->mimic->joint_name);
                if (!next) {
                    break;
                }
                leader = next.get();
            }
            const int follower = robot_->joint_index(joint->name);
            const int led = robot_->joint_index(leader->name);
            if (leader->mimic || led < 0 || led == follower) {
                continue;
            }
            UrdfJoint& entry = robot_->joints[static_cast<std::size_t>(follower)];
            const UrdfJoint& leading = robot_->joints[static_cast<std::size_t>(led)];
            constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;
            const double follower_unit = entry.angular ? kDegreesPerRadian : 1;
            const double leader_unit = leading.angular ? kDegreesPerRadian : 1;
            entry.dof->leader = leading.dof;
            entry.dof->follow_factor = static_cast<float>(multiplier * follower_unit / leader_unit);
            entry.dof->follow_offset = static_cast<float>(offset * follower_unit);
            entry.dof->follow_column_factor = static_cast<float>(multiplier);
            robot_->followers.push_back(entry);
            robot_->joints.erase(robot_->joints.begin() + follower);
        }
        robot_->skeleton.follow_leaders();
    }

    const urdf::ModelInterface& model_;
    const UrdfChains& chains_;
    std::unique_ptr<UrdfRobot> robot_;
    std::vector<const urdf::Joint*> mimics_;
};

}  // namespace

std::unique_ptr<UrdfRobot> build_urdf_robot(const urdf::ModelInterface& model,
                                            const UrdfChains& chains) {
    return Builder(model, chains).build();
}

}  // namespace Linkra
