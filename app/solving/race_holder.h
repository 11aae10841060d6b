#pragma once

// The race in progress, if any: started and stopped from the command line and the panel, it
// takes every solve step the shown arm takes and starts again from the shown arm's start when
// that arm is reset or replaced.

#include <memory>

#include "app/solving/solver_race.h"

class RaceHolder {
  public:
    // The race in progress, or null.
    const SolverRace* get() const { return race_.get(); }
    // Races copies of the shown arm; a race in progress runs on.
    void start();
    void stop();
    // The race in progress, if any, takes the step the shown arm took.
    void step();
    // The race in progress, if any, starts again from the shown arm's start.
    void restart();

  private:
    std::unique_ptr<SolverRace> race_;
};
