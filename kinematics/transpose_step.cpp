#include <Eigen/Core>
#include <cmath>

#include "kinematics/method_step.h"
#include "kinematics/singular_directions.h"

using IkMath::INIT_ZEROS;

namespace Linkra {

// delT = alpha J^T E: J^T E is the direction in which |E|^2 falls fastest. To first order the
// step changes the error to E - alpha J J^T E, whose length is smallest for
//   alpha = <E, J J^T E> / <J J^T E, J J^T E>.
// Where J^T E is zero (the effectors cannot move toward their goals at all) the step is zero.
//
// alpha does not change when E is scaled, but its sums of fourth powers of E overflow for a far
// goal (|E| = 1e20 gives infinity over infinity). So E is first scaled by 2^-k, with 2^k the
// power of two at the largest component: the scale is exact, so for every error whose sums fit
// the step is the same, bit for bit, as without it, and the gradient is scaled back at the end.
Step transpose_step(const Jacobian& J, const ErrorVector& E, SolverReport& report) {
    report = SolverReport();
    using Stored = Eigen::Matrix<float, kJacobianRows, kJacobianColumns, Eigen::RowMajor>;
    const Eigen::Matrix<float, kJacobianRows, kJacobianColumns> j = Eigen::Map<const Stored>(J[0]);
    const EigenError error = eigen_vector(E);
    const float largest = error.cwiseAbs().maxCoeff();
    if (!(largest > 0.0f)) {
        return Step(INIT_ZEROS);
    }
    int exponent = 0;
    std::frexp(largest, &exponent);
    const EigenError e = error * std::ldexp(1.0f, -exponent);
    const EigenStep gradient = j.transpose() * e;
    const EigenError predicted = j * gradient;
    const float denominator = predicted.squaredNorm();
    const float alpha = denominator > 0.0f ? e.dot(predicted) / denominator : 0.0f;
    return step_from_eigen((alpha * gradient) * std::ldexp(1.0f, exponent));
}

}  // namespace Linkra
