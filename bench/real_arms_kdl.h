#pragma once

// Orocos KDL's joint-limited Newton-Raphson solver on a chain built from a URDF file that
// urdfdom parsed, for the real-arms benchmarks. (KDL's own URDF reader is not in Debian.)

#include <kdl/chain.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainiksolverpos_nr_jl.hpp>
#include <kdl/chainiksolvervel_wdls.hpp>
#include <kdl/jntarray.hpp>
#include <random>
#include <string>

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

// KDL's ChainIkSolverPos_NR_JL toward a goal's position, or with `pose` toward the whole frame,
// under the same rules as Linkra's goal solver at its speed solve type: from the start,
// restarts from random in-limit poses, settings' iterations per start, the same end of a start
// that makes no progress, tolerances and time budget. Its solvers are built once, for every goal.
class KdlArmSolver {
  public:
    // The arm must outlive the solver.
    KdlArmSolver(const KdlArm& arm, bool pose, const Linkra::GoalSolverSettings& settings);
    KdlArmSolver(const KdlArmSolver&) = delete;
    KdlArmSolver& operator=(const KdlArmSolver&) = delete;

    Linkra::GoalResult solve(const KDL::Frame& goal, const KDL::JntArray& start,
                             std::mt19937& random);

  private:
    const KdlArm& arm_;
    bool pose_;
    Linkra::GoalSolverSettings settings_;
    KDL::ChainFkSolverPos_recursive fk_;
    KDL::ChainIkSolverVel_wdls velocity_;
    KDL::ChainIkSolverPos_NR_JL solver_;
};
