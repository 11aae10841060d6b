// ik_solve: reads a URDF robot, then answers each goal on standard input with the joint values
// that reach it, one JSON object a line, in input order.

#include <cstdio>
#include <iostream>
#include <random>
#include <string>

#include "ik_solve/goal_answer.h"
#include "ik_solve/goal_line.h"
#include "ik_solve/solve_options.h"
#include "kinematics/jacobian.h"
#include "kinematics/urdf/urdf_loader.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kLoadError = 1;
// Each line's restarts draw from a generator seeded by the line number, so that an answer
// does not depend on the lines before it.
constexpr unsigned kRestartSeed = 17;

std::string answer_line(Linkra::UrdfRobot& robot, Linkra::GoalSolver& solver,
                        const std::vector<double>& start, const std::string& line,
                        unsigned line_number) {
    const auto tips = static_cast<int>(robot.tips.size());
    GoalLine goal;
    const std::string error = parse_goal_line(line, tips, goal);
    if (!error.empty()) {
        return error_answer("line " + std::to_string(line_number) + ": " + error);
    }
    std::mt19937 random(kRestartSeed + line_number);
    const Linkra::GoalResult& result = solver.solve(tip_goals(goal), start, random);
    return solution_answer(robot, result, solver.settings());
}

}  // namespace

int main(int argc, char** argv) {
    SolveOptions options;
    if (const std::string problem = parse_solve_options(argc, argv, options); !problem.empty()) {
        std::fprintf(stderr, "ik_solve: %s\nTry 'ik_solve --help'.\n", problem.c_str());
        return kUsageError;
    }
    if (options.help) {
        std::fputs(solve_usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("ik_solve %s\n", IK_VERSION);
        return 0;
    }
    std::string load_error;
    const std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_file(options.urdf_path, options.tips, load_error);
    if (!robot) {
        std::fprintf(stderr, "ik_solve: %s\n", load_error.c_str());
        return kLoadError;
    }
    std::vector<double> start = Linkra::zero_pose(*robot);
    if (!options.seed.empty()) {
        if (const std::string problem = seed_problem(options.seed, *robot); !problem.empty()) {
            std::fprintf(stderr, "ik_solve: %s\n", problem.c_str());
            return kUsageError;
        }
        start = options.seed;
    }
    Linkra::GoalSolver solver(*robot, options.solver);
    std::string line;
    for (unsigned line_number = 1; std::getline(std::cin, line); ++line_number) {
        std::cout << answer_line(*robot, solver, start, line, line_number) << '\n';
    }
    std::cout.flush();
    return 0;
}
