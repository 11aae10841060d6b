#include <Eigen/Cholesky>
#include <Eigen/Core>

#include "kinematics/method_step.h"
#include "kinematics/singular_directions.h"

namespace Linkra {

// Damped least squares without the decomposition of J:
//   delT = J^T (J J^T + lambda^2 I)^-1 E,
// which is damped_step's sum over the singular directions written as a product. For
// lambda != 0 the 6 x 6 matrix J J^T + lambda^2 I is symmetric positive definite (its smallest
// eigenvalue is at least lambda^2), so a Cholesky factorisation solves it, whatever J's rank.
// Forming J J^T squares J's condition, which the damping bounds; the rows and columns beyond
// those in use are zero and give the diagonal lambda^2 alone, which leaves them out of the step.
Step damped_normal_step(const Jacobian& J, const ErrorVector& E, float damping,
                        SolverReport& report) {
    report = SolverReport();
    using Stored = Eigen::Matrix<float, kJacobianRows, kJacobianColumns, Eigen::RowMajor>;
    const Eigen::Matrix<float, kJacobianRows, kJacobianColumns> j = Eigen::Map<const Stored>(J[0]);
    // Coefficient by coefficient: Eigen would take a product this size to its blocked kernel.
    Eigen::Matrix<float, kJacobianRows, kJacobianRows> normal = j.lazyProduct(j.transpose());
    normal.diagonal().array() += damping * damping;
    const Eigen::LLT<Eigen::Matrix<float, kJacobianRows, kJacobianRows>> factor(normal);
    if (factor.info() != Eigen::Success) {
        return no_step(report);
    }
    return step_from_eigen(j.transpose() * factor.solve(eigen_vector(E)));
}

}  // namespace Linkra
