// Every solver method on the demo arm over one fixed, seeded set of goals in the arm's plane,
// each solved from the start pose: 1,000 reachable goals and 100 out of reach (80 beyond the
// arm's reach, 20 in the hole around the first hinge that it cannot fold into). Prints one
// Markdown table: time per iteration as a ratio to the pseudoinverse (measured in this run),
// heap allocations per iteration, iterations until the effector is within 0.001 of a
// reachable goal (and how many of those not reached get there with twenty times the
// iterations), and for the goals out of reach the final distance beside the best possible.
// Then the methods whose figures hang on rounding once more, every goal moved by 1e-6.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "app/scene/demo_arm.h"
#include "app/solving/solve_step.h"
#include "bench/allocation_counter.h"

using IkMath::length;
using IkMath::Vec3;

namespace {

using Linkra::SolverMethod;

// The first hinge is at (0, 1, 0); the links are 0.7 and 1.5 long, so the effector reaches
// every point of the plane x = 0 between 0.8 and 2.2 from it.
constexpr float kInnerReach = 0.8f;
constexpr float kOuterReach = 2.2f;
constexpr int kIterationCap = 1000;  // a hundred frames of ten
// A goal not reached within kIterationCap is given this many in all: slow, or stuck?
constexpr int kLongIterationCap = 20000;
// An arm out of reach this near its best possible distance is as near as it can be.
constexpr float kAtBest = 1e-3f;

struct Goal {
    Vec3 position;
    float best_distance;  // 0 for a reachable goal
};

// Uniform over the ring between the radii around the first hinge: the radius from the inverse
// of the area fraction, the direction from an independent uniform angle. The engine's raw
// 32-bit outputs are turned into [0, 1) by hand so the set is the same with any standard library.
std::vector<Goal> ring_goals(std::mt19937& random, int count, float inner, float outer) {
    const auto unit = [&random] { return static_cast<double>(random()) / 4294967296.0; };
    std::vector<Goal> goals;
    for (int i = 0; i < count; ++i) {
        const double r = std::sqrt(inner * inner + unit() * (outer * outer - inner * inner));
        const double angle = 2 * M_PI * unit();
        const float distance = static_cast<float>(r);
        const float best = distance > kOuterReach   ? distance - kOuterReach
                           : distance < kInnerReach ? kInnerReach - distance
                                                    : 0.0f;
        goals.push_back({Vec3(0, static_cast<float>(1 + r * std::cos(angle)),
                              static_cast<float>(r * std::sin(angle))),
                         best});
    }
    return goals;
}

void reset_arm(const Vec3& goal) {
    const float start[] = {10, 30};
    for (int j = 0; j < 2; ++j) {
        demo_skeleton->joints[j]->dof_x.value = start[j];
        demo_skeleton->joints[j]->dof_x.displayed = start[j];
    }
    demo_effector->goal = goal;
}

float distance_to_goal() {
    return length(demo_effector->world_position() - demo_effector->goal);
}

// CPU time of this process: the machine may be shared, and waiting for it is not the solver's.
double cpu_seconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct Seconds {
    double per_iteration;
    double allocations_per_iteration;
};

// Ten iterations toward each goal from the start pose, in rounds that alternate the methods so
// that they share the machine's state; the fastest round counts.
std::vector<Seconds> time_per_iteration(const std::vector<Goal>& goals) {
    std::vector<Seconds> result(Linkra::kSolverMethodCount, {1e9, 0});
    for (int round = 0; round < 5; ++round) {
        for (int m = 0; m < Linkra::kSolverMethodCount; ++m) {
            demo_skeleton->solver_settings.method = Linkra::kSolverMethods[m];
            double seconds = 0;
            std::size_t allocations = 0;
            for (const Goal& goal : goals) {
                reset_arm(goal.position);
                const std::size_t before = allocation_count();
                const double start = cpu_seconds();
                demo_skeleton->solve(10);
                seconds += cpu_seconds() - start;
                allocations += allocation_count() - before;
            }
            const double iterations = 10.0 * static_cast<double>(goals.size());
            result[m].per_iteration = std::min(result[m].per_iteration, seconds / iterations);
            result[m].allocations_per_iteration = static_cast<double>(allocations) / iterations;
        }
    }
    return result;
}

struct Outcome {
    int iterations;  // until within 0.001, or -1 when not within the cap
    float final_distance;
    float largest_late_change;  // of an angle over the last ten iterations, in degrees
};

Outcome solve_from_start(const Goal& goal) {
    reset_arm(goal.position);
    Outcome outcome{-1, 0, 0};
    for (int i = 1; i <= kIterationCap; ++i) {
        const float before[] = {demo_skeleton->joints[0]->dof_x.value,
                                demo_skeleton->joints[1]->dof_x.value};
        demo_skeleton->solve(1);
        if (i > kIterationCap - 10) {
            for (int j = 0; j < 2; ++j) {
                const float change = std::fabs(
                    std::remainder(demo_skeleton->joints[j]->dof_x.value - before[j], 360.0f));
                outcome.largest_late_change = std::max(outcome.largest_late_change, change);
            }
        }
        if (outcome.iterations < 0 && goal.best_distance == 0 &&
            distance_to_goal() < kReachedDistance) {
            outcome.iterations = i;
            break;
        }
    }
    outcome.final_distance = distance_to_goal();
    return outcome;
}

// Goes on from where solve_from_start left the arm until kLongIterationCap in all: whether the
// goal is reached then.
bool reached_with_long_cap() {
    for (int i = kIterationCap; i < kLongIterationCap; ++i) {
        demo_skeleton->solve(1);
        if (distance_to_goal() < kReachedDistance) {
            return true;
        }
    }
    return false;
}

int percentile(std::vector<int> values, double fraction) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(fraction * values.size())) - 1;
    return values[std::min(index, values.size() - 1)];
}

