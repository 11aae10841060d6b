#include "ik_solve/goal_solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "kinematics/orientation_error.h"
#include "kinematics/solver_pose.h"
#include "kinematics/urdf/urdf_capacity.h"
#include "math/scalar.h"

using IkMath::PI;
using IkMath::Vec3;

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
void set_solver_settings(Linkra::SolverSettings& solver, const GoalSolverSettings& settings) {
    solver.method = settings.method;
    solver.damping = kDamping;
    solver.dls_normal_equations = true;
    solver.step_limit = kStepLimit;
    solver.orientation_weight = static_cast<float>(settings.tolerance / settings.angle_tolerance);
}

void set_pose(Linkra::UrdfRobot& robot, const std::vector<double>& pose) {
    for (std::size_t i = 0; i < robot.joints.size(); ++i) {
        robot.set_joint_value(static_cast<int>(i), pose[i]);
    }
}

// The degrees of freedom's own values, kept and restored exactly (no unit round trip), in a
// fixed array: a URDF robot has at most kUrdfMaxMovableJoints.
using DofValues = std::array<float, Linkra::kUrdfMaxMovableJoints>;

void save_dofs(const Linkra::UrdfRobot& robot, DofValues& values) {
    for (std::size_t i = 0; i < robot.joints.size() && i < values.size(); ++i) {
        values[i] = robot.joints[i].dof->value;
    }
}

void restore_dofs(Linkra::UrdfRobot& robot, const DofValues& values) {
    for (std::size_t i = 0; i < robot.joints.size() && i < values.size(); ++i) {
        robot.joints[i].dof->value = values[i];
        robot.joints[i].dof->displayed = values[i];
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
// that follows.
TipErrors largest_errors(const Linkra::UrdfRobot& robot, Linkra::SolverPose& pose) {
    TipErrors errors;
    for (const Linkra::UrdfTip& tip : robot.tips) {
        const Linkra::Effector& effector = *tip.effector;
        errors.position =
            std::max(errors.position, error_length(effector.goal - pose.world_position(effector)));
        if (effector.has_orientation_goal()) {
            const Vec3 turn = Linkra::orientation_error(effector.orientation_goal(),
                                                        pose.world_rotation(effector));
            errors.orientation = std::max(errors.orientation, error_length(turn));
        }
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
double random_joint_value(const Linkra::UrdfJoint& joint, std::mt19937& random) {
    const double lower = joint.limited ? joint.lower : -PI;
    const double upper = joint.limited ? joint.upper : PI;
    return std::uniform_real_distribution<double>(lower, upper)(random);
}

// random_pose's draws, put into the robot without a vector.
void set_random_pose(Linkra::UrdfRobot& robot, std::mt19937& random) {
    for (std::size_t i = 0; i < robot.joints.size(); ++i) {
        robot.set_joint_value(static_cast<int>(i), random_joint_value(robot.joints[i], random));
    }
}

}  // namespace

std::vector<double> zero_pose(const Linkra::UrdfRobot& robot) {
    std::vector<double> pose(robot.joints.size(), 0.0);
    for (std::size_t i = 0; i < pose.size(); ++i) {
        const Linkra::UrdfJoint& joint = robot.joints[i];
        if (joint.limited) {
            pose[i] = std::min(std::max(0.0, joint.lower), joint.upper);
        }
    }
    return pose;
}

std::vector<double> random_pose(const Linkra::UrdfRobot& robot, std::mt19937& random) {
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

GoalSolution solve_goal(Linkra::UrdfRobot& robot, const std::vector<TipGoal>& goals,
                        const std::vector<double>& start, const GoalSolverSettings& settings,
                        std::mt19937& random) {
    const Clock::time_point deadline = deadline_after(settings.time_budget_ms);
    GoalSolution solution;
    for (std::size_t i = 0; i < goals.size() && i < robot.tips.size(); ++i) {
        Linkra::Effector& effector = *robot.tips[i].effector;
        effector.goal = goals[i].position;
        if (goals[i].has_orientation) {
            effector.set_orientation_goal(goals[i].orientation);
            solution.has_orientation = true;
        } else {
            effector.clear_orientation_goal();
        }
    }
    set_solver_settings(robot.skeleton.solver_settings, settings);

    // The start is the best pose until one is nearer: with every error infinite it stays.
    set_pose(robot, start);
    DofValues best_pose{};
    save_dofs(robot, best_pose);
    double best_error = INFINITY;
    for (;;) {
        StartProgress progress;
        for (int i = 0;; ++i) {
            Linkra::SolverPose pose(robot.skeleton.joints);
            const double error = measured_against(largest_errors(robot, pose), settings);
            if (error < best_error) {
                best_error = error;
                save_dofs(robot, best_pose);
            }
            if (error <= 1 || i == settings.iterations || !progress.continues(i, error) ||
                Clock::now() >= deadline) {
                break;
            }
            robot.skeleton.solve_once(pose);
            ++solution.iterations;
        }
        if (best_error <= 1 || solution.restarts >= settings.restarts || Clock::now() >= deadline) {
            break;
        }
        ++solution.restarts;
        set_random_pose(robot, random);
    }
    restore_dofs(robot, best_pose);
    Linkra::SolverPose pose(robot.skeleton.joints);
    const TipErrors errors = largest_errors(robot, pose);
    solution.reached = measured_against(errors, settings) <= 1;
    solution.position_error = errors.position;
    solution.orientation_error = errors.orientation;
    return solution;
}
