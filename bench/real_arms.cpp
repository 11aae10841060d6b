// Linkra's solver methods and Orocos KDL's ChainIkSolverPos_NR_JL on the robot arms that
// Debian's dart-doc ships, measured as robotics users compare IK solvers: reachable goals made
// by forward kinematics from uniformly random in-limit poses (fixed seed), each solved from
// the zero pose with random in-limit restarts until reached or out of time. Prints one
// Markdown table per goal kind: success rate, median and p90 wall time per solve, median
// iterations, the final distances and the heap allocations per iteration.
//
//   real_arms [GOALS] [TOLERANCE_METRES] [BUDGET_MS] [ITERATIONS_PER_START]
//   (default 1000 0.0001 5 and ik_solve's iterations per start; its restarts too)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/real_arms_kdl.h"
#include "kinematics/urdf/goal_solver.h"
#include "kinematics/urdf/urdf_loader.h"

using IkMath::Vec3;

namespace {

using Clock = std::chrono::steady_clock;

struct ArmFile {
    const char* name;
    const char* path;  // under the dart-doc folder
    const char* tip;
};

const ArmFile kArms[] = {
    {"KR5 sixx R650 (6 revolute)", "KR5/KR5 sixx R650.urdf", "palm"},
    {"WAM (7 revolute)", "wam/wam.urdf", "/wam7"},
};

// What the goals fix of the tip: its position, or its position and orientation.
enum class GoalKind { position, pose };

const char* kind_name(GoalKind kind) {
    return kind == GoalKind::pose ? "Pose goals" : "Position goals";
}

struct Outcome {
    bool reached;
    double milliseconds;
    int iterations;
    double error;
    double angle;  // radians, for pose goals
    std::size_t allocations;
};

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

void print_row(const char* arm, const char* solver, const std::vector<Outcome>& outcomes) {
    std::vector<double> times;
    std::vector<double> iterations;
    std::vector<double> errors;
    std::vector<double> angles;
    int reached = 0;
    double all_iterations = 0;
    double allocations = 0;
    for (const Outcome& outcome : outcomes) {
        reached += outcome.reached ? 1 : 0;
        all_iterations += outcome.iterations;
        allocations += static_cast<double>(outcome.allocations);
        times.push_back(outcome.milliseconds);
        iterations.push_back(outcome.iterations);
        errors.push_back(outcome.error);
        angles.push_back(outcome.angle);
    }
    std::printf("| %s | %s | %.1f %% | %.3f | %.3f | %.0f | %.2g | %.2g | %.2g | %.2g |\n", arm,
                solver, 100.0 * reached / static_cast<double>(outcomes.size()),
                percentile(times, 0.5), percentile(times, 0.9), percentile(iterations, 0.5),
                percentile(errors, 0.5), percentile(errors, 1.0), percentile(angles, 0.5),
                all_iterations > 0 ? allocations / all_iterations : 0.0);
}

template <typename Solve>
Outcome timed(Solve solve) {
    const std::size_t allocations = allocation_count();
    const Clock::time_point begin = Clock::now();
    const Linkra::GoalResult& solution = solve();
    const std::chrono::duration<double, std::milli> spent = Clock::now() - begin;
    return {solution.reached,           spent.count(),
            solution.iterations,        solution.position_error,
            solution.orientation_error, allocation_count() - allocations};
}

// The tip goal that Linkra's goal solver takes for a KDL frame.
Linkra::TipGoal tip_goal_of(const KDL::Frame& frame, GoalKind kind) {
    Linkra::TipGoal goal;
    goal.position = Vec3(static_cast<float>(frame.p.x()), static_cast<float>(frame.p.y()),
                         static_cast<float>(frame.p.z()));
    goal.has_orientation = kind == GoalKind::pose;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            goal.orientation(r, c) = static_cast<float>(frame.M(r, c));
        }
    }
    return goal;
}

void measure_arm(const ArmFile& file, GoalKind kind, int count,
                 const Linkra::GoalSolverSettings& base_settings) {
    const std::string path = std::string(IK_DART_URDF_DIR) + "/" + file.path;
    std::string error;
    const std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_file(path, {file.tip}, error);
    KdlArm kdl;
    if (!robot || !kdl_arm_from_urdf(path, file.tip, kdl, error)) {
        std::fprintf(stderr, "real_arms: %s\n", error.c_str());
        std::exit(1);
    }
    // The goals: the tip where KDL's forward kinematics puts it for random in-limit poses.
    std::mt19937 goal_random(2026);
    std::vector<KDL::Frame> goals;
    for (int i = 0; i < count; ++i) {
        const std::vector<double> pose = Linkra::random_pose(*robot, goal_random);
        KDL::JntArray q(static_cast<unsigned>(pose.size()));
        for (std::size_t j = 0; j < pose.size(); ++j) {
            q(static_cast<unsigned>(j)) = pose[j];
        }
        goals.push_back(kdl_tip_frame(kdl, q));
    }
    const std::vector<double> start = Linkra::zero_pose(*robot);
    KDL::JntArray kdl_start(static_cast<unsigned>(start.size()));
    for (std::size_t j = 0; j < start.size(); ++j) {
        kdl_start(static_cast<unsigned>(j)) = start[j];
    }

    for (const Linkra::SolverMethod method : Linkra::kSolverMethods) {
        Linkra::GoalSolverSettings settings = base_settings;
        settings.method = method;
        Linkra::GoalSolver solver(*robot, settings);
        std::vector<Outcome> outcomes;
        for (int i = 0; i < count; ++i) {
            std::mt19937 random(static_cast<unsigned>(i));
            const std::vector<Linkra::TipGoal> goal = {tip_goal_of(goals[i], kind)};
            outcomes.push_back(timed(
                [&]() -> const Linkra::GoalResult& { return solver.solve(goal, start, random); }));
        }
        print_row(file.name, (std::string("Linkra ") + Linkra::method_name(method)).c_str(),
                  outcomes);
    }
    KdlArmSolver kdl_solver(kdl, kind == GoalKind::pose, base_settings);
    std::vector<Outcome> outcomes;
    for (int i = 0; i < count; ++i) {
        std::mt19937 random(static_cast<unsigned>(i));
        outcomes.push_back(timed([&] { return kdl_solver.solve(goals[i], kdl_start, random); }));
    }
    print_row(file.name, "KDL NR_JL", outcomes);
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    Linkra::GoalSolverSettings settings;
    settings.tolerance = argc > 2 ? std::atof(argv[2]) : 1e-4;
    settings.time_budget_ms = argc > 3 ? std::atof(argv[3]) : 5;
    if (argc > 4) {
        settings.iterations = std::atoi(argv[4]);
    }
    for (const GoalKind kind : {GoalKind::position, GoalKind::pose}) {
        std::printf(
            "%s, %d per arm, reached within %g m (and %g rad for pose goals), %g ms per goal, "
            "%d iterations per start, up to %d restarts:\n\n",
            kind_name(kind), count, settings.tolerance, settings.angle_tolerance,
            settings.time_budget_ms, settings.iterations, settings.restarts);
        std::printf(
            "| arm | solver | reached | median ms | p90 ms | median iterations | "
            "median error (m) | worst error (m) | median angle (rad) | allocations per iteration "
            "|\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
        for (const ArmFile& arm : kArms) {
            measure_arm(arm, kind, count, settings);
        }
        std::printf("\n");
    }
    return 0;
}
