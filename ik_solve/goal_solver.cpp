#include "ik_solve/goal_solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "kinematics/orientation_error.h"
#include "math/scalar.h"

using IkMath::length;
using IkMath::PI;
using IkMath::Vec3;

namespace {

using Clock = std::chrono::steady_clock;

void set_pose(Linkra::UrdfRobot& robot, const std::vector<double>& pose) {
    for (std::size_t i = 0; i < robot.joints.size(); ++i) {
        robot.set_joint_value(static_cast<int>(i), pose[i]);
    }
}

// The degrees of freedom's own values, kept and restored exactly (no unit round trip).
void save_dofs(const Linkra::UrdfRobot& robot, std::vector<float>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = robot.joints[i].dof->value;
    }
}

void restore_dofs(Linkra::UrdfRobot& robot, const std::vector<float>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        robot.joints[i].dof->value = values[i];
        robot.joints[i].dof->displayed = values[i];
    }
}

// How far the tips are from their goals: the largest distance and the largest angle (radians).
struct TipErrors {
    double position = 0;
    double orientation = 0;
};

TipErrors largest_errors(const Linkra::UrdfRobot& robot) {
    TipErrors errors;
    for (const Linkra::UrdfTip& tip : robot.tips) {
        const Linkra::Effector& effector = *tip.effector;
        errors.position =
            std::max(errors.position,
                     static_cast<double>(length(effector.goal - effector.world_position())));
        if (effector.has_orientation_goal()) {
            const Vec3 turn =
                Linkra::orientation_error(effector.orientation_goal(), effector.world_rotation());
            errors.orientation = std::max(errors.orientation, static_cast<double>(length(turn)));
        }
    }
    return errors;
}

// Each error in units of its tolerance, the worse of the two: at most 1 when reached. The best
// pose over the starts is the one with the least.
double measured_against(const TipErrors& errors, const GoalSolverSettings& settings) {
    return std::max(errors.position / settings.tolerance,
                    errors.orientation / settings.angle_tolerance);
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
        const Linkra::UrdfJoint& joint = robot.joints[i];
        const double lower = joint.limited ? joint.lower : -PI;
        const double upper = joint.limited ? joint.upper : PI;
        pose[i] = std::uniform_real_distribution<double>(lower, upper)(random);
    }
    return pose;
}

GoalSolution solve_goal(Linkra::UrdfRobot& robot, const std::vector<TipGoal>& goals,
                        const std::vector<double>& start, const GoalSolverSettings& settings,
                        std::mt19937& random) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(settings.time_budget_ms));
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
    robot.skeleton.solver_settings.method = settings.method;

    std::vector<float> best_pose(robot.joints.size());
    double best_error = INFINITY;
    set_pose(robot, start);
    for (;;) {
        for (int i = 0;; ++i) {
            const double error = measured_against(largest_errors(robot), settings);
            if (error < best_error) {
                best_error = error;
                save_dofs(robot, best_pose);
            }
            if (error <= 1 || i == settings.iterations || Clock::now() >= deadline) {
                break;
            }
            robot.skeleton.solve(1);
            ++solution.iterations;
        }
        if (best_error <= 1 || solution.restarts >= settings.restarts || Clock::now() >= deadline) {
            break;
        }
        ++solution.restarts;
        set_pose(robot, random_pose(robot, random));
    }
    restore_dofs(robot, best_pose);
    const TipErrors errors = largest_errors(robot);
    solution.reached = measured_against(errors, settings) <= 1;
    solution.position_error = errors.position;
    solution.orientation_error = errors.orientation;
    return solution;
}
