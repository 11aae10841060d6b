// Linkra's goal solver beside Orocos KDL's joint-limited Newton-Raphson solvers under the
// protocol by which robotics users compare IK solvers: pose goals made by forward kinematics
// from uniformly random in-limit joint vectors (fixed seed), each solved from the seed midway
// between the limits within a 5 ms budget, restarts drawn within the limits until reached or out
// of time. Chains of one tip go to KDL's ChainIkSolverPos_NR_JL, trees of several tips to its
// TreeIkSolverPos_NR_JL. Each goal is solved by every solver in turn, so that the load of the
// machine falls on them alike. Linkra works in single precision: its answers are checked again
// by KDL's forward kinematics in double precision, and only those count as reached.
//
//   ik_protocol [GOALS] [TOLERANCE_METRES] [TOLERANCE_RADIANS] [BUDGET_MS]
//   (default 10000 1e-5 1e-5 5)

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/kdl_angle.h"
#include "bench/kdl_tree.h"
#include "bench/real_arms_kdl.h"
#include "kinematics/urdf/goal_solver.h"
#include "kinematics/urdf/urdf_loader.h"

using IkMath::Vec3;

namespace {

using Clock = std::chrono::steady_clock;

// A robot as the table names it, the URDF file its solvers load, and the links whose poses make up
// each goal. One tip makes a chain for KDL, and several make a tree.
struct Robot {
    const char* name;
    const char* path;  // under dart-doc's data folder
    std::vector<std::string> tips;
};

// Three rows share this file, each loading Atlas with a different set of tips.
const char* const kAtlas = "sdf/atlas/atlas_v3_no_head.urdf";

// Chains first (one tip), then trees.
const Robot kRobots[] = {
    {"KR5 sixx R650", "urdf/KR5/KR5 sixx R650.urdf", {"palm"}},
    {"WAM", "urdf/wam/wam.urdf", {"/wam7"}},
    {"Atlas pelvis to l_hand", kAtlas, {"l_hand"}},
    {"DRC-Hubo to a fingertip", "urdf/drchubo/drchubo.urdf", {"Body_LF13"}},
    {"Atlas both hands", kAtlas, {"l_hand", "r_hand"}},
    {"Atlas hands and feet", kAtlas, {"l_hand", "r_hand", "l_foot", "r_foot"}},
};

// One solve of one goal by one solver. timed fills every field from the solver's own result, and
// LinkraSide then overwrites reached and both errors with its double-precision check.
struct Outcome {
    // Within both tolerances by KDL's forward kinematics in double precision.
    bool reached = false;
    // By the solver's own measure.
    bool reached_own = false;
    // Wall-clock time of the solve call alone, by steady_clock.
    double milliseconds = 0;
    // The solving thread's processor time: the wall time less what the machine's other work
    // took from it.
    double cpu_milliseconds = 0;
    // The largest over the goal's tips, in metres. orientation_error is the same in radians.
    double position_error = 0;
    double orientation_error = 0;
    // Taken from the replaced operator new's global counter, so it includes every heap allocation
    // made during the call, on any thread.
    std::size_t allocations = 0;
};

// Nearest rank, rounded down. For ten values, 0.5 picks index 4 (the fifth smallest) and 0.9 picks
// index 8. The vector is taken by copy, so sorting it leaves the caller's order as it was.
double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

// Processor time of the calling thread only, so other processes and threads add nothing to the
// solver's figure.
double cpu_milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Reads the allocation count, thread CPU time and wall time around one solve call. The result is
// bound to a const reference, so a result the lambda returns by value, as the KDL ones do, lives
// until its fields are copied.
template <typename Solve>
Outcome timed(Solve solve) {
    const std::size_t allocations = allocation_count();
    const double cpu_begin = cpu_milliseconds();
    const Clock::time_point begin = Clock::now();
    const Linkra::GoalResult& result = solve();
    const std::chrono::duration<double, std::milli> spent = Clock::now() - begin;
    const double cpu_spent = cpu_milliseconds() - cpu_begin;
    Outcome outcome;
    outcome.reached = result.reached;
    outcome.reached_own = result.reached;
    outcome.milliseconds = spent.count();
    outcome.cpu_milliseconds = cpu_spent;
    outcome.position_error = result.position_error;
    outcome.orientation_error = result.orientation_error;
    outcome.allocations = allocation_count() - allocations;
    return outcome;
}

// One table row: the reached shares in percent of the goals, mean wall and CPU times, median and
// 90th-percentile wall time, median errors and mean allocations per solve. The rows column counts
// six per tip, three for position and three for orientation, so Atlas with hands and feet, 4 tips,
// shows 24.
void print_row(const Robot& robot, unsigned joints, const char* solver,
               const std::vector<Outcome>& outcomes) {
    std::vector<double> times;
    std::vector<double> position_errors;
    std::vector<double> orientation_errors;
    int reached = 0;
    int reached_own = 0;
    double milliseconds = 0;
    double cpu_milliseconds = 0;
    double allocations = 0;
    for (const Outcome& outcome : outcomes) {
        // For KDL both counts come from its own result and so match. For Linkra, reached is the
        // double-precision check.
        reached += outcome.reached ? 1 : 0;
        reached_own += outcome.reached_own ? 1 : 0;
        milliseconds += outcome.milliseconds;
        cpu_milliseconds += outcome.cpu_milliseconds;
        allocations += static_cast<double>(outcome.allocations);
        times.push_back(outcome.milliseconds);
        position_errors.push_back(outcome.position_error);
        orientation_errors.push_back(outcome.orientation_error);
    }
    const double count = static_cast<double>(outcomes.size());
    std::printf(
        "| %s | %u | %zu | %s | %.2f %% | %.2f %% | %.3f | %.3f | %.3f | %.3f | %.2g | %.2g | %.1f "
        "|\n",
        robot.name, joints, 6 * robot.tips.size(), solver, 100.0 * reached / count,
        100.0 * reached_own / count, milliseconds / count, cpu_milliseconds / count,
        percentile(times, 0.5), percentile(times, 0.9), percentile(position_errors, 0.5),
        percentile(orientation_errors, 0.5), allocations / count);
}

// Keeps the table's thirteen columns, with the load error in the reached column and the rest
// empty, when Linkra cannot load the robot.
void print_refusal(const Robot& robot, unsigned joints, const std::string& error) {
    std::printf("| %s | %u | %zu | Linkra | refused: %s | | | | | | | | |\n", robot.name, joints,
                6 * robot.tips.size(), error.c_str());
}

// Midway between each joint's limits.
KDL::JntArray midway(const KDL::JntArray& lower, const KDL::JntArray& upper) {
    // Example: limits −1 and 3 give a seed of 1.
    KDL::JntArray seed(lower.rows());
    for (unsigned j = 0; j < lower.rows(); ++j) {
        seed(j) = (lower(j) + upper(j)) / 2;
    }
    return seed;
}

// The same for Linkra's joints, in its order (an unlimited joint at 0, the middle of its turn).
std::vector<double> midway(const Linkra::UrdfRobot& robot) {
    std::vector<double> seed;
    for (const Linkra::UrdfJoint& joint : robot.joints) {
        seed.push_back(joint.limited ? (joint.lower + joint.upper) / 2 : 0.0);
    }
    return seed;
}

// Narrows KDL's double-precision pose to Linkra's floats, copying the rotation matrix element by
// element. Answers are checked against the double frames, not against these.
Linkra::TipGoal tip_goal_of(const KDL::Frame& frame) {
    Linkra::TipGoal goal;
    goal.position = Vec3(static_cast<float>(frame.p.x()), static_cast<float>(frame.p.y()),
                         static_cast<float>(frame.p.z()));
    goal.has_orientation = true;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            goal.orientation(r, c) = static_cast<float>(frame.M(r, c));
        }
    }
    return goal;
}

