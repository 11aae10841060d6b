#pragma once

// Pausing and stepping the solver: the loop's solve step runs unless paused, S runs one paused
// or not, and a race in progress takes every step the shown arm takes. Each step's iterations
// are counted until the solver watch takes them for the frame.

#include "app/solving/race_holder.h"

class SolveControl {
  public:
    explicit SolveControl(RaceHolder& race) : race_(race) {}

    // The loop's solve step, unless paused.
    void solve_frame();
    // One solve step, paused or not (the S key).
    void solve_once();
    // Returns and clears the count of iterations run.
    int take_iterations_run();

    // While paused the loop runs no solve step; S still does.
    bool paused() const { return paused_; }
    void toggle_pause() { paused_ = !paused_; }

  private:
    RaceHolder& race_;
    bool paused_ = false;
    // Solver iterations run since the last take_iterations_run().
    int iterations_run_ = 0;
};
