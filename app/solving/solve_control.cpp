/*
 * Runs solve steps unless paused, hands each step to the race holder, and counts iterations until
 * the watch takes them.
 */
#include "app/solving/solve_control.h"

#include "app/solving/solve_step.h"

void SolveControl::solve_frame() {
    if (!paused_) {
        solve_once();
    }
}

void SolveControl::solve_once() {
    iterations_run_ += solve_step();
    race_.step();
}

int SolveControl::take_iterations_run() {
    const int iterations = iterations_run_;
    iterations_run_ = 0;
    return iterations;
}