// Linkra's solver on the robot, when Linkra loads it, with its answers checked in double
// precision by the KDL tree's forward kinematics.
class LinkraSide {
  public:
    // Fields initialise in declaration order, so robot_ is moved in before solver_ and seed_ read
    // *robot_. Declaring them in another order would have those read it before it is set.
    LinkraSide(std::unique_ptr<Linkra::UrdfRobot> robot, const KdlTree& tree,
               const Linkra::GoalSolverSettings& settings)
        : robot_(std::move(robot)),
          tree_(tree),
          settings_(settings),
          solver_(*robot_, settings),
          seed_(midway(*robot_)),
          joints_(tree.lower.rows()) {
        // Matches each Linkra joint to the KDL joint of the same name. A joint KDL lacks ends the
        // program, since that joint's answer could not be carried over for the check.
        for (const Linkra::UrdfJoint& joint : robot_->joints) {
            const auto found =
                std::find(tree.joint_names.begin(), tree.joint_names.end(), joint.name);
            if (found == tree.joint_names.end()) {
                std::fprintf(stderr, "ik_protocol: Linkra solves joint '%s', KDL has none\n",
                             joint.name.c_str());
                std::exit(1);
            }
            tree_index_.push_back(static_cast<unsigned>(found - tree.joint_names.begin()));
        }
    }

