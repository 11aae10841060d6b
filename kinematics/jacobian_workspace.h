#pragma once

// The linear system of a skeleton whose Jacobian does not fit the fixed 6 x 8 shape (more than
// two position goals, two pose goals, more than eight degrees of freedom), with everything the
// solver methods need to turn it into a step, sized once for its shape so that the iterations
// allocate nothing. The methods are those of method_step.h, in exact arithmetic the same steps,
// on the rows and columns in use alone: no zero padding, and for dls's normal equations the
// smaller of J J^T and J^T J. Eigen's dynamic-size decompositions round differently from the
// fixed-size ones, which is why a system that fits the fixed shape keeps to it.

#include <Eigen/Cholesky>
#include <Eigen/Core>
#include <Eigen/SVD>

#include "jacobian.h"
#include "solver_method.h"

namespace Linkra {

class JacobianWorkspace {
  public:
    // Storage for a system of that many rows and columns; allocates only when the shape
    // differs from the last one's.
    void resize(JacobianSize size);
    JacobianSize size() const { return size_; }

    // Column-major, size() rows by columns; goal minus position beside it.
    JacobianView jacobian_view();
    ErrorView error_view();
    Eigen::MatrixXf& jacobian() { return jacobian_; }
    Eigen::VectorXf& error() { return error_; }

    // The step of settings.method for jacobian() and error(), held by settings.step_limit, with
    // the report filled in for the iteration: one entry per column, valid until the next call.
    const Eigen::VectorXf& step(const SolverSettings& settings, SolverReport& report);

  private:
    void no_step(SolverReport& report);
    bool decompose(SolverReport& report);
    void step_from_gains();
    void report_gains(SolverReport& report) const;
    void pseudoinverse_step(float truncation, SolverReport& report);
    void damped_step(float damping, SolverReport& report);
    void damped_normal_step(float damping, SolverReport& report);
    void selectively_damped_step(float gamma_max, SolverReport& report);
    void transpose_step(SolverReport& report);

    JacobianSize size_{0, 0};
    Eigen::MatrixXf jacobian_;
    Eigen::VectorXf error_;
    Eigen::VectorXf step_;
    // The thin decomposition: min(rows, columns) singular values and directions.
    Eigen::JacobiSVD<Eigen::MatrixXf> decomposition_;
    // Per singular direction: the gain, then the error along u_i times it.
    Eigen::VectorXf gains_;
    Eigen::VectorXf along_u_;
    // dls's normal equations on the smaller side and their right-hand side.
    Eigen::MatrixXf normal_;
    // Made from an empty matrix, so that its state is set before any resize (see resize).
    Eigen::LLT<Eigen::MatrixXf> factor_{Eigen::MatrixXf()};
    Eigen::VectorXf solution_;
    // sdls: rho summed over the effectors per column, and one direction's step.
    Eigen::VectorXf rho_;
    Eigen::VectorXf direction_;
    // transpose: the scaled error and J J^T E.
    Eigen::VectorXf scaled_error_;
    Eigen::VectorXf predicted_;
};

}  // namespace Linkra
