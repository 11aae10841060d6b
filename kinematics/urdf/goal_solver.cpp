#include "kinematics/urdf/goal_solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include "kinematics/jacobian_summary.h"
#include "kinematics/orientation_error.h"
#include "kinematics/solver_pose.h"
#include "math/scalar.h"

using IkMath::PI;
using IkMath::Vec3;

namespace Linkra {

namespace {

using Clock = std::chrono::steady_clock;

// dls's lambda, in metres as every row is (the orientation rows weighted below): a singular
// direction of the Jacobian weaker than this, which would turn the joints by many radians for
// a fraction of a millimetre, is damped away; every stronger one steps as the pseudoinverse does
// and converges as fast. The demo's 0.5 suits its goals a few units away, not 0.1 mm.
constexpr float kDamping = 0.001f;
// The longest turn of any joint in one iteration (radians): a longer step leaves the region
// where the linearisation holds and mostly ends at a joint limit.
constexpr float kStepLimit = 1.0f;

// The skeleton's solver for real arms: the orientation rows weighted so that the angle
// tolerance weighs as the position tolerance (jacobian.h), dls through the normal equations
// (the report is not read here), each step limited.
SolverSettings real_arm_solver(const GoalSolverSettings& settings) {
    SolverSettings solver;
    solver.method = settings.method;
    solver.damping = kDamping;
    solver.dls_normal_equations = true;
    solver.step_limit = kStepLimit;
    solver.orientation_weight = static_cast<float>(settings.tolerance / settings.angle_tolerance);
    return solver;
}

void set_pose(UrdfRobot& robot, const std::vector<double>& pose) {
    for (std::size_t i = 0; i < robot.joints.size(); ++i) {
        robot.set_joint_value(static_cast<int>(i), pose[i]);
    }
}

// How far the tips are from their goals: the largest distance and the largest angle (radians).
struct TipErrors {
    double position = 0;
    double orientation = 0;
};

// The length of v in double precision, where the squares of a goal's coordinates cannot
// overflow as they do in single precision from about 1e19 on. NaN, which a far goal can make of
// the joints through the solver's single-precision arithmetic, counts as infinitely far.
double error_length(const Vec3& v) {
    const double x = v(0);
    const double y = v(1);
    const double z = v(2);
    const double result = std::sqrt(x * x + y * y + z * z);
    return std::isnan(result) ? INFINITY : result;
}

// With each joint's transform from `pose`, computed once for every tip and for the iteration
// that follows. Each tip's error in units of its tolerances, the worse of the two, goes to
// `measured` (one per tip).
TipErrors largest_errors(const UrdfRobot& robot, SolverPose& pose,
                         const GoalSolverSettings& settings, double* measured) {
    TipErrors errors;
    for (const UrdfTip& tip : robot.tips) {
        const Effector& effector = *tip.effector;
        const double position = error_length(effector.goal - pose.world_position(effector));
        double orientation = 0;
        if (effector.has_orientation_goal()) {
            orientation = error_length(
                orientation_error(effector.orientation_goal(), pose.world_rotation(effector)));
        }
        errors.position = std::max(errors.position, position);
        errors.orientation = std::max(errors.orientation, orientation);
        *measured++ =
            std::max(position / settings.tolerance, orientation / settings.angle_tolerance);
    }
    return errors;
}

// When a budget of that many milliseconds from now ends; never for 0, no budget.
Clock::time_point deadline_after(double budget_ms) {
    if (budget_ms <= 0) {
        return Clock::time_point::max();
    }
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double, std::milli>(budget_ms));
}

// Each error in units of its tolerance, the worse of the two: at most 1 when reached. The best
// pose over the starts is the one with the least.
double measured_against(const TipErrors& errors, const GoalSolverSettings& settings) {
    return std::max(errors.position / settings.tolerance,
                    errors.orientation / settings.angle_tolerance);
}

// Uniform within the limits (a continuous joint within one turn either way).
double random_joint_value(const UrdfJoint& joint, std::mt19937& random) {
    const double lower = joint.limited ? joint.lower : -PI;
    const double upper = joint.limited ? joint.upper : PI;
    return std::uniform_real_distribution<double>(lower, upper)(random);
}

// random_pose's draws, put into the robot without a vector.
void set_random_pose(UrdfRobot& robot, std::mt19937& random) {
    for (std::size_t i = 0; i < robot.joints.size(); ++i) {
        robot.set_joint_value(static_cast<int>(i), random_joint_value(robot.joints[i], random));
    }
}

// The restarts of a distance solve that are drawn near the seed, each within a wider part of
// the limits than the one before (kNearSeedSpread of half a joint's range, doubling), before
// the rest are drawn anywhere.
constexpr int kNearSeedRestarts = 5;
constexpr double kNearSeedSpread = 0.05;

// The restarts in a row that keep the joints of the tips already reached and draw only the
// others' anew, before one draws every joint.
constexpr int kPartialRestarts = 16;

// The joint of the skeleton that carries `dof`.
const JointBase* joint_of(const Skeleton& skeleton, const JointBase::DOFBase* dof) {
    for (const std::unique_ptr<JointBase>& joint : skeleton.joints) {
        for (int i = 0; i < 4; ++i) {
            if (&joint->dof(i) == dof) {
                return joint.get();
            }
        }
    }
    return nullptr;
}

}  // namespace