struct Figures {
    std::vector<int> iterations;  // of the reachable goals reached
    int never = 0;
    int reached_later = 0;
    double mean_final = 0;
    double mean_best = 0;
    float worst_excess = 0;
    int settled = 0;
    int at_best = 0;
};

// The method in solver_settings over the goals, each moved by offset along every axis.
Figures measure(const std::vector<Goal>& reachable, const std::vector<Goal>& unreachable,
                float offset) {
    const auto moved = [offset](const Vec3& p) {
        return Vec3(p(0) + offset, p(1) + offset, p(2) + offset);
    };
    Figures figures;
    for (const Goal& goal : reachable) {
        const Outcome outcome = solve_from_start({moved(goal.position), 0});
        if (outcome.iterations < 0) {
            ++figures.never;
            figures.reached_later += reached_with_long_cap() ? 1 : 0;
        } else {
            figures.iterations.push_back(outcome.iterations);
        }
    }
    double final_sum = 0;
    double best_sum = 0;
    for (const Goal& goal : unreachable) {
        const Outcome outcome = solve_from_start({moved(goal.position), goal.best_distance});
        final_sum += outcome.final_distance;
        best_sum += goal.best_distance;
        const float excess = outcome.final_distance - goal.best_distance;
        figures.worst_excess = std::max(figures.worst_excess, excess);
        figures.settled += outcome.largest_late_change < 1e-3f ? 1 : 0;
        figures.at_best += excess < kAtBest ? 1 : 0;
    }
    const double count = static_cast<double>(unreachable.size());
    figures.mean_final = final_sum / count;
    figures.mean_best = best_sum / count;
    return figures;
}

}  // namespace

int main() {
    std::mt19937 random(20140611);
    const std::vector<Goal> reachable = ring_goals(random, 1000, kInnerReach, kOuterReach);
    std::vector<Goal> unreachable = ring_goals(random, 80, 2.3f, 4.0f);
    const std::vector<Goal> inside = ring_goals(random, 20, 0.1f, 0.7f);
    unreachable.insert(unreachable.end(), inside.begin(), inside.end());
    std::vector<Goal> all = reachable;
    all.insert(all.end(), unreachable.begin(), unreachable.end());

    build_demo_arm();
    const Linkra::SolverSettings defaults;
    const std::vector<Seconds> timing = time_per_iteration(all);

    std::printf(
        "Demo arm from its start pose (10, 30 degrees); %d iterations at most per goal; "
        "seed 20140611.\n"
        "Defaults: truncated tolerance %g, dls damping %g, sdls gamma_max %g rad.\n"
        "CPU time per iteration: pseudoinverse %.0f ns = 1.00.\n\n",
        kIterationCap, defaults.truncation_tolerance, defaults.damping, defaults.sdls_gamma_max,
        timing[0].per_iteration * 1e9);
    std::printf(
        "| method | time / iteration | allocations / iteration | iterations to 0.001: "
        "median | p90 | max | reachable never reached (of 1000) | of those, reached within "
        "20,000 iterations | out of reach: mean final distance | mean best possible | worst "
        "excess | settled (of 100) | at the best possible distance (of 100) |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int m = 0; m < Linkra::kSolverMethodCount; ++m) {
        demo_skeleton->solver_settings.method = Linkra::kSolverMethods[m];
        const Figures f = measure(reachable, unreachable, 0);
        std::printf(
            "| `%s` | %.2f | %.0f | %d | %d | %d | %d | %d | %.3f | %.3f | %.3f | %d | %d |\n",
            Linkra::method_name(Linkra::kSolverMethods[m]),
            timing[m].per_iteration / timing[0].per_iteration, timing[m].allocations_per_iteration,
            percentile(f.iterations, 0.5), percentile(f.iterations, 0.9),
            percentile(f.iterations, 1.0), f.never, f.reached_later, f.mean_final, f.mean_best,
            f.worst_excess, f.settled, f.at_best);
    }
    // The undamped methods' tails and whirls follow every rounding: the same goals a rounding
    // step away give other figures.
    std::printf(
        "\nWith every goal moved by 1e-6 along each axis (max | never reached | mean "
        "final distance out of reach):");
    for (const SolverMethod method : {SolverMethod::pseudoinverse, SolverMethod::truncated}) {
        demo_skeleton->solver_settings.method = method;
        const Figures f = measure(reachable, unreachable, 1e-6f);
        std::printf(" %s %d / %d / %.3f;", Linkra::method_name(method),
                    percentile(f.iterations, 1.0), f.never, f.mean_final);
    }
    std::printf("\n");
    delete demo_skeleton;
    return 0;
}
