#include "bench/real_arms_kdl.h"

#include <urdf_parser/urdf_parser.h>
#include <chrono>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainiksolverpos_nr_jl.hpp>
#include <kdl/chainiksolvervel_wdls.hpp>

#include "kinematics/urdf/urdf_joint_kind.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDamping = 0.001;

KDL::Frame frame_of(const urdf::Pose& pose) {
    const urdf::Rotation& q = pose.rotation;
    return KDL::Frame(KDL::Rotation::Quaternion(q.x, q.y, q.z, q.w),
                      KDL::Vector(pose.position.x, pose.position.y, pose.position.z));
}

// The joint at the child link's origin, its axis given in the parent link's frame.
KDL::Segment segment_of(const urdf::Joint& joint) {
    const KDL::Frame origin = frame_of(joint.parent_to_joint_origin_transform);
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
    return KDL::Segment(joint.child_link_name, KDL::Joint(joint.name, KDL::Joint::None), origin);
}

// How far the tip is from the goal: the distance, and for a pose goal also the angle of the
// turn between the frames (radians), each in units of its tolerance; the worse of the two, so
// at most 1 when reached, as Linkra's goal solver measures it.
struct KdlErrors {
    double position = 0;
    double orientation = 0;
    double measured = 0;
};

KdlErrors errors_of(KDL::ChainFkSolverPos_recursive& fk, const KDL::JntArray& q,
                    const KDL::Frame& goal, bool pose, const Linkra::GoalSolverSettings& settings) {
    KDL::Frame frame;
    fk.JntToCart(q, frame);
    KdlErrors errors;
    errors.position = (frame.p - goal.p).Norm();
    errors.orientation = pose ? KDL::diff(frame.M, goal.M).Norm() : 0.0;
    errors.measured = std::max(errors.position / settings.tolerance,
                               errors.orientation / settings.angle_tolerance);
    return errors;
}

}  // namespace

bool kdl_arm_from_urdf(const std::string& path, const std::string& tip, KdlArm& arm,
                       std::string& error) {
    const urdf::ModelInterfaceSharedPtr model = urdf::parseURDFFile(path);
    if (!model || !model->getLink(tip)) {
        error = path + ": cannot be read, or has no link '" + tip + "'";
        return false;
    }
    std::vector<urdf::JointConstSharedPtr> joints;
    for (urdf::LinkConstSharedPtr link = model->getLink(tip); link->parent_joint;
         link = link->getParent()) {
        joints.insert(joints.begin(), link->parent_joint);
    }
    std::vector<double> lower;
    std::vector<double> upper;
    for (const urdf::JointConstSharedPtr& joint : joints) {
        const KDL::Segment segment = segment_of(*joint);
        arm.chain.addSegment(segment);
        if (segment.getJoint().getType() != KDL::Joint::None) {
            const bool limited = Linkra::urdf_joint_kind(joint->type).limited && joint->limits;
            lower.push_back(limited ? joint->limits->lower : -1e9);
            upper.push_back(limited ? joint->limits->upper : 1e9);
        }
    }
    arm.lower.resize(static_cast<unsigned>(lower.size()));
    arm.upper.resize(static_cast<unsigned>(upper.size()));
    for (std::size_t i = 0; i < lower.size(); ++i) {
        arm.lower(static_cast<unsigned>(i)) = lower[i];
        arm.upper(static_cast<unsigned>(i)) = upper[i];
    }
    return true;
}

KDL::Frame kdl_tip_frame(const KdlArm& arm, const KDL::JntArray& q) {
    KDL::ChainFkSolverPos_recursive fk(arm.chain);
    KDL::Frame frame;
    fk.JntToCart(q, frame);
    return frame;
}

// NR_JL stops on the whole twist, which never vanishes for a position goal: it is run one
// iteration at a time, its velocity solver weighted to the three position rows (all six for a
// pose goal), and the errors checked here as for Linkra. With position weights the undamped
// weighted solver divides by the zero singular values of the rotation rows (NaN): a damping of
// 0.001 keeps it finite, and the same damping serves pose goals.
Linkra::GoalResult kdl_solve_goal(const KdlArm& arm, const KDL::Frame& goal, bool pose,
                                  const KDL::JntArray& start,
                                  const Linkra::GoalSolverSettings& settings,
                                  std::mt19937& random) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(settings.time_budget_ms));
    KDL::ChainFkSolverPos_recursive fk(arm.chain);
    KDL::ChainIkSolverVel_wdls velocity(arm.chain);
    Eigen::MatrixXd position_rows = Eigen::MatrixXd::Zero(6, 6);
    position_rows.diagonal().head(pose ? 6 : 3).setOnes();
    velocity.setWeightTS(position_rows);
    velocity.setLambda(kDamping);
    KDL::ChainIkSolverPos_NR_JL solver(arm.chain, arm.lower, arm.upper, fk, velocity, 1);
    const KDL::Frame target = pose ? goal : KDL::Frame(goal.p);

    Linkra::GoalResult solution;
    KDL::JntArray q = start;
    KDL::JntArray next(q.rows());
    KDL::JntArray best = q;
    double best_error = INFINITY;
    for (;;) {
        Linkra::StartProgress progress;
        for (int i = 0;; ++i) {
            const double error = errors_of(fk, q, goal, pose, settings).measured;
            if (error < best_error) {
                best_error = error;
                best = q;
            }
            if (error <= 1 || i == settings.iterations || !progress.continues(i, error) ||
                Clock::now() >= deadline) {
                break;
            }
            solver.CartToJnt(q, target, next);
            q = next;
            ++solution.iterations;
        }
        if (best_error <= 1 || solution.restarts >= settings.restarts || Clock::now() >= deadline) {
            break;
        }
        ++solution.restarts;
        for (unsigned j = 0; j < q.rows(); ++j) {
            q(j) = std::uniform_real_distribution<double>(arm.lower(j), arm.upper(j))(random);
        }
    }
    const KdlErrors errors = errors_of(fk, best, goal, pose, settings);
    solution.reached = errors.measured <= 1;
    solution.position_error = errors.position;
    solution.has_orientation = pose;
    solution.orientation_error = errors.orientation;
    return solution;
}