const char* solve_type_name(SolveType type) {
    switch (type) {
        case SolveType::distance:
            return "distance";
        case SolveType::manipulability:
            return "manipulability";
        case SolveType::speed:
            break;
    }
    return "speed";
}

bool solve_type_from_name(const char* name, SolveType& type) {
    for (const SolveType candidate : kSolveTypes) {
        if (std::strcmp(name, solve_type_name(candidate)) == 0) {
            type = candidate;
            return true;
        }
    }
    return false;
}

std::vector<double> zero_pose(const UrdfRobot& robot) {
    std::vector<double> pose(robot.joints.size(), 0.0);
    for (std::size_t i = 0; i < pose.size(); ++i) {
        const UrdfJoint& joint = robot.joints[i];
        if (joint.limited) {
            pose[i] = std::min(std::max(0.0, joint.lower), joint.upper);
        }
    }
    return pose;
}

std::vector<double> random_pose(const UrdfRobot& robot, std::mt19937& random) {
    std::vector<double> pose(robot.joints.size());
    for (std::size_t i = 0; i < pose.size(); ++i) {
        pose[i] = random_joint_value(robot.joints[i], random);
    }
    return pose;
}

bool StartProgress::continues(int iteration, double error) {
    double& before = recent_[iteration % kWindow];
    const bool stuck = iteration >= kWindow && !(error < kFraction * before);
    before = error;
    return !stuck;
}

GoalSolver::GoalSolver(UrdfRobot& robot, const GoalSolverSettings& settings)
    : robot_(robot), settings_(settings) {
    const std::size_t joints = robot.joints.size();
    const auto sized = [joints] {
        KeptPose pose;
        pose.dofs.resize(joints);
        pose.joints.resize(joints);
        return pose;
    };
    best_ = sized();
    current_ = sized();
    reached_.resize(static_cast<std::size_t>(std::max(1, settings.solutions)), sized());
    find_tips_moved();
}

// A joint moves a tip when the tip's body hangs below it or below a joint that follows it.
void GoalSolver::find_tips_moved() {
    const std::size_t joints = robot_.joints.size();
    moves_tip_.assign(robot_.tips.size() * joints, 0);
    tip_errors_.assign(robot_.tips.size(), INFINITY);
    for (std::size_t t = 0; t < robot_.tips.size(); ++t) {
        const RigidBody& body = *robot_.tips[t].effector->body;
        for (std::size_t j = 0; j < joints; ++j) {
            const JointBase::DOFBase* dof = robot_.joints[j].dof;
            bool moves = joint_of(robot_.skeleton, dof)->moves(body);
            for (const UrdfJoint& follower : robot_.followers) {
                moves = moves || (follower.dof->leader == dof &&
                                  joint_of(robot_.skeleton, follower.dof)->moves(body));
            }
            moves_tip_[t * joints + j] = moves ? 1 : 0;
        }
    }
}

void GoalSolver::set_goals(const std::vector<TipGoal>& goals) {
    result_.has_orientation = false;
    for (std::size_t i = 0; i < goals.size() && i < robot_.tips.size(); ++i) {
        Effector& effector = *robot_.tips[i].effector;
        effector.goal = goals[i].position;
        if (goals[i].has_orientation) {
            effector.set_orientation_goal(goals[i].orientation);
            result_.has_orientation = true;
        } else {
            effector.clear_orientation_goal();
        }
    }
}

// The degrees of freedom's own values are kept and restored exactly, with no unit round trip.
void GoalSolver::keep(KeptPose& kept) const {
    for (std::size_t i = 0; i < robot_.joints.size(); ++i) {
        kept.dofs[i] = robot_.joints[i].dof->value;
        kept.joints[i] = robot_.joint_value(static_cast<int>(i));
    }
}

