#include "app/analysis/solver_race.h"

#include "app/demo/demo_arm.h"
#include "app/demo/solve_step.h"

using IkMath::length;
using IkMath::Vec3;

SolverRace::SolverRace() {
    for (Linkra::SolverMethod method : Linkra::kSolverMethods) {
        arms_.push_back(RaceArm{method, nullptr, nullptr, {}});
    }
    reset();
}

void SolverRace::reset() {
    for (RaceArm& arm : arms_) {
        arm.skeleton.reset(build_arm(arm.effector));
        arm.skeleton->solver_settings.method = arm.method;
        arm.distances.clear();
        arm.distances.reserve(kPlotFrames);
    }
}

void SolverRace::step(const Vec3& goal, const Linkra::SolverSettings& settings) {
    for (RaceArm& arm : arms_) {
        arm.effector->goal = goal;
        Linkra::SolverSettings own = settings;
        own.method = arm.method;
        arm.skeleton->solver_settings = own;
        solve_step_of(*arm.skeleton, *arm.effector);
        if (arm.distances.size() == static_cast<std::size_t>(kPlotFrames)) {
            arm.distances.erase(arm.distances.begin());
        }
        arm.distances.push_back(length(arm.effector->world_position_displayed() - goal));
    }
}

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
