/*
 * Carries out the demo's solving commands on the shared demo arm. It keeps a running count of
 * solver iterations, owns the optional race, and samples the reachable workspace lazily. Each
 * solve step also steps the race toward the same effectors with the same settings, and every
 * change of arm, whether reset or load, resets the race so its copies match the shown arm.
 * status_line caches how far the current goal lies outside the workspace and recomputes it only
 * when the goal moves; loading a new arm discards both the workspace and that cache.
 */
#include "app/analysis/solving.h"

#include <cstdio>

#include "app/demo/demo_arm.h"
#include "app/demo/loaded_arm.h"
#include "app/demo/solve_step.h"

using IkMath::length;
using IkMath::Vec3;

void DemoSolving::solve_frame() {
    if (!paused_) {
        solve_once();
    }
}

void DemoSolving::solve_once() {
    // solve_step returns the iterations it ran; they add up here until take_iterations_run
    // collects them.
    iterations_run_ += solve_step();
    if (race_ != nullptr) {
        race_->step(demo_effectors, demo_skeleton->solver_settings);
    }
}

int DemoSolving::take_iterations_run() {
    const int iterations = iterations_run_;
    iterations_run_ = 0;
    return iterations;
}

void DemoSolving::reset_arm() {
    if (demo_loaded_arm != nullptr) {
        put_arm_at_start(*demo_loaded_arm);
    } else {
        // The method and its settings are the user's choice, not part of the arm's start.
        const Linkra::SolverSettings settings = demo_skeleton->solver_settings;
        delete demo_skeleton;
        build_demo_arm();
        demo_skeleton->solver_settings = settings;
    }
    // The race arms are rebuilt from the same source as the shown arm, so they restart alongside
    // it.
    if (race_ != nullptr) {
        race_->reset();
    }
}

std::string DemoSolving::load_arm(const std::string& path, const std::vector<std::string>& tips) {
    std::string error;
    // Qualified with :: to reach the free loader, since the unqualified name would find this
    // member function.
    std::unique_ptr<LoadedArm> arm = ::load_arm(path, tips, error);
    if (arm == nullptr) {
        return error;
    }
    show_loaded_arm(std::move(arm));
    // What the old arm reached says nothing of the new one.
    workspace_.reset();
    // -1 marks the cached outside distance as unknown, so the next status_line recomputes it.
    outside_distance_ = -1;
    if (race_ != nullptr) {
        race_->reset();
    }
    return "";
}

void DemoSolving::start_race() {
    if (race_ == nullptr) {
        race_ = std::make_unique<SolverRace>();
    }
}

void DemoSolving::stop_race() {
    race_.reset();
}

const char* DemoSolving::status_word(const SolverWatch& watch) const {
    return paused_ ? "paused" : status_text(watch.status());
}

std::string DemoSolving::status_line(const SolverWatch& watch) {
    std::string line = status_word(watch);
    // Only an unreachable verdict while running gets the extra detail; every other status is the
    // bare word.
    if (paused_ || watch.status() != SolverStatus::CANNOT_REACH) {
        return line;
    }
    const Vec3& goal = demo_effector->goal;
    // Exact comparison: any movement of the goal, however small, starts a new search, while an
    // unchanged goal reuses the cached distance.
    if (outside_distance_ < 0 || length(goal - outside_goal_) != 0) {
        outside_goal_ = goal;
        outside_distance_ = workspace().distance_outside(*demo_skeleton, *demo_effector, goal);
    }
    // A goal within kReachedDistance of the sampled workspace counts as reachable, so the failure
    // lies with the solver rather than the goal.
    if (outside_distance_ < kReachedDistance) {
        return line + ": stuck, though the arm can reach the goal";
    }
    // 64 bytes hold the fixed text plus a %.4f number; snprintf truncates rather than writing past
    // the buffer.
    char outside[64];
    std::snprintf(outside, sizeof outside, ": %.4f outside what the arm reaches",
                  static_cast<double>(outside_distance_));
    return line + outside;
}

const Linkra::ReachableWorkspace& DemoSolving::workspace() {
    if (workspace_ == nullptr) {
        // Enough for a grid of 141 values per hinge: the ring shows as a faint fill, and the
        // search for the nearest point starts within 2.6 degrees of it.
        constexpr int kSamples = 20000;
        workspace_ =
            std::make_unique<Linkra::ReachableWorkspace>(*demo_skeleton, *demo_effector, kSamples);
    }
    return *workspace_;
}
