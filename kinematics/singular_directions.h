#pragma once

// What the solver methods share: the error and the step as Eigen vectors, and for those built
// on Eigen's decomposition of the Jacobian, the step that scales each singular direction of the
// error by its own gain and the report of which singular values took part.

#include <Eigen/SVD>

#include "pseudoinverse.h"
#include "solver_step.h"

namespace Linkra {

using JacobianDecomposition = Eigen::JacobiSVD<Eigen::Matrix<float, 6, 8>>;
using SingularGains = Eigen::Matrix<float, 6, 1>;

inline Eigen::Matrix<float, 6, 1> eigen_vector(const ErrorVector& E) {
    return Eigen::Map<const Eigen::Matrix<float, 6, 1>>(E[0]);
}

inline Step step_from_eigen(const Eigen::Matrix<float, 8, 1>& step) {
    Step result;
    Eigen::Map<Eigen::Matrix<float, 8, 1>> target(result[0]);
    target = step;
    return result;
}

// With J = sum_i sigma_i u_i v_i^T, every method below steps by
//   delT = sum_i gain_i (u_i . E) v_i = V_6 * diag(gain) * U^T * E,
// where V_6 holds the first six columns of V (the others span J's null space).
inline Step step_from_gains(const JacobianDecomposition& decomposition, const SingularGains& gains,
                            const ErrorVector& E) {
    const Eigen::Matrix<float, 6, 1> along_u =
        decomposition.matrixU().transpose() * eigen_vector(E);
    return step_from_eigen(decomposition.matrixV().leftCols<6>() * gains.cwiseProduct(along_u));
}

// The singular values, and as kept those whose gain is not zero.
inline void report_gains(const JacobianDecomposition& decomposition, const SingularGains& gains,
                         SolverReport& report) {
    report = SolverReport();
    report.decomposed = true;
    for (int i = 0; i < 6; ++i) {
        const float sigma = decomposition.singularValues()(i);
        report.singular_values[i] = sigma;
        if (gains(i) != 0.0f) {
            ++report.kept;
            report.smallest_kept = sigma;  // they come largest first
        } else {
            ++report.dropped;
        }
    }
}

}  // namespace Linkra
