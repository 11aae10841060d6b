#pragma once

// The linear system of one solver iteration: the Jacobian of a skeleton's effectors with
// respect to its enabled degrees of freedom, the error beside it, and the step the methods
// solve for. The shapes are fixed, and with them the capacity of a solvable skeleton: six rows
// (two position effectors, or one effector with a position and an orientation goal) and eight
// enabled degrees of freedom.
//
// Weighting of the rows. A position row is in length units, an orientation row in radians (the
// rotation vector of goal * current^-1 against the body's angular velocity), and the rows enter
// the methods unscaled: one radian of orientation error weighs as much as one length unit of
// position error. Where the goal can be met exactly (a full-rank square or wide system and the
// pseudoinverse), the weighting does not change the step. It matters where the methods trade
// rows off against each other: the least-squares compromise for an unreachable pose, dls's and
// sdls's damping, and the transpose method's gradient. A length unit of one per radian suits
// arms about a unit long, the scale at which a turn of the tool moves points on it about as far
// as its position error measures; to weigh orientation more or less, scale the model.

#include "../math/matrix.h"

namespace Linkra {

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

// Goal minus position of every effector within the capacity, and for an orientation goal the
// rotation vector of goal * current^-1. An unset position goal is reported and its rows stay
// zero: it would put infinity into the step and every angle.
ErrorVector assemble_error(const Skeleton& skeleton, SolverPose& pose);

}  // namespace Linkra
