#pragma once

// What the demo's keys and loop ask of the solver: solving can be paused, stepped once, and the
// arm put back to its start. Every solve step's iterations are counted until the solver watch
// takes them for the frame.

// While true the loop runs no solve step; S still does.
extern bool demo_paused;
// Solver iterations run since the last take_iterations_run().
extern int demo_iterations_run;

// The loop's solve step, unless paused.
void solve_frame();
// One solve step, paused or not (the S key).
void solve_once();
// Returns and clears the count of iterations run.
int take_iterations_run();
// Replaces the arm by a new one at its start pose with its goal at its start, keeping its
// solver settings; the race's arms go back to the start as well.
void reset_arm();
