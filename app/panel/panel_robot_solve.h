#pragma once

// The Solve button at the foot of a loaded robot's goals: a click brings the robot to the
// solution of its goals nearest the pose shown (solve_robot_goals), and beside the button the
// panel says whether it was reached, for as long as the goals stay as they were solved.

#include <random>
#include <string>

#include "app/scene/loaded_arm.h"

class RobotSolveRow {
  public:
    // Lays the row out inside the panel's window; a click solves at once. The outcome is also
    // printed on standard output, as the solver's status is.
    void draw(LoadedArm& arm);

  private:
    // The same clicks on the same goals give the same answers.
    std::mt19937 random_{1};
    // What the last solve came to, and the goals it was for (as ik_solve would read them).
    std::string outcome_;
    std::string goals_solved_;
};
