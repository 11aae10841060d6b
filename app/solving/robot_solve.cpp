#include "app/solving/robot_solve.h"

#include <vector>

#include "app/solving/solve_step.h"
#include "kinematics/urdf/goal_solver.h"
#include "math/scalar.h"

namespace {

// A click may take longer than a frame's solve: long enough for a humanoid's four tips.
constexpr double kTimeBudgetMs = 100;

// Well within what the demo counts as on a goal, so that the answer shows as reached.
Linkra::GoalSolverSettings button_settings() {
    Linkra::GoalSolverSettings settings;
    settings.solve_type = Linkra::SolveType::distance;
    settings.tolerance = kReachedDistance / 10;
    settings.angle_tolerance = IkMath::radians(kReachedDegrees) / 10;
    settings.time_budget_ms = kTimeBudgetMs;
    return settings;
}

}  // namespace

RobotSolveOutcome solve_robot_goals(LoadedArm& arm, std::mt19937& random) {
    Linkra::UrdfRobot& shown = *arm.robot;
    std::vector<Linkra::TipGoal> goals;
    for (const Linkra::UrdfTip& tip : shown.tips) {
        Linkra::TipGoal goal;
        goal.position = tip.effector->goal;
        goal.has_orientation = tip.effector->has_orientation_goal();
        if (goal.has_orientation) {
            goal.orientation = tip.effector->orientation_goal();
        }
        goals.push_back(goal);
    }
    std::vector<double> seed;
    for (int i = 0; i < static_cast<int>(shown.joints.size()); ++i) {
        seed.push_back(shown.joint_value(i));
    }
    // The copy stands where the shown arm stands, so the goals mean the same to it.
    const std::unique_ptr<LoadedArm> copy = copy_arm(arm);
    Linkra::GoalSolver solver(*copy->robot, button_settings());
    const Linkra::GoalResult& result = solver.solve(goals, seed, random);
    if (result.reached) {
        for (int i = 0; i < static_cast<int>(shown.joints.size()); ++i) {
            shown.set_joint_value(i, copy->robot->joint_value(i));
        }
    }
    return {result.reached, result.position_error, result.has_orientation,
            result.orientation_error};
}