void GoalSolver::restore(const KeptPose& kept) {
    for (std::size_t i = 0; i < robot_.joints.size(); ++i) {
        robot_.joints[i].dof->value = kept.dofs[i];
        robot_.joints[i].dof->displayed = kept.dofs[i];
    }
    robot_.skeleton.follow_leaders();
    for (const UrdfJoint& follower : robot_.followers) {
        follower.dof->displayed = follower.dof->value;
    }
}

// Lower is better: the order found for speed, the squared distance from the seed for distance,
// the manipulability negated for manipulability.
double GoalSolver::score_of_reached(const std::vector<double>& seed) const {
    switch (settings_.solve_type) {
        case SolveType::speed:
            return found_;
        case SolveType::distance: {
            double squared = 0;
            for (std::size_t i = 0; i < current_.joints.size(); ++i) {
                const double difference = current_.joints[i] - seed[i];
                squared += difference * difference;
            }
            return squared;
        }
        case SolveType::manipulability: {
            double product = 1;
            for (const float sigma : summarize_jacobian(robot_.skeleton).singular_values) {
                product *= sigma;
            }
            return -product;
        }
    }
    return 0;
}

namespace {

bool alike(const std::vector<double>& a, const std::vector<double>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > kDistinctSolutionDifference) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Keeps the robot's pose, which reaches the goal, among the best found by score: in place of a
// kept pose it is alike if it scores better, else in a free place or in place of the worst if
// it scores better. Swaps the kept poses' storage rather than copying it: nothing is allocated.
void GoalSolver::collect_reached(double position_error, double orientation_error,
                                 const std::vector<double>& seed) {
    keep(current_);
    current_.score = score_of_reached(seed);
    current_.position_error = position_error;
    current_.orientation_error = orientation_error;
    for (int i = 0; i < found_; ++i) {
        KeptPose& kept = reached_[static_cast<std::size_t>(i)];
        if (alike(kept.joints, current_.joints)) {
            if (current_.score < kept.score) {
                std::swap(kept, current_);
                settle(i);
            }
            return;
        }
    }
    if (found_ < static_cast<int>(reached_.size())) {
        std::swap(reached_[static_cast<std::size_t>(found_)], current_);
        settle(found_++);
    } else if (current_.score < reached_.back().score) {
        std::swap(reached_.back(), current_);
        settle(found_ - 1);
    }
}

// Moves the kept pose at `place` up to where the scores are in order again.
void GoalSolver::settle(int place) {
    for (auto i = static_cast<std::size_t>(place);
         i > 0 && reached_[i].score < reached_[i - 1].score; --i) {
        std::swap(reached_[i], reached_[i - 1]);
    }
}

// In a distance solve, the seed's own start and the restarts drawn near it follow the seed's branch
// with the method's steps alone: a joint held at a limit would send the others along the
// self-motion of a redundant arm, away from the seed. Every other start holds them
// (SolverSettings::hold_joints_at_limits): a start heading for a solution with a joint near its
// limit then converges as fast as any, where without it the part of each step the limit takes
// away slows it to a crawl.
bool GoalSolver::near_seed(int restart) const {
    return settings_.solve_type == SolveType::distance && restart <= kNearSeedRestarts;
}

bool GoalSolver::enough_found() const {
    return settings_.solve_type == SolveType::speed && found_ >= settings_.solutions;
}

// Draws anew the joints that move none of the tips reached, keeping the others; false, drawing
// nothing, when every joint moves a reached tip.
bool GoalSolver::draw_unreached_tips_joints(std::mt19937& random) {
    const std::size_t joints = robot_.joints.size();
    bool drawn = false;
    for (std::size_t j = 0; j < joints; ++j) {
        bool moves_reached = false;
        for (std::size_t t = 0; t < robot_.tips.size(); ++t) {
            moves_reached =
                moves_reached || (tip_errors_[t] <= 1 && moves_tip_[t * joints + j] != 0);
        }
        if (!moves_reached) {
            robot_.set_joint_value(static_cast<int>(j),
                                   random_joint_value(robot_.joints[j], random));
            drawn = true;
        }
    }
    return drawn;
}

// The tips of a tree are nearly independent (legs share no joint with the arms, the arms only
// the back), and a start reaching each with some chance reaches them all with about the product
// of those chances: past the first restarts, the joints of the tips that the last start reached
// are kept while the others are drawn anew, up to kPartialRestarts times in a row before every
// joint is.
void GoalSolver::draw_restart(int restart, const std::vector<double>& seed, std::mt19937& random) {
    if (!near_seed(restart)) {
        const auto reached = std::count_if(tip_errors_.begin(), tip_errors_.end(),
                                           [](double error) { return error <= 1; });
        const bool some_reached =
            reached > 0 && reached < static_cast<std::ptrdiff_t>(tip_errors_.size());
        if (some_reached && partial_restarts_ < kPartialRestarts &&
            draw_unreached_tips_joints(random)) {
            ++partial_restarts_;
            return;
        }
        partial_restarts_ = 0;
        set_random_pose(robot_, random);
        return;
    }
    const double spread = kNearSeedSpread * std::ldexp(1.0, restart - 1);
    for (std::size_t i = 0; i < robot_.joints.size(); ++i) {
        const UrdfJoint& joint = robot_.joints[i];
        const double half_range = joint.limited ? (joint.upper - joint.lower) / 2 : PI;
        const double reach = spread * half_range;
        robot_.set_joint_value(
            static_cast<int>(i),
            seed[i] + std::uniform_real_distribution<double>(-reach, reach)(random));
    }
}

void GoalSolver::list_solutions(const std::vector<double>& seed) {
    result_.solutions.resize(static_cast<std::size_t>(found_));
    for (int i = 0; i < found_; ++i) {
        const KeptPose& kept = reached_[static_cast<std::size_t>(i)];
        JointSolution& solution = result_.solutions[static_cast<std::size_t>(i)];
        solution.joints = kept.joints;
        solution.position_error = kept.position_error;
        solution.orientation_error = kept.orientation_error;
    }
    const auto from_seed = [&seed](const JointSolution& solution) {
        double squared = 0;
        for (std::size_t i = 0; i < seed.size(); ++i) {
            squared += (solution.joints[i] - seed[i]) * (solution.joints[i] - seed[i]);
        }
        return squared;
    };
    std::stable_sort(result_.solutions.begin(), result_.solutions.end(),
                     [&](const JointSolution& a, const JointSolution& b) {
                         return from_seed(a) < from_seed(b);
                     });
}

const GoalResult& GoalSolver::solve(const std::vector<TipGoal>& goals,
                                    const std::vector<double>& seed, std::mt19937& random) {
    const Clock::time_point deadline = deadline_after(settings_.time_budget_ms);
    result_.iterations = 0;
    result_.restarts = 0;
    found_ = 0;
    partial_restarts_ = 0;
    set_goals(goals);
    // The robot's own solver settings (the demo's per-frame ones) come back when done.
    const SolverSettings own_solver = robot_.skeleton.solver_settings;
    robot_.skeleton.solver_settings = real_arm_solver(settings_);

    // The seed is the best pose until one is nearer: with every error infinite it stays.
    set_pose(robot_, seed);
    keep(best_);
    double best_error = INFINITY;
    for (;;) {
        StartProgress progress;
        for (const UrdfJoint& joint : robot_.joints) {
            joint.dof->held_at_limit = false;
        }
        robot_.skeleton.solver_settings.hold_joints_at_limits = !near_seed(result_.restarts);
        TipErrors errors;
        double error = INFINITY;
        for (int i = 0;; ++i) {
            SolverPose pose(robot_.skeleton);
            errors = largest_errors(robot_, pose, settings_, tip_errors_.data());
            error = measured_against(errors, settings_);
            if (error < best_error) {
                best_error = error;
                keep(best_);
            }
            if (error <= 1 || i == settings_.iterations || !progress.continues(i, error) ||
                Clock::now() >= deadline) {
                break;
            }
            robot_.skeleton.solve_once(pose);
            ++result_.iterations;
        }
        if (error <= 1) {
            collect_reached(errors.position, errors.orientation, seed);
        }
        if (enough_found() || result_.restarts >= settings_.restarts || Clock::now() >= deadline) {
            break;
        }
        ++result_.restarts;
        draw_restart(result_.restarts, seed, random);
    }
    restore(found_ > 0 ? reached_.front() : best_);
    robot_.skeleton.solver_settings = own_solver;

    SolverPose pose(robot_.skeleton);
    const TipErrors errors = largest_errors(robot_, pose, settings_, tip_errors_.data());
    result_.reached = measured_against(errors, settings_) <= 1;
    result_.position_error = errors.position;
    result_.orientation_error = errors.orientation;
    if (settings_.solutions > 1) {
        list_solutions(seed);
    }
    return result_;
}

}  // namespace Linkra
