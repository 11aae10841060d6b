#pragma once

// The linear system of one solver iteration: the Jacobian of a skeleton's effectors with
// respect to its enabled degrees of freedom, the error beside it, and the step the methods
// solve for. The shapes are fixed, and with them the capacity of a solvable skeleton: six rows
// (two position effectors, or one effector with a position and an orientation goal) and eight
// enabled degrees of freedom.
//
// Weighting of the rows. A position row is in length units, an orientation row in radians
// times w = SolverSettings::orientation_weight, length units per radian: the rotation vector e_R
// of goal * current^-1 becomes w e_R and an angle column's world axis a_j becomes w a_j, so a
// turn weighs as the distance that a point w from the axis moves. Scaling a row of J and of E
// alike leaves the equations J delT = E, and so every exact solution, unchanged: where the goal
// can be met exactly and the method finds the exact step of least norm (the pseudoinverse of a
// J of full row rank), w changes nothing. It matters wherever the methods trade rows off against
// each other: the least-squares compromise for an unreachable pose or a J short of rank, dls's
// damping (lambda is then in length units for every row), sdls's clamp of each singular
// direction (its rho for an orientation block is w per radian, selectively_damped_step.cpp) and
// the transpose method's gradient.
//
// Choosing w. By default w = 1, which suits a figure about one length unit across, like the
// demo arm. A goal that counts as reached within a distance d and an angle a is measured fairly
// with w = d / a: each error then reads in the same units of "how far from reached", the turn
// that just misses the angle weighing as the shift that just misses the distance. ik_solve's
// goal solver sets it so (0.1 metre per radian for its 0.1 mm and 1 mrad); on dart-doc's arms,
// 0.65 and 1 m long, w = 1 lets the orientation rows swamp sdls's clamp and pose solves crawl,
// while w from 0.1 to 0.2 reaches most goals at once (docs/real-arms.md).

#include <string>

#include "../math/matrix.h"

namespace Linkra {

class Effector;
class Skeleton;
class SolverPose;

constexpr int kJacobianRows = 6;
constexpr int kJacobianColumns = 8;
// A 6 x 8 matrix has six singular values.
constexpr int kSingularValueCount =
    kJacobianRows < kJacobianColumns ? kJacobianRows : kJacobianColumns;

// Rows come three per effector in the order of the skeleton's bodies and then of each body's
// effectors: its position's x, y, z, then, with an orientation goal, three more for its
// orientation about the world's x, y and z axes (an angle column holds the degree of freedom's
// world axis, a slide column zero). Column c is the c-th enabled degree of freedom, in joint
// order and within a joint in the order x, y, z, slide. A joint's columns stay zero in the rows
// of an effector that it does not move (on another branch or above it). Rows and columns beyond
// those in use are zero.
using Jacobian = IkMath::Matrix<float, kJacobianRows, kJacobianColumns>;
// Goal minus position, in the Jacobian's row order.
using ErrorVector = IkMath::Matrix<float, kJacobianRows, 1>;
// In the Jacobian's column order: radians for an angle, length units for a slide.
using Step = IkMath::Matrix<float, kJacobianColumns, 1>;

// The rows and columns of a Jacobian that effectors and degrees of freedom occupy.
struct JacobianSize {
    int rows = kJacobianRows;
    int columns = kJacobianColumns;
};

// The Jacobian of the skeleton's effectors at its solver values, with every joint's transform
// taken from the pose; what lies beyond the capacity is reported and left out.
JacobianSize assemble_jacobian(const Skeleton& skeleton, SolverPose& pose, Jacobian& J);
// The same with the skeleton's pose computed here.
JacobianSize assemble_jacobian(const Skeleton& skeleton, Jacobian& J);

// Why that many effectors, `oriented` of them with an orientation goal, cannot be solved
// together, or "" when their rows fit the Jacobian's six: rows past the sixth would be left out,
// and their effectors' goals silently never reached. One effector takes three rows and three
// more with an orientation goal, so with two effectors only position goals fit.
std::string goal_rows_refusal(int effectors, int oriented);
// The same for an orientation goal given to `effector` of `skeleton`, beside the goals the
// skeleton's effectors have.
std::string orientation_goal_refusal(const Skeleton& skeleton, const Effector& effector);

// Goal minus position of every effector within the capacity, and for an orientation goal the
// rotation vector of goal * current^-1. An unset position goal is reported and its rows stay
// zero: it would put infinity into the step and every angle.
ErrorVector assemble_error(const Skeleton& skeleton, SolverPose& pose);

}  // namespace Linkra