    Outcome solve(const std::vector<Linkra::TipGoal>& goals, const std::vector<KDL::Frame>& frames,
                  unsigned number) {
        // Seeded by the goal's number, as KdlSide::solve is, so both solvers draw their restarts
        // from generators with the same seed.
        std::mt19937 random(number);
        Outcome outcome = timed(
            [&]() -> const Linkra::GoalResult& { return solver_.solve(goals, seed_, random); });
        // Tree joints that Linkra does not solve are never written here, so they keep whatever
        // joints_ already held.
        for (std::size_t i = 0; i < tree_index_.size(); ++i) {
            joints_(tree_index_[i]) = robot_->joint_value(static_cast<int>(i));
        }
        // The answer's tip frames in double precision. The errors are the worst tip's distance and
        // rotation angle from the goal frames.
        const std::vector<KDL::Frame> reached = kdl_tip_frames(tree_, joints_);
        outcome.position_error = 0;
        outcome.orientation_error = 0;
        for (std::size_t t = 0; t < frames.size(); ++t) {
            outcome.position_error =
                std::max(outcome.position_error, (reached[t].p - frames[t].p).Norm());
            outcome.orientation_error =
                std::max(outcome.orientation_error, kdl_angle_between(reached[t].M, frames[t].M));
        }
        // Uses the tolerances the solver was given. reached_own still holds the solver's own
        // verdict, which rests on its single-precision measure.
        outcome.reached = outcome.position_error <= settings_.tolerance &&
                          outcome.orientation_error <= settings_.angle_tolerance;
        return outcome;
    }

  private:
    std::unique_ptr<Linkra::UrdfRobot> robot_;
    const KdlTree& tree_;
    Linkra::GoalSolverSettings settings_;
    Linkra::GoalSolver solver_;
    std::vector<double> seed_;
    // Linkra's joint i is the KDL tree's joint tree_index_[i].
    std::vector<unsigned> tree_index_;
    KDL::JntArray joints_;
};

// KDL's chain solver for one tip, its tree solver for several.
class KdlSide {
  public:
    KdlSide(const std::string& path, const KdlTree& tree,
            const Linkra::GoalSolverSettings& settings) {
        // Several tips take the tree solver, seeded midway between the tree's limits. One tip
        // instead gets a chain read from the URDF down to that tip, seeded midway between the
        // chain's own limits.
        if (tree.tips.size() > 1) {
            tree_solver_ = std::make_unique<KdlTreeSolver>(tree, settings);
            seed_ = midway(tree.lower, tree.upper);
            return;
        }
        std::string error;
        if (!kdl_arm_from_urdf(path, tree.tips.front(), arm_, error)) {
            std::fprintf(stderr, "ik_protocol: %s\n", error.c_str());
            std::exit(1);
        }
        arm_solver_ = std::make_unique<KdlArmSolver>(arm_, true, settings);
        seed_ = midway(arm_.lower, arm_.upper);
    }

    const char* name() const { return tree_solver_ ? "KDL tree NR_JL" : "KDL chain NR_JL"; }

    Outcome solve(const KDL::Frames& goals, unsigned number) {
        std::mt19937 random(number);
        if (tree_solver_) {
            return timed([&] { return tree_solver_->solve(goals, seed_, random); });
        }
        // KDL::Frames maps tip names to frames. A chain has one tip, so the first entry is its
        // goal.
        const KDL::Frame& goal = goals.begin()->second;
        return timed([&] { return arm_solver_->solve(goal, seed_, random); });
    }

  private:
    KdlArm arm_;
    std::unique_ptr<KdlArmSolver> arm_solver_;
    std::unique_ptr<KdlTreeSolver> tree_solver_;
    KDL::JntArray seed_;
};

