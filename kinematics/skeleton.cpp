#include "kinematics/skeleton.h"

#include "kinematics/jacobian.h"
#include "kinematics/jacobian_workspace.h"
#include "kinematics/method_step.h"
#include "kinematics/solver_pose.h"

using IkMath::Mat4;

namespace Linkra {

namespace {

// Whether the skeleton's system fits the fixed shape. One effector's rows always fit, so for
// the demo arm only the columns are counted: walking the effectors would cost its iteration
// more than the rest of this test.
bool fits_fixed_shape(const Skeleton& skeleton) {
    std::size_t effectors = 0;
    for (const auto& body : skeleton.bodies) {
        effectors += body->effectors.size();
    }
    if (effectors > 1) {
        return jacobian_size(skeleton).fits_fixed_shape();
    }
    int columns = 0;
    for (const auto& joint : skeleton.joints) {
        columns += joint->column_count();
    }
    return columns <= kJacobianColumns;
}

bool has_followers(const Skeleton& skeleton) {
    for (const auto& joint : skeleton.joints) {
        if (joint->dof_x.leader != nullptr || joint->dof_y.leader != nullptr ||
            joint->dof_z.leader != nullptr || joint->dof_slide.leader != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

Skeleton::Skeleton() = default;

Skeleton::~Skeleton() {
    bodies.clear();
    joints.clear();
}

RigidBody* Skeleton::add_body(const Mat4& parent_attachment, const Mat4& child_attachment) {
    bodies.push_back(std::make_unique<RigidBody>(parent_attachment, child_attachment));
    return bodies.back().get();
}

JointHinge* Skeleton::add_hinge(RigidBody* parent, RigidBody* child, float angle) {
    auto hinge = std::make_unique<JointHinge>(parent, child, angle);
    JointHinge* result = hinge.get();
    joints.push_back(std::move(hinge));
    return result;
}

// Every joint's transform is needed for every effector's columns and position: the pose
// computes each once for the iteration.
void Skeleton::solve(int iterations) {
    for (int i = 0; i < iterations; ++i) {
        SolverPose pose(*this);
        solve_once(pose);
    }
}

// One linearisation, in the fixed 6 x 8 shape where it fits: J holds d(position)/d(dof) of every
// effector for every enabled degree of freedom, E the goal minus the position, and the method turns
// them into the step delT (for the pseudoinverse, delT = J+ * E, the least-squares step of smallest
// norm).
void Skeleton::solve_once(SolverPose& pose) {
    if (!fits_fixed_shape(*this)) {
        const JacobianSize needed = jacobian_size(*this);
        if (!workspace_) {
            workspace_ = std::make_unique<JacobianWorkspace>();
        }
        workspace_->resize(needed);
        assemble_jacobian(*this, pose, workspace_->jacobian_view());
        zero_held_columns(workspace_->jacobian_view());
        assemble_error(*this, pose, workspace_->error_view());
        const Eigen::VectorXf& delT = workspace_->step(solver_settings, solver_report);
        int column = 0;
        for (const auto& joint : joints) {
            joint->apply_step(delT.data(), needed.columns, column);
        }
        follow_leaders();
        return;
    }
    Jacobian J;
    const JacobianSize size = assemble_jacobian(*this, pose, J);
    zero_held_columns(J);
    const ErrorVector E = assemble_error(*this, pose);
    const Step delT = method_step(J, E, solver_settings, solver_report, size);
    int column = 0;
    for (const auto& joint : joints) {
        joint->apply_step(delT[0], kJacobianColumns, column);
    }
    if (has_followers(*this)) {
        follow_leaders();
    }
}

void Skeleton::zero_held_columns(const JacobianView& J) const {
    if (!solver_settings.hold_joints_at_limits) {
        return;
    }
    int column = 0;
    for (const auto& joint : joints) {
        joint->zero_held_columns(J, column);
    }
}

void Skeleton::follow_leaders() {
    for (const auto& joint : joints) {
        joint->follow_leaders();
    }
}

}  // namespace Linkra
