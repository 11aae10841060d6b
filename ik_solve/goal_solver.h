#pragma once

// Solving one goal of a URDF robot: iterations of the chosen method from the start pose, then
// fresh starts from random in-limit poses until the goal is reached, the restarts are used up
// or the time budget has passed. The best pose found is left in the robot.

#include <random>
#include <vector>

#include "kinematics/solver_method.h"
#include "kinematics/urdf/urdf_robot.h"
#include "math/matrix.h"

struct GoalSolverSettings {
    Linkra::SolverMethod method = Linkra::SolverMethod::sdls;
    // Iterations of one start before the next: a start that has not converged by then rarely
    // does, and a fresh one is cheaper (README's real-arms table).
    int iterations = 15;
    // Reached when every tip is this close to its goal (metres).
    double tolerance = 1e-4;
    // Reached orientation (radians); for pose goals.
    double angle_tolerance = 1e-3;
    int restarts = 100;
    double time_budget_ms = 5;
};

// One tip's goal: a position, and for a pose goal also an orientation (a rotation in the base
// frame).
struct TipGoal {
    IkMath::Vec3 position;
    bool has_orientation = false;
    IkMath::Mat3 orientation{IkMath::INIT_IDENTITY};
};

struct GoalSolution {
    bool reached = false;
    // Over every start.
    int iterations = 0;
    int restarts = 0;
    // The largest distance of a tip from its goal.
    double position_error = 0;
    // For pose goals: the largest angle (radians) of a tip's turn from its orientation goal.
    bool has_orientation = false;
    double orientation_error = 0;
};

// Moves the robot's tips toward goals (one per tip, in the tips' order) starting from `start`
// (one value per movable joint, in the file's units). `random` draws the restarts' poses.
GoalSolution solve_goal(Linkra::UrdfRobot& robot, const std::vector<TipGoal>& goals,
                        const std::vector<double>& start, const GoalSolverSettings& settings,
                        std::mt19937& random);

// The start every goal gets without a seed: the zero pose clamped into the limits.
std::vector<double> zero_pose(const Linkra::UrdfRobot& robot);
// A uniformly random pose within the limits (a continuous joint within one turn either way).
std::vector<double> random_pose(const Linkra::UrdfRobot& robot, std::mt19937& random);
