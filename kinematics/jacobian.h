#pragma once

// The linear system of one solver iteration: the Jacobian of a skeleton's effectors with
// respect to its enabled degrees of freedom, the error beside it, and the step the methods
// solve for. It has three rows per position goal and three more per orientation goal, and a
// column per enabled degree of freedom. A system that fits six rows and eight columns (the demo
// arm's) is solved in the fixed 6 x 8 shape below, zero beyond the rows and columns in use;
// a larger one in storage sized when the skeleton or its goals change (jacobian_workspace.h).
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

#include "../math/matrix.h"

namespace Linkra {

class Skeleton;
class SolverPose;

// The fixed shape.
constexpr int kJacobianRows = 6;
constexpr int kJacobianColumns = 8;
// A 6 x 8 matrix has six singular values.
constexpr int kSingularValueCount =
    kJacobianRows < kJacobianColumns ? kJacobianRows : kJacobianColumns;

// Rows come three per effector in the order of the skeleton's bodies and then of each body's
// effectors: its position's x, y, z, then, with an orientation goal, three more for its
// orientation about the world's x, y and z axes (an angle column holds the degree of freedom's
// world axis, a slide column zero). Column c is the c-th enabled degree of freedom that follows
// none (a follower adds to its leader's), in joint order and within a joint x, y, z, slide. A
// joint's columns stay zero in the rows of an effector that it does not move (on another branch
// or above it). Rows and columns beyond those in use are zero.
using Jacobian = IkMath::Matrix<float, kJacobianRows, kJacobianColumns>;
// Goal minus position, in the Jacobian's row order.
using ErrorVector = IkMath::Matrix<float, kJacobianRows, 1>;
// In the Jacobian's column order: radians for an angle, length units for a slide.
using Step = IkMath::Matrix<float, kJacobianColumns, 1>;

// The rows and columns of a Jacobian that effectors and degrees of freedom occupy.
struct JacobianSize {
    int rows = kJacobianRows;
    int columns = kJacobianColumns;

    bool fits_fixed_shape() const { return rows <= kJacobianRows && columns <= kJacobianColumns; }
};

// The rows and columns that the skeleton's effectors, with their goals as they are now, and its
// enabled degrees of freedom take.
JacobianSize jacobian_size(const Skeleton& skeleton);

// A Jacobian's storage, whichever its shape: element (r, c) at data[r * row_stride + c *
// column_stride]. Writing beyond `rows` or `columns` is reported and left out.
struct JacobianView {
    // The fixed shape, row-major.
    JacobianView(Jacobian& J)  // NOLINT(google-explicit-constructor): any Jacobian is a view
        : data(J[0]),
          rows(kJacobianRows),
          columns(kJacobianColumns),
          row_stride(kJacobianColumns),
          column_stride(1) {}
    JacobianView(float* data, int rows, int columns, int row_stride, int column_stride)
        : data(data),
          rows(rows),
          columns(columns),
          row_stride(row_stride),
          column_stride(column_stride) {}

    float& operator()(int row, int column) const {
        return data[row * row_stride + column * column_stride];
    }

    float* data;
    int rows;
    int columns;
    int row_stride;
    int column_stride;
};

// An error vector's storage, whichever its length.
struct ErrorView {
    ErrorView(ErrorVector& E)  // NOLINT(google-explicit-constructor): as JacobianView
        : data(E[0]), rows(kJacobianRows) {}
    ErrorView(float* data, int rows) : data(data), rows(rows) {}

    float* data;
    int rows;
};

// The Jacobian of the skeleton's effectors at its solver values, with every joint's transform
// taken from the pose; what lies beyond the view's rows and columns is reported and left out.
JacobianSize assemble_jacobian(const Skeleton& skeleton, SolverPose& pose, JacobianView J);
// The same with the skeleton's pose computed here.
JacobianSize assemble_jacobian(const Skeleton& skeleton, JacobianView J);

// Goal minus position of every effector within the view, and for an orientation goal the
// rotation vector of goal * current^-1. An unset position goal is reported and its rows stay
// zero: it would put infinity into the step and every angle.
void assemble_error(const Skeleton& skeleton, SolverPose& pose, ErrorView E);
// The same in the fixed shape.
ErrorVector assemble_error(const Skeleton& skeleton, SolverPose& pose);

}  // namespace Linkra
