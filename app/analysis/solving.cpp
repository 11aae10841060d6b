#include "app/analysis/solving.h"

#include "app/analysis/solver_race.h"
#include "app/demo/demo_arm.h"
#include "app/demo/solve_step.h"

bool demo_paused = false;
int demo_iterations_run = 0;

void solve_frame() {
    if (!demo_paused) {
        solve_once();
    }
}

void solve_once() {
    demo_iterations_run += solve_step();
    if (demo_race != nullptr) {
        demo_race->step(demo_effector->goal, demo_skeleton->solver_settings);
    }
}

int take_iterations_run() {
    const int iterations = demo_iterations_run;
    demo_iterations_run = 0;
    return iterations;
}

void reset_arm() {
    // The method and its settings are the user's choice, not part of the arm's start.
    const Linkra::SolverSettings settings = demo_skeleton->solver_settings;
    delete demo_skeleton;
    build_demo_arm();
    demo_skeleton->solver_settings = settings;
    if (demo_race != nullptr) {
        demo_race->reset();
    }
}
