/*
 * Builds a KDL tree that holds only the URDF links on the paths from the root to the chosen tips,
 * then records each movable joint's name and range by its q index. kdl_tip_frames and
 * KdlTreeSolver both work on that tree and reach each tip through the segment named after its
 * link. KdlTreeSolver steps TreeIkSolverPos_NR_JL one iteration at a time and measures the error
 * itself after each step. It restarts from random in-range poses until a pose is reached, the
 * restarts run out or the time budget ends.
 */
#include "bench/kdl_tree.h"

#include <urdf_parser/urdf_parser.h>
#include <chrono>
#include <cmath>
#include <set>

#include "bench/kdl_angle.h"
#include "bench/kdl_urdf.h"

namespace {

using Clock = std::chrono::steady_clock;

// As KdlArmSolver's: weak singular directions damped away, every other one a Newton step.
constexpr double kDamping = 0.001;

// Adds the segments below `link` whose links lie on a branch to a tip, depth first, so that
// each branch's joints take consecutive indices from the root outward.
void add_branches(const urdf::Link& link, const std::set<std::string>& on_branches,
                  KDL::Tree& tree) {
    for (const urdf::LinkSharedPtr& child : link.child_links) {
        if (on_branches.count(child->name) > 0) {
            tree.addSegment(kdl_segment_of(*child->parent_joint), link.name);
            add_branches(*child, on_branches, tree);
        }
    }
}

}  // namespace

bool kdl_tree_from_urdf(const std::string& path, const std::vector<std::string>& tips,
                        KdlTree& tree, std::string& error) {
    const urdf::ModelInterfaceSharedPtr model = urdf::parseURDFFile(path);
    if (!model) {
        error = path + ": cannot be read";
        return false;
    }
    std::set<std::string> on_branches;
    for (const std::string& tip : tips) {
        if (!model->getLink(tip)) {
            error = path + ": has no link '" + tip + "'";
            return false;
        }
        // Walks from the tip up to the root, marking each link on the way; tips that share
        // ancestors insert the same names again, and the set keeps one of each.
        for (urdf::LinkConstSharedPtr link = model->getLink(tip); link; link = link->getParent()) {
            on_branches.insert(link->name);
        }
    }
    // Segments are attached under parent link names, so the tree's root must carry the URDF root
    // link's name.
    tree.tree = KDL::Tree(model->getRoot()->name);
    add_branches(*model->getRoot(), on_branches, tree.tree);
    tree.tips = tips;

    const unsigned joints = tree.tree.getNrOfJoints();
    tree.joint_names.assign(joints, std::string());
    tree.lower.resize(joints);
    tree.upper.resize(joints);
    // Fixed joints take no q index and are skipped; the q index of every other joint places its
    // name and range.
    for (const auto& element : tree.tree.getSegments()) {
        const KDL::Joint& joint = GetTreeElementSegment(element.second).getJoint();
        if (joint.getType() == KDL::Joint::None) {
            continue;
        }
        const unsigned index = GetTreeElementQNr(element.second);
        // The URDF joint is found again by the name the KDL joint copied from it; a joint without
        // limits gets minus to plus pi.
        const KdlJointRange range = kdl_range_of(*model->getJoint(joint.getName()));
        tree.joint_names[index] = joint.getName();
        tree.lower(index) = range.lower;
        tree.upper(index) = range.upper;
    }
    return true;
}

std::vector<KDL::Frame> kdl_tip_frames(const KdlTree& tree, const KDL::JntArray& q) {
    KDL::TreeFkSolverPos_recursive fk(tree.tree);
    std::vector<KDL::Frame> frames(tree.tips.size());
    for (std::size_t i = 0; i < tree.tips.size(); ++i) {
        // Segments are named after their child links, so a tip link's name selects its frame.
        fk.JntToCart(q, frames[i], tree.tips[i]);
    }
    return frames;
}

// NR_JL runs one iteration at a time, as KdlArmSolver's chain solver does, and the errors are
// checked here as for Linkra. Its own end (the velocity solver's weighted twist below eps) is
// set to 0 so that every call takes its step.
KdlTreeSolver::KdlTreeSolver(const KdlTree& tree, const Linkra::GoalSolverSettings& settings)
    : tree_(tree),
      settings_(settings),
      fk_(tree.tree),
      velocity_(tree.tree, tree.tips),
      solver_(tree.tree, tree.tips, tree.lower, tree.upper, fk_, velocity_, 1, 0.0) {
    velocity_.setLambda(kDamping);
}

KdlTreeSolver::Errors KdlTreeSolver::errors_of(const KDL::JntArray& q, const KDL::Frames& goals) {
    Errors errors;
    for (const auto& goal : goals) {
        KDL::Frame frame;
        fk_.JntToCart(q, frame, goal.first);
        // The worst tip sets each error, so every tip must be within tolerance for the goal to
        // count as reached.
        errors.position = std::max(errors.position, (frame.p - goal.second.p).Norm());
        errors.orientation =
            std::max(errors.orientation, kdl_angle_between(frame.M, goal.second.M));
    }
    // For example, a 5e-5 m miss at tolerance 1e-4 gives 0.5, and a 0.002 rad turn at 0.001 gives
    // 2, so measured is 2 and the goal is not reached.
    errors.measured = std::max(errors.position / settings_.tolerance,
                               errors.orientation / settings_.angle_tolerance);
    return errors;
}

Linkra::GoalResult KdlTreeSolver::solve(const KDL::Frames& goals, const KDL::JntArray& start,
                                        std::mt19937& random) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(settings_.time_budget_ms));
    Linkra::GoalResult solution;
    KDL::JntArray q = start;
    KDL::JntArray next(q.rows());
    // The lowest error seen over every start is kept, and the best pose, not the last one, is what
    // gets reported.
    KDL::JntArray best = q;
    double best_error = INFINITY;
    for (;;) {
        Linkra::StartProgress progress;
        for (int i = 0;; ++i) {
            // The error is measured before each step, so the pose from the final step is still
            // checked against the tolerances and the best.
            const double error = errors_of(q, goals).measured;
            if (error < best_error) {
                best_error = error;
                best = q;
            }
            if (error <= 1 || i == settings_.iterations || !progress.continues(i, error) ||
                Clock::now() >= deadline) {
                break;
            }
            solver_.CartToJnt(q, goals, next);
            q = next;
            ++solution.iterations;
        }
        if (best_error <= 1 || solution.restarts >= settings_.restarts ||
            Clock::now() >= deadline) {
            break;
        }
        ++solution.restarts;
        // A restart draws each joint uniformly between the same lower and upper bounds that NR_JL
        // clamps to.
        for (unsigned j = 0; j < q.rows(); ++j) {
            q(j) = std::uniform_real_distribution<double>(tree_.lower(j), tree_.upper(j))(random);
        }
    }
    // Errors are measured again on the best pose to report its separate distance and angle.
    const Errors errors = errors_of(best, goals);
    solution.reached = errors.measured <= 1;
    solution.position_error = errors.position;
    solution.has_orientation = true;
    solution.orientation_error = errors.orientation;
    return solution;
}
