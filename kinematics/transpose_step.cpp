#include <Eigen/Core>

#include "kinematics/singular_directions.h"
#include "kinematics/solver_step.h"

namespace Linkra {

// delT = alpha J^T E: J^T E is the direction in which |E|^2 falls fastest. To first order the
// step changes the error to E - alpha J J^T E, whose length is smallest for
//   alpha = <E, J J^T E> / <J J^T E, J J^T E>.
// Where J^T E is zero (the effectors cannot move toward their goals at all) the step is zero.
Step transpose_step(const Jacobian& J, const ErrorVector& E, SolverReport& report) {
    report = SolverReport();
    using Stored = Eigen::Matrix<float, kJacobianRows, kJacobianColumns, Eigen::RowMajor>;
    const Eigen::Matrix<float, kJacobianRows, kJacobianColumns> j = Eigen::Map<const Stored>(J[0]);
    const EigenError e = eigen_vector(E);
    const EigenStep gradient = j.transpose() * e;
    const EigenError predicted = j * gradient;
    const float denominator = predicted.squaredNorm();
    const float alpha = denominator > 0.0f ? e.dot(predicted) / denominator : 0.0f;
    return step_from_eigen(alpha * gradient);
}

}  // namespace Linkra
