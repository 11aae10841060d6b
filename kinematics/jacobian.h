#pragma once

// The linear system of one solver iteration: the Jacobian of a skeleton's effectors with
// respect to its enabled degrees of freedom, the error beside it, and the step the methods
// solve for. The shapes are fixed, and with them the capacity of a solvable skeleton: six rows
// (two effectors of three rows each) and eight enabled degrees of freedom.

#include "math/matrix.h"

namespace Linkra {

class Skeleton;
class SolverPose;

constexpr int kJacobianRows = 6;
constexpr int kJacobianColumns = 8;
// A 6 x 8 matrix has six singular values.
constexpr int kSingularValueCount =
    kJacobianRows < kJacobianColumns ? kJacobianRows : kJacobianColumns;

// Row 3k + i is component i of effector k; column c is the c-th enabled degree of freedom, in
// joint order and within a joint in the order x, y, z, slide. Rows and columns beyond those in
// use are zero.
using Jacobian = Matrix<float, kJacobianRows, kJacobianColumns>;
// Goal minus position, in the Jacobian's row order.
using ErrorVector = Matrix<float, kJacobianRows, 1>;
// In the Jacobian's column order: radians for an angle, length units for a slide.
using Step = Matrix<float, kJacobianColumns, 1>;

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

// Goal minus position of every effector within the capacity. An unset goal is reported and its
// rows stay zero: it would put infinity into the step and every angle.
ErrorVector assemble_error(const Skeleton& skeleton, SolverPose& pose);

}  // namespace Linkra
