#pragma once

// What the demo's keys and loop ask of the solver: solving can be paused, stepped once, and the
// arm put back to its start or replaced by a robot arm read from a file, and the race can run
// beside it. Every solve step's iterations are counted until the solver watch takes them for the
// frame. One object, owned by the program's entry and handed to the frame and the panel.

#include <memory>
#include <string>
#include <vector>

#include "app/analysis/solver_race.h"
#include "app/analysis/solver_watch.h"
#include "kinematics/reachable_workspace.h"

class DemoSolving {
  public:
    // The loop's solve step, unless paused.
    void solve_frame();
    // One solve step, paused or not (the S key).
    void solve_once();
    // Returns and clears the count of iterations run.
    int take_iterations_run();
    // Replaces the demo arm by a new one at its start pose with its goal at its start, keeping
    // its solver settings, or puts a loaded arm at its start; the race's arms go back to the
    // start as well.
    void reset_arm();
    // Shows the robot arm of the URDF file at path, with effectors at tips, in place of the
    // shown arm, and races copies of it. Returns why it cannot be read, or an empty string;
    // on failure the shown arm stays.
    std::string load_arm(const std::string& path, const std::vector<std::string>& tips);

    // While paused the loop runs no solve step; S still does.
    bool paused() const { return paused_; }
    void toggle_pause() { paused_ = !paused_; }

    // What the status reads: "paused" while paused, otherwise the watch's status.
    const char* status_word(const SolverWatch& watch) const;
    // The status as the panel shows it and the demo prints it: the word, and for a goal out of
    // reach how far it lies outside what the arm reaches (or that the arm could reach it).
    std::string status_line(const SolverWatch& watch);
    // The positions the demo arm's effector can take, sampled the first time they are asked
    // for. A new arm at its start is of the same build: it keeps them.
    const Linkra::ReachableWorkspace& workspace();

    // The race in progress, or null.
    const SolverRace* race() const { return race_.get(); }
    void start_race();
    void stop_race();

  private:
    bool paused_ = false;
    // Solver iterations run since the last take_iterations_run().
    int iterations_run_ = 0;
    std::unique_ptr<SolverRace> race_;
    std::unique_ptr<Linkra::ReachableWorkspace> workspace_;
    // The goal whose distance outside the workspace was last found, and that distance.
    IkMath::Vec3 outside_goal_ = IkMath::Vec3(0, 0, 0);
    float outside_distance_ = -1;
};
