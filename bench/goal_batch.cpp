// The goal solver over a batch of pose goals in one C++ loop, as the Python module's
// Robot.solve runs it on one thread: each goal from the zero pose clamped into the limits, its
// restarts drawn from the generator of its index, under the solver's default settings. The
// Python benchmark (bench/python_batch.py) writes the goals and compares its own time with this.
//
//   goal_batch URDF TIP GOALS_FILE [BUDGET_MS]
//   GOALS_FILE: row-major 4 x 4 float64 transforms, one per goal; BUDGET_MS the time budget per
//   goal (default the solver's, 5). Prints: goals reached wall_seconds processor_seconds

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kinematics/urdf/goal_solver.h"
#include "kinematics/urdf/urdf_loader.h"

namespace {

// As the Python module's: goal i draws from the generator of ik_solve's line i + 1.
constexpr unsigned kRestartSeed = 17;

Linkra::TipGoal pose_goal(const double* m) {
    Linkra::TipGoal goal;
    goal.has_orientation = true;
    for (int row = 0; row < 3; ++row) {
        goal.position(row) = static_cast<float>(m[row * 4 + 3]);
        for (int column = 0; column < 3; ++column) {
            goal.orientation(row, column) = static_cast<float>(m[row * 4 + column]);
        }
    }
    return goal;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: goal_batch URDF TIP GOALS_FILE [BUDGET_MS]\n");
        return 2;
    }
    std::string error;
    const std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_file(argv[1], {argv[2]}, error);
    if (!robot) {
        std::fprintf(stderr, "goal_batch: %s\n", error.c_str());
        return 1;
    }
    std::ifstream file(argv[3], std::ios::binary | std::ios::ate);
    std::vector<double> values(static_cast<std::size_t>(file.tellg()) / sizeof(double));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(values.data()),
              static_cast<std::streamsize>(values.size() * sizeof(double)));
    const std::size_t count = values.size() / 16;

    // The goals are read before the clock starts, as the module reads its numpy array.
    std::vector<std::vector<Linkra::TipGoal>> goals;
    for (std::size_t i = 0; i < count; ++i) {
        goals.push_back({pose_goal(&values[i * 16])});
    }
    const std::vector<double> start = Linkra::zero_pose(*robot);
    Linkra::GoalSolverSettings settings;
    if (argc == 5) {
        settings.time_budget_ms = std::atof(argv[4]);
    }
    Linkra::GoalSolver solver(*robot, settings);
    // The answers are read out of the robot as the module reads them into its result.
    std::vector<double> answers(count * robot->joints.size());
    std::size_t reached = 0;
    const std::clock_t processor_begin = std::clock();
    const auto begin = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        std::mt19937 random(kRestartSeed + static_cast<unsigned>(i) + 1);
        reached += solver.solve(goals[i], start, random).reached ? 1 : 0;
        for (std::size_t j = 0; j < robot->joints.size(); ++j) {
            answers[i * robot->joints.size() + j] = robot->joint_value(static_cast<int>(j));
        }
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
    const double processor_seconds =
        static_cast<double>(std::clock() - processor_begin) / CLOCKS_PER_SEC;
    std::printf("%zu %zu %.6f %.6f\n", count, reached, seconds.count(), processor_seconds);
    return 0;
}
