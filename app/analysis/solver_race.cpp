/*
 * Keeps one arm per solver method and advances them all together. Each arm owns its own copy of
 * either the loaded robot arm or a freshly built demo arm. reset builds or copies the arms and
 * clears their histories. step copies the leaders' goals onto each arm's effectors, solves once
 * with that arm's method, and records the farthest effector's remaining distance in a window of
 * kPlotFrames values. step relies on reset having filled each arm's effectors in the same order
 * and count as the leaders.
 */
#include "app/analysis/solver_race.h"

#include <algorithm>

#include "app/demo/demo_arm.h"
#include "app/demo/solve_step.h"

using IkMath::length;
using IkMath::Vec3;

SolverRace::SolverRace() {
    for (Linkra::SolverMethod method : Linkra::kSolverMethods) {
        // The owners, skeleton pointer and vectors start empty; reset, called right after, fills
        // them.
        arms_.push_back(RaceArm{method, nullptr, nullptr, nullptr, {}, {}});
    }
    reset();
}

void SolverRace::reset() {
    for (RaceArm& arm : arms_) {
        arm.effectors.clear();
        // A loaded arm is copied so that each race arm moves on its own; skeleton then points into
        // that copy, and there is one effector per tip, in the tips' order.
        if (demo_loaded_arm != nullptr) {
            arm.demo_arm.reset();
            arm.loaded_arm = copy_arm(*demo_loaded_arm);
            arm.skeleton = &arm.loaded_arm->robot->skeleton;
            for (const Linkra::UrdfTip& tip : arm.loaded_arm->robot->tips) {
                arm.effectors.push_back(tip.effector);
            }
        } else {
            arm.loaded_arm.reset();
            Linkra::Effector* effector = nullptr;
            arm.demo_arm.reset(build_arm(effector));
            arm.skeleton = arm.demo_arm.get();
            arm.effectors.push_back(effector);
        }
        // Each arm is pinned to its own method here; step sets it again because it overwrites the
        // whole settings.
        arm.skeleton->solver_settings.method = arm.method;
        arm.distances.clear();
        arm.distances.reserve(kPlotFrames);
    }
}

void SolverRace::step(const std::vector<Linkra::Effector*>& leaders,
                      const Linkra::SolverSettings& settings) {
    for (RaceArm& arm : arms_) {
        float distance = 0;
        // Indexes leaders alongside this arm's effectors, so leaders must hold at least as many
        // entries as the arm has effectors.
        for (std::size_t i = 0; i < arm.effectors.size(); ++i) {
            Linkra::Effector& effector = *arm.effectors[i];
            effector.goal = leaders[i]->goal;
            if (leaders[i]->has_orientation_goal()) {
                effector.set_orientation_goal(leaders[i]->orientation_goal());
            } else {
                effector.clear_orientation_goal();
            }
        }
        // The shared settings are copied so that the method is the only thing that differs between
        // arms.
        Linkra::SolverSettings own = settings;
        own.method = arm.method;
        arm.skeleton->solver_settings = own;
        solve_step_of(*arm.skeleton, arm.effectors);
        // The recorded value is the worst effector's gap, measured from its displayed world
        // position; an arm with no effectors records 0.
        for (const Linkra::Effector* effector : arm.effectors) {
            distance =
                std::max(distance, length(effector->world_position_displayed() - effector->goal));
        }
        // Once kPlotFrames values are held, the oldest is dropped before appending, so the vector
        // never grows past kPlotFrames.
        if (arm.distances.size() == static_cast<std::size_t>(kPlotFrames)) {
            arm.distances.erase(arm.distances.begin());
        }
        arm.distances.push_back(distance);
    }
}

// pseudoinverse breaks out of the switch to the blue after it, as does any value not listed.
Vec3 race_colour(Linkra::SolverMethod method) {
    switch (method) {
        case Linkra::SolverMethod::truncated:
            return Vec3(0.75f, 0.4f, 1);
        case Linkra::SolverMethod::dls:
            return Vec3(0.3f, 1, 0.3f);
        case Linkra::SolverMethod::sdls:
            return Vec3(1, 0.45f, 0.7f);
        case Linkra::SolverMethod::transpose:
            return Vec3(0.85f, 0.85f, 0.2f);
        case Linkra::SolverMethod::pseudoinverse:
            break;
    }
    return Vec3(0.3f, 0.5f, 1);
}
