#pragma once

// An articulated figure: rigid bodies joined by joints, solved toward its effectors' goals.

#include <memory>
#include <vector>

#include "../math/matrix.h"
#include "joint_base.h"
#include "joint_hinge.h"
#include "rigid_body.h"
#include "solver_method.h"
#include "solver_pose.h"

namespace Vantor::Shading {
class ShaderProgram;
}

namespace Linkra {

class JacobianWorkspace;

class Skeleton {
  public:
    Skeleton();
    ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    RigidBody* add_body(const IkMath::Mat4& parent_attachment,
                        const IkMath::Mat4& child_attachment);
    // A hinge from parent to child starting at the angle in degrees.
    JointHinge* add_hinge(RigidBody* parent, RigidBody* child, float angle);

    // That many iterations of the method in solver_settings (the pseudoinverse unless changed)
    // on the solver values (none for 0 or less), toward every effector's goals (three rows per
    // position goal, three more per orientation goal) with every enabled degree of freedom.
    // The storage for a Jacobian larger than 6 x 8 is taken when its shape first differs from
    // the last iteration's: iterations with the same goals allocate nothing.
    void solve(int iterations);
    // One iteration, with every joint's transform taken from `pose`, which must have been made
    // for the current solver values (a caller that has just measured its errors through the
    // same pose saves computing the transforms twice). The pose is stale afterwards.
    void solve_once(SolverPose& pose);
    // Sets every degree of freedom that follows another from its leader (JointBase::DOFBase::
    // leader); each iteration does so after its step.
    void follow_leaders();

    // The diagnostic overlay, drawn with immediate mode into the program in use, which already
    // holds the view and projection; all positions are the displayed ones. Defined by the
    // skeleton drawing library (Linkra::Drawing), not by the kinematics core.
    // A red point at every joint's pivot.
    void draw_joint_points(Vantor::Shading::ShaderProgram* program) const;
    // A white point at every body's origin, then each effector in yellow and its goal in
    // orange.
    void draw_body_points(Vantor::Shading::ShaderProgram* program) const;
    // A dark grey line from each effector to its goal. Drawn with a program that draws lines:
    // a point program's fragments lie outside any point sprite here and may all be dropped.
    void draw_goal_lines(Vantor::Shading::ShaderProgram* program) const;
    // A line for every body between its attachments, in the caller's colour and model matrix.
    void draw_bones(Vantor::Shading::ShaderProgram* program) const;
    // The gizmos of every joint's degrees of freedom, in the frame of its pivot, size times
    // their own size across (a slide's values along its axis stay as they are).
    void draw_dof_gizmos(Vantor::Shading::ShaderProgram* program, float size = 1.0f) const;

    // In creation order; the joints' order is the Jacobian's column order.
    std::vector<std::unique_ptr<RigidBody>> bodies;
    std::vector<std::unique_ptr<JointBase>> joints;

    SolverSettings solver_settings;
    // The singular values of the last iteration's Jacobian and which of them the step used.
    SolverReport solver_report;

  private:
    friend class SolverPose;

    // With solver_settings.hold_joints_at_limits, the columns of the degrees of freedom held at
    // a limit become zero.
    void zero_held_columns(const JacobianView& J) const;

    // The linear system of a Jacobian beyond the fixed shape; made when first needed.
    std::unique_ptr<JacobianWorkspace> workspace_;
    // SolverPose's transforms for the joints past the ones it keeps in place.
    mutable std::vector<SolverPose::Entry> pose_entries_;
};

}  // namespace Linkra
