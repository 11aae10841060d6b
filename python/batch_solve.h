#pragma once

// A batch of goals solved by the library's goal solver, spread over threads. Goal i draws its
// restarts from a generator seeded by its index alone (the one ik_solve gives its line i + 1),
// so that its answer does not depend on the other goals or on which thread solves it: without
// a time budget the answers are the same for any number of threads.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kinematics/urdf/goal_solver.h"
#include "python/robot_pool.h"

// Row-major arrays, one row per goal.
struct GoalBatch {
    std::size_t count = 0;
    // Per goal and tip, x y z (position goals) or a 4 x 4 homogeneous transform (pose goals).
    const double* goals = nullptr;
    bool pose = false;
    // One value per movable joint, for every goal or (seed_per_goal) per goal; nullptr for the
    // zero pose clamped into the limits.
    const double* seeds = nullptr;
    bool seed_per_goal = false;
};

// Where the answers go, one row per goal. `solutions` is filled when the settings ask for more
// than one solution and is otherwise left alone.
struct BatchAnswers {
    double* joints = nullptr;
    bool* reached = nullptr;
    double* position_error = nullptr;
    // NaN for position goals.
    double* orientation_error = nullptr;
    std::int64_t* iterations = nullptr;
    std::int64_t* restarts = nullptr;
    std::vector<std::vector<Linkra::JointSolution>>* solutions = nullptr;
};

// Solves every goal on `threads` threads (at least one, at most one per goal), each with a robot
// of its own from the pool. A goal with a value that is not finite in single precision is not
// solved: not reached, at its seed, its errors NaN.
void solve_batch(RobotPool& pool, const Linkra::GoalSolverSettings& settings,
                 const GoalBatch& batch, int threads, const BatchAnswers& answers);
