#pragma once

// What the solver methods share: the error and the step as Eigen vectors, and for those built
// on Eigen's decomposition of the Jacobian, the step that scales each singular direction of the
// error by its own gain and the report of which singular values took part.

#include <Eigen/SVD>

#include "method_step.h"
#include "pseudoinverse.h"

namespace Linkra {

using EigenError = Eigen::Matrix<float, kJacobianRows, 1>;
using EigenStep = Eigen::Matrix<float, kJacobianColumns, 1>;
using JacobianDecomposition =
    Eigen::JacobiSVD<Eigen::Matrix<float, kJacobianRows, kJacobianColumns>>;
using SingularGains = Eigen::Matrix<float, kSingularValueCount, 1>;

inline EigenError eigen_vector(const ErrorVector& E) {
    return Eigen::Map<const EigenError>(E[0]);
}

inline Step step_from_eigen(const EigenStep& step) {
    Step result;
    Eigen::Map<EigenStep> target(result[0]);
    target = step;
    return result;
}

// v scaled down so that no component is larger than limit in magnitude; zero for a limit of
// zero or less.
inline EigenStep clamp_max_abs(const EigenStep& v, float limit) {
    if (!(limit > 0.0f)) {
        return EigenStep::Zero();
    }
    const float largest = v.cwiseAbs().maxCoeff();
    return largest > limit ? EigenStep(v * (limit / largest)) : v;
}

// The answer of an iteration that cannot step: zero, and reported.
inline Step no_step(SolverReport& report) {
    report = SolverReport();
    report.no_step = true;
    return Step(IkMath::INIT_ZEROS);
}

// With J = sum_i sigma_i u_i v_i^T, every method below steps by
//   delT = sum_i gain_i (u_i . E) v_i = V_6 * diag(gain) * U^T * E,
// where V_6 holds the first six columns of V (the others span J's null space).
inline Step step_from_gains(const JacobianDecomposition& decomposition, const SingularGains& gains,
                            const ErrorVector& E) {
    const SingularGains along_u = decomposition.matrixU().transpose() * eigen_vector(E);
    return step_from_eigen(decomposition.matrixV().leftCols<kSingularValueCount>() *
                           gains.cwiseProduct(along_u));
}

// The summary of the singular values of the rows and columns in use, and as kept those whose
// gain is not zero.
inline void report_gains(const JacobianDecomposition& decomposition, const SingularGains& gains,
                         JacobianSize size, SolverReport& report) {
    report = SolverReport();
    report.decomposed = true;
    float singular_values[kSingularValueCount];
    for (int i = 0; i < kSingularValueCount; ++i) {
        const float sigma = decomposition.singularValues()(i);
        singular_values[i] = sigma;
        if (gains(i) != 0.0f) {
            ++report.kept;
            report.smallest_kept = sigma;  // they come largest first
        } else {
            ++report.dropped;
        }
    }
    summarize_singular_values(singular_values, kSingularValueCount, size, report.jacobian);
}

}  // namespace Linkra
