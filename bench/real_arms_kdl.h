#pragma once

// Orocos KDL's joint-limited Newton-Raphson solver on a chain built from a URDF file that
// urdfdom parsed, for the real-arms benchmark. (KDL's own URDF reader is not in Debian.)

#include <kdl/chain.hpp>
#include <kdl/jntarray.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kinematics/urdf/goal_solver.h"

struct KdlArm {
    KDL::Chain chain;
    KDL::JntArray lower;
    KDL::JntArray upper;
};

// The chain from the root link to `tip`; false with `error` when the file cannot be read.
bool kdl_arm_from_urdf(const std::string& path, const std::string& tip, KdlArm& arm,
                       std::string& error);

// The tip's frame for the joint values q.
KDL::Frame kdl_tip_frame(const KdlArm& arm, const KDL::JntArray& q);

// KDL's ChainIkSolverPos_NR_JL toward the goal's position, or with `pose` toward the whole
// frame, under the same rules as Linkra's goal solver at its speed solve type: from `start`,
// restarts from random in-limit poses, settings' iterations per start, the same end of a start that
// makes no progress, tolerances and time budget.
Linkra::GoalResult kdl_solve_goal(const KdlArm& arm, const KDL::Frame& goal, bool pose,
                                  const KDL::JntArray& start,
                                  const Linkra::GoalSolverSettings& settings, std::mt19937& random);
