/*
 * Global pause flag and iteration counter around solve_step. The frame call honours the pause, a
 * single step ignores it, and the count grows until it is taken.
 */
#include "app/solving.h"

#include "app/demo_arm.h"
#include "app/solve_step.h"

bool demo_paused = false;
int demo_iterations_run = 0;

void solve_frame() {
    if (!demo_paused) {
        solve_once();
    }
}

void solve_once() {
    demo_iterations_run += solve_step();
}

int take_iterations_run() {
    const int iterations = demo_iterations_run;
    demo_iterations_run = 0;
    return iterations;
}

void reset_arm() {
    delete demo_skeleton;
    build_demo_arm();
}