// Measures one robot. It builds the KDL tree, draws every goal before any solving, then runs both
// solvers goal by goal and prints Linkra's row (or its refusal) above KDL's.
void measure(const Robot& robot, int count, const Linkra::GoalSolverSettings& settings) {
    const std::string path = std::string(IK_DART_DATA_DIR) + "/" + robot.path;
    std::string error;
    KdlTree tree;
    if (!kdl_tree_from_urdf(path, robot.tips, tree, error)) {
        std::fprintf(stderr, "ik_protocol: %s\n", error.c_str());
        std::exit(1);
    }
    // The goals: where KDL's forward kinematics puts the tips for random in-limit poses.
    std::mt19937 goal_random(2026);
    std::vector<std::vector<KDL::Frame>> frames;
    std::vector<KDL::Frames> kdl_goals;
    std::vector<std::vector<Linkra::TipGoal>> linkra_goals;
    // The generator is created afresh with a fixed seed for each robot, so reruns get the same
    // goals. Each joint value is uniform between its tree limits, so every goal is a pose the tree
    // can reach.
    for (int i = 0; i < count; ++i) {
        KDL::JntArray q(tree.lower.rows());
        for (unsigned j = 0; j < q.rows(); ++j) {
            q(j) =
                std::uniform_real_distribution<double>(tree.lower(j), tree.upper(j))(goal_random);
        }
        // Each goal is kept in three forms, indexed alike by t: the double frames for the check, a
        // map by tip name for KDL, and float tip goals for Linkra.
        frames.push_back(kdl_tip_frames(tree, q));
        KDL::Frames by_tip;
        std::vector<Linkra::TipGoal> tip_goals;
        for (std::size_t t = 0; t < robot.tips.size(); ++t) {
            by_tip[robot.tips[t]] = frames.back()[t];
            tip_goals.push_back(tip_goal_of(frames.back()[t]));
        }
        kdl_goals.push_back(by_tip);
        linkra_goals.push_back(tip_goals);
    }

    std::unique_ptr<LinkraSide> linkra;
    // If Linkra refuses the robot, linkra stays null and the reason stays in error for
    // print_refusal. KDL is measured anyway.
    if (std::unique_ptr<Linkra::UrdfRobot> loaded =
            Linkra::load_urdf_file(path, robot.tips, error)) {
        linkra = std::make_unique<LinkraSide>(std::move(loaded), tree, settings);
    }
    KdlSide kdl(path, tree, settings);
    std::vector<Outcome> linkra_outcomes;
    std::vector<Outcome> kdl_outcomes;
    for (int i = 0; i < count; ++i) {
        // The goal's index seeds both solvers' restart generators.
        const auto number = static_cast<unsigned>(i);
        if (linkra) {
            linkra_outcomes.push_back(linkra->solve(linkra_goals[i], frames[i], number));
        }
        kdl_outcomes.push_back(kdl.solve(kdl_goals[i], number));
    }
    const unsigned joints = tree.lower.rows();
    if (linkra) {
        print_row(robot, joints,
                  (std::string("Linkra ") + Linkra::method_name(settings.method)).c_str(),
                  linkra_outcomes);
    } else {
        print_refusal(robot, joints, error);
    }
    print_row(robot, joints, kdl.name(), kdl_outcomes);
}

// The first three fields of /proc/loadavg, the 1, 5 and 15 minute averages. They are printed
// before and after the run to show how busy the machine was.
std::string load_average() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
    // A non-numeric argument parses as 0 through atoi or atof, so it fails the check below and
    // prints the usage line.
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    Linkra::GoalSolverSettings settings;
    settings.tolerance = argc > 2 ? std::atof(argv[2]) : 1e-5;
    settings.angle_tolerance = argc > 3 ? std::atof(argv[3]) : 1e-5;
    settings.time_budget_ms = argc > 4 ? std::atof(argv[4]) : 5;
    if (count < 1 || settings.tolerance <= 0 || settings.angle_tolerance <= 0 ||
        settings.time_budget_ms <= 0) {
        std::fprintf(stderr,
                     "usage: ik_protocol [GOALS] [TOLERANCE_METRES] [TOLERANCE_RADIANS] "
                     "[BUDGET_MS]\n");
        return 2;
    }
    std::printf(
        "Pose goals, %d per robot, reached within %g m and %g rad (checked in double precision), "
        "%g ms per goal from the seed midway between the limits, %d iterations per start, "
        "load average %s at the start:\n\n",
        count, settings.tolerance, settings.angle_tolerance, settings.time_budget_ms,
        settings.iterations, load_average().c_str());
    std::printf(
        "| robot | joints | rows | solver | reached | reached by its own check | mean ms | "
        "mean CPU ms | median ms | p90 ms | median error (m) | median angle (rad) | allocations "
        "per solve |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    // At the defaults each solver may spend about 10000 × 5 ms, some 50 s, per robot. Flushing
    // after each robot shows its rows as soon as they are done.
    for (const Robot& robot : kRobots) {
        measure(robot, count, settings);
        std::fflush(stdout);
    }
    std::printf("\nLoad average %s at the end.\n", load_average().c_str());
    return 0;
}
