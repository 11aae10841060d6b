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
    // Damped least squares with a small damping reaches the most goals, position and pose
    // alike, at the lowest times (the tables of docs/real-arms.md).
    Linkra::SolverMethod method = Linkra::SolverMethod::dls;
    // Iterations of one start before the next: a start that has not converged by then rarely
    // does, and a fresh one is cheaper (docs/real-arms.md). A start that stops making progress
    // ends sooner (StartProgress).
    int iterations = 15;
    // Reached when every tip is this close to its goal (metres).
    double tolerance = 1e-4;
    // Reached orientation (radians); for pose goals.
    double angle_tolerance = 1e-3;
    int restarts = 1000;
    // The time a goal may take; 0 for none, when the restarts alone end the search and the
    // answers repeat exactly.
    double time_budget_ms = 5;
};

// Whether a start still closes in on its goal: it has not when its error is no lower than
// kFraction of what it was kWindow iterations before. Such a start is mostly held at a joint
// limit on its way to a solution beyond it, and stays there; a fresh start is cheaper.
class StartProgress {
  public:
    static constexpr int kWindow = 3;
    static constexpr double kFraction = 0.9;

    // The error of iteration `iteration` of this start (0 for the start itself); false when
    // the start has stopped making progress. Allocates nothing.
    bool continues(int iteration, double error);

  private:
    // The last kWindow errors, by iteration modulo kWindow.
    double recent_[kWindow] = {};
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
// (one value per movable joint, in the file's units). `random` draws the restarts' poses. Sets
// the skeleton's solver settings for real arms; allocates nothing.
GoalSolution solve_goal(Linkra::UrdfRobot& robot, const std::vector<TipGoal>& goals,
                        const std::vector<double>& start, const GoalSolverSettings& settings,
                        std::mt19937& random);

// The start every goal gets without a seed: the zero pose clamped into the limits.
std::vector<double> zero_pose(const Linkra::UrdfRobot& robot);
// A uniformly random pose within the limits (a continuous joint within one turn either way).
std::vector<double> random_pose(const Linkra::UrdfRobot& robot, std::mt19937& random);
