#include "ik_solve/goal_solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "math/scalar.h"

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

double largest_error(const Linkra::UrdfRobot& robot) {
    double error = 0;
    for (const Linkra::UrdfTip& tip : robot.tips) {
        error = std::max(error, static_cast<double>(
                                    length(tip.effector->goal - tip.effector->world_position())));
    }
    return error;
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

GoalSolution solve_goal(Linkra::UrdfRobot& robot, const std::vector<Vec3>& goals,
                        const std::vector<double>& start, const GoalSolverSettings& settings,
                        std::mt19937& random) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(settings.time_budget_ms));
    for (std::size_t i = 0; i < goals.size() && i < robot.tips.size(); ++i) {
        robot.tips[i].effector->goal = goals[i];
    }
    robot.skeleton.solver_settings.method = settings.method;

    GoalSolution solution;
    std::vector<float> best_pose(robot.joints.size());
    double best_error = INFINITY;
    set_pose(robot, start);
    for (;;) {
        for (int i = 0;; ++i) {
            const double error = largest_error(robot);
            if (error < best_error) {
                best_error = error;
                save_dofs(robot, best_pose);
            }
            if (error <= settings.tolerance || i == settings.iterations ||
                Clock::now() >= deadline) {
                break;
            }
            robot.skeleton.solve(1);
            ++solution.iterations;
        }
        if (best_error <= settings.tolerance || solution.restarts >= settings.restarts ||
            Clock::now() >= deadline) {
            break;
        }
        ++solution.restarts;
        set_pose(robot, random_pose(robot, random));
    }
    restore_dofs(robot, best_pose);
    solution.reached = best_error <= settings.tolerance;
    solution.position_error = largest_error(robot);
    return solution;
}
