#include "bench/real_arms_kdl.h"

#include <urdf_parser/urdf_parser.h>
#include <chrono>
#include <cmath>

#include "bench/kdl_angle.h"
#include "bench/kdl_urdf.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDamping = 0.001;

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
    errors.orientation = pose ? kdl_angle_between(frame.M, goal.M) : 0.0;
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
        const KDL::Segment segment = kdl_segment_of(*joint);
        arm.chain.addSegment(segment);
        if (segment.getJoint().getType() != KDL::Joint::None) {
            const KdlJointRange range = kdl_range_of(*joint);
            lower.push_back(range.lower);
            upper.push_back(range.upper);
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
KdlArmSolver::KdlArmSolver(const KdlArm& arm, bool pose, const Linkra::GoalSolverSettings& settings)
    : arm_(arm),
      pose_(pose),
      settings_(settings),
      fk_(arm.chain),
      velocity_(arm.chain),
      solver_(arm.chain, arm.lower, arm.upper, fk_, velocity_, 1) {
    Eigen::MatrixXd position_rows = Eigen::MatrixXd::Zero(6, 6);
    position_rows.diagonal().head(pose ? 6 : 3).setOnes();
    velocity_.setWeightTS(position_rows);
    velocity_.setLambda(kDamping);
}

Linkra::GoalResult KdlArmSolver::solve(const KDL::Frame& goal, const KDL::JntArray& start,
                                       std::mt19937& random) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(settings_.time_budget_ms));
    const KDL::Frame target = pose_ ? goal : KDL::Frame(goal.p);

    Linkra::GoalResult solution;
    KDL::JntArray q = start;
    KDL::JntArray next(q.rows());
    KDL::JntArray best = q;
    double best_error = INFINITY;
    for (;;) {
        Linkra::StartProgress progress;
        for (int i = 0;; ++i) {
            const double error = errors_of(fk_, q, goal, pose_, settings_).measured;
            if (error < best_error) {
                best_error = error;
                best = q;
            }
            if (error <= 1 || i == settings_.iterations || !progress.continues(i, error) ||
                Clock::now() >= deadline) {
                break;
            }
            solver_.CartToJnt(q, target, next);
            q = next;
            ++solution.iterations;
        }
        if (best_error <= 1 || solution.restarts >= settings_.restarts ||
            Clock::now() >= deadline) {
            break;
        }
        ++solution.restarts;
        for (unsigned j = 0; j < q.rows(); ++j) {
            q(j) = std::uniform_real_distribution<double>(arm_.lower(j), arm_.upper(j))(random);
        }
    }
    const KdlErrors errors = errors_of(fk_, best, goal, pose_, settings_);
    solution.reached = errors.measured <= 1;
    solution.position_error = errors.position;
    solution.has_orientation = pose_;
    solution.orientation_error = errors.orientation;
    return solution;
}
