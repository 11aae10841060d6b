#pragma once

// Solving goals for a URDF robot: iterations of the chosen method from a seed pose, then fresh
// starts until the goal is reached (or, for the solve types that choose among solutions, until
// the time budget or the restarts are used up). The chosen pose is left in the robot. With
// several tips, a fresh start keeps the joints of the tips the last one reached and draws only
// the others' anew, a number of times in a row before it draws every joint.
//
//   Linkra::GoalSolver solver(*robot, settings);
//   std::mt19937 random(seed_of_this_goal);
//   const Linkra::GoalResult& result = solver.solve(goals, start, random);
//   // result.reached; robot->joint_value(i) is the answer.

#include <random>
#include <vector>

#include "../../math/matrix.h"
#include "../solver_method.h"
#include "urdf_robot.h"

namespace Linkra {

// Which reached solution a solve gives.
enum class SolveType {
    // The first start that reaches the goal.
    speed,
    // The reached solution nearest the seed (least squared joint distance) found within the
    // budget; the restarts are drawn near the seed before anywhere within the limits.
    distance,
    // The reached solution with the largest manipulability, sqrt(det(J J^T)), found within the
    // budget.
    manipulability,
};

constexpr SolveType kSolveTypes[] = {SolveType::speed, SolveType::distance,
                                     SolveType::manipulability};
// "speed", "distance", "manipulability".
const char* solve_type_name(SolveType type);
// The type of that name; false, leaving `type` alone, for none.
bool solve_type_from_name(const char* name, SolveType& type);

struct GoalSolverSettings {
    // Damped least squares with a small damping reaches the most goals, position and pose
    // alike, at the lowest times (the tables of docs/real-arms.md).
    SolverMethod method = SolverMethod::dls;
    // Iterations of one start before the next: a start that has not converged by then rarely
    // does, and a fresh one is cheaper (docs/real-arms.md). A start that stops making progress
    // ends sooner (StartProgress). At tolerances of 1e-5, 30 rather than 15 take a tenth fewer
    // iterations per goal, on Atlas's trees and its arm alike.
    int iterations = 30;
    // Reached when every tip is this close to its goal (metres).
    double tolerance = 1e-4;
    // Reached orientation (radians); for pose goals.
    double angle_tolerance = 1e-3;
    int restarts = 1000;
    // The time a goal may take; 0 for none, when the restarts alone end the search and the
    // answers repeat exactly.
    double time_budget_ms = 5;
    SolveType solve_type = SolveType::speed;
    // Up to this many distinct reached solutions, listed in GoalResult::solutions; with 1 the
    // list stays empty and the chosen solution is the robot's pose alone.
    int solutions = 1;
};

// Two reached solutions are distinct when some joint differs by more than this, in its unit
// (radians or metres).
constexpr double kDistinctSolutionDifference = 0.1;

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

// One reached pose: a value per movable joint in the file's units, and how far its tips are.
struct JointSolution {
    std::vector<double> joints;
    double position_error = 0;
    double orientation_error = 0;
};

struct GoalResult {
    // Whether the chosen pose, the one left in the robot, reaches the goal.
    bool reached = false;
    // Over every start.
    int iterations = 0;
    int restarts = 0;
    // The largest distance of a tip from its goal.
    double position_error = 0;
    // For pose goals: the largest angle (radians) of a tip's turn from its orientation goal.
    bool has_orientation = false;
    double orientation_error = 0;
    // With GoalSolverSettings::solutions above 1: the distinct reached solutions found, nearest
    // the seed first. The chosen pose is among them.
    std::vector<JointSolution> solutions;
};

class GoalSolver {
  public:
    // Sets the skeleton's solver settings for real arms; the robot must outlive the solver.
    GoalSolver(UrdfRobot& robot, const GoalSolverSettings& settings);

    // Moves the robot's tips toward `goals` (one per tip, in the tips' order) from `seed` (one
    // value per movable joint, in the file's units); `random` draws the restarts' poses. The
    // result stays valid until the next solve. With one solution asked for, allocates nothing.
    const GoalResult& solve(const std::vector<TipGoal>& goals, const std::vector<double>& seed,
                            std::mt19937& random);

    const GoalSolverSettings& settings() const { return settings_; }

  private:
    // A pose kept exactly (the degrees of freedom's own values) with its file-unit values and
    // how the solve type rates it (lower is better).
    struct KeptPose {
        std::vector<float> dofs;
        std::vector<double> joints;
        double score = 0;
        double position_error = 0;
        double orientation_error = 0;
    };

    void set_goals(const std::vector<TipGoal>& goals);
    void keep(KeptPose& kept) const;
    void restore(const KeptPose& kept);
    double score_of_reached(const std::vector<double>& seed) const;
    void collect_reached(double position_error, double orientation_error,
                         const std::vector<double>& seed);
    void settle(int place);
    bool near_seed(int restart) const;
    bool enough_found() const;
    void find_tips_moved();
    void draw_restart(int restart, const std::vector<double>& seed, std::mt19937& random);
    bool draw_unreached_tips_joints(std::mt19937& random);
    void list_solutions(const std::vector<double>& seed);

    UrdfRobot& robot_;
    GoalSolverSettings settings_;
    GoalResult result_;
    // The pose nearest the goal so far, for when none reaches it.
    KeptPose best_;
    // The pose being judged.
    KeptPose current_;
    // The reached solutions kept, best first by score for the chosen one: found_ of them.
    std::vector<KeptPose> reached_;
    int found_ = 0;
    // Whether joint j moves tip t: moves_tip_[t * joints + j].
    std::vector<char> moves_tip_;
    // Each tip's error in units of its tolerances at the last measure: reached at most 1.
    std::vector<double> tip_errors_;
    // The restarts in a row that kept the joints of the tips reached.
    int partial_restarts_ = 0;
};

// The start every goal gets without a seed: the zero pose clamped into the limits.
std::vector<double> zero_pose(const UrdfRobot& robot);
// A uniformly random pose within the limits (a continuous joint within one turn either way).
std::vector<double> random_pose(const UrdfRobot& robot, std::mt19937& random);

}  // namespace Linkra
