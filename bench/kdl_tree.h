#pragma once

// Orocos KDL's joint-limited Newton-Raphson tree solver (TreeIkSolverPos_NR_JL with
// TreeFkSolverPos_recursive and TreeIkSolverVel_wdls) on the branches of a URDF robot from its
// root link to several tips, built from the file that urdfdom parsed, for the protocol
// benchmark.

#include <kdl/jntarray.hpp>
#include <kdl/tree.hpp>
#include <kdl/treefksolverpos_recursive.hpp>
#include <kdl/treeiksolver.hpp>
#include <kdl/treeiksolverpos_nr_jl.hpp>
#include <kdl/treeiksolvervel_wdls.hpp>
#include <random>
#include <string>
#include <vector>

#include "kinematics/urdf/goal_solver.h"

struct KdlTree {
    KDL::Tree tree;
    // The tip links, which name their segments too.
    std::vector<std::string> tips;
    // By the tree's joint index: each movable joint's name and range.
    std::vector<std::string> joint_names;
    KDL::JntArray lower;
    KDL::JntArray upper;
};

// The branches from the root link to each of `tips`, without the links off them; false with
// `error` when the file cannot be read or has no such link.
bool kdl_tree_from_urdf(const std::string& path, const std::vector<std::string>& tips,
                        KdlTree& tree, std::string& error);

// The tips' frames for the joint values q, in the tips' order.
std::vector<KDL::Frame> kdl_tip_frames(const KdlTree& tree, const KDL::JntArray& q);

// KDL's TreeIkSolverPos_NR_JL toward a pose goal at every tip, under the rules of KdlArmSolver:
// from the start, restarts from random in-limit poses, the goal solver settings' iterations per
// start, the same end of a start that makes no progress, tolerances (every tip within both) and
// time budget. Its solvers are built once, for every goal.
class KdlTreeSolver {
  public:
    // The tree must outlive the solver.
    KdlTreeSolver(const KdlTree& tree, const Linkra::GoalSolverSettings& settings);
    KdlTreeSolver(const KdlTreeSolver&) = delete;
    KdlTreeSolver& operator=(const KdlTreeSolver&) = delete;

    // `goals` holds a frame for every tip, by its name.
    Linkra::GoalResult solve(const KDL::Frames& goals, const KDL::JntArray& start,
                             std::mt19937& random);

  private:
    struct Errors {
        double position = 0;
        double orientation = 0;
        // The worse of the two in units of its tolerance: at most 1 when reached.
        double measured = 0;
    };
    Errors errors_of(const KDL::JntArray& q, const KDL::Frames& goals);

    const KdlTree& tree_;
    Linkra::GoalSolverSettings settings_;
    KDL::TreeFkSolverPos_recursive fk_;
    KDL::TreeIkSolverVel_wdls velocity_;
    KDL::TreeIkSolverPos_NR_JL solver_;
};
