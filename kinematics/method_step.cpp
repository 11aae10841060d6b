#include "kinematics/method_step.h"

#include <cmath>

#include "kinematics/singular_directions.h"

using IkMath::Matrix;

namespace Linkra {

namespace {

// A setting that is not a finite number would poison every value it touches: the default
// stands in for it.
float finite_or(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

template <int ROWS, int COLS>
bool all_finite(const Matrix<float, ROWS, COLS>& m) {
    for (int i = 0; i < ROWS * COLS; ++i) {
        if (!std::isfinite(m[0][i])) {
            return false;
        }
    }
    return true;
}

// The step of the method alone, before the step limit holds it.
Step unclamped_step(const Jacobian& J, const ErrorVector& E, const SolverSettings& settings,
                    SolverReport& report, JacobianSize size) {
    const SolverSettings defaults;
    switch (settings.method) {
        case SolverMethod::truncated:
            return truncated_step(
                J, E, finite_or(settings.truncation_tolerance, defaults.truncation_tolerance),
                report, size);
        case SolverMethod::dls: {
            const float damping = finite_or(settings.damping, defaults.damping);
            return settings.dls_normal_equations && damping != 0.0f
                       ? damped_normal_step(J, E, damping, report)
                       : damped_step(J, E, damping, report, size);
        }
        case SolverMethod::sdls:
            return selectively_damped_step(
                J, E, finite_or(settings.sdls_gamma_max, defaults.sdls_gamma_max), report, size);
        case SolverMethod::transpose:
            return transpose_step(J, E, report);
        case SolverMethod::pseudoinverse:
            break;
    }
    return pseudoinverse_step(J, E, report, size);
}

}  // namespace

// A value that is not finite in J or E would spread into every degree of freedom through the
// step and stay there: the iteration makes no step instead.
Step method_step(const Jacobian& J, const ErrorVector& E, const SolverSettings& settings,
                 SolverReport& report, JacobianSize size) {
    if (!all_finite(J) || !all_finite(E)) {
        return no_step(report);
    }
    const Step step = unclamped_step(J, E, settings, report, size);
    const float limit = finite_or(settings.step_limit, SolverSettings().step_limit);
    if (!(limit > 0.0f)) {
        return step;
    }
    return step_from_eigen(clamp_max_abs(Eigen::Map<const EigenStep>(step[0]), limit));
}

// delT = V * Sigma+ * U^T * E, through the pseudoinverse matrix itself so that the step is
// the same, bit for bit, as pseudoinverse(J) * E.
Step pseudoinverse_step(const Jacobian& J, const ErrorVector& E, SolverReport& report,
                        JacobianSize size) {
    const JacobianDecomposition decomposition = jacobi_svd(J);
    if (decomposition.info() != Eigen::Success) {
        return no_step(report);
    }
    SingularGains gains;
    for (int i = 0; i < kSingularValueCount; ++i) {
        const float sigma = decomposition.singularValues()(i);
        gains(i) = sigma != 0.0f ? 1.0f / sigma : 0.0f;
    }
    report_gains(decomposition, gains, size, report);
    return pseudoinverse_from(decomposition) * E;
}

// The pseudoinverse with every singular value below tolerance * sigma_0 taken as zero: near a
// singular pose the small singular values belong to directions the effector can hardly move
// in, and inverting them is what makes the plain pseudoinverse's steps huge. The step keeps
// only the well-conditioned directions: delT = sum over kept i of (u_i . E) / sigma_i * v_i.
Step truncated_step(const Jacobian& J, const ErrorVector& E, float tolerance, SolverReport& report,
                    JacobianSize size) {
    const JacobianDecomposition decomposition = jacobi_svd(J);
    if (decomposition.info() != Eigen::Success) {
        return no_step(report);
    }
    const float threshold = tolerance * decomposition.singularValues()(0);
    SingularGains gains;
    for (int i = 0; i < kSingularValueCount; ++i) {
        const float sigma = decomposition.singularValues()(i);
        // Exactly zero ones are dropped whatever the tolerance, as by the pseudoinverse.
        gains(i) = sigma != 0.0f && sigma >= threshold ? 1.0f / sigma : 0.0f;
    }
    report_gains(decomposition, gains, size, report);
    return step_from_gains(decomposition, gains, E);
}

// Damped least squares minimises |J delT - E|^2 + lambda^2 |delT|^2, whose solution is
//   delT = J^T (J J^T + lambda^2 I)^-1 E = sum_i sigma_i / (sigma_i^2 + lambda^2) (u_i . E) v_i.
// Since sigma^2 + lambda^2 >= 2 sigma lambda, every gain is at most 1 / (2 lambda), so
// |delT| <= |U^T E| / (2 lambda) = |E| / (2 lambda): near a singularity the step stays bounded,
// at the price of a slower approach where the pseudoinverse would be exact.
Step damped_step(const Jacobian& J, const ErrorVector& E, float damping, SolverReport& report,
                 JacobianSize size) {
    const JacobianDecomposition decomposition = jacobi_svd(J);
    if (decomposition.info() != Eigen::Success) {
        return no_step(report);
    }
    const float lambda_squared = damping * damping;
    SingularGains gains;
    for (int i = 0; i < kSingularValueCount; ++i) {
        const float sigma = decomposition.singularValues()(i);
        // The test keeps 0 / 0 out when lambda is zero; the gain of sigma 0 is 0 anyway.
        gains(i) = sigma != 0.0f ? sigma / (sigma * sigma + lambda_squared) : 0.0f;
    }
    report_gains(decomposition, gains, size, report);
    return step_from_gains(decomposition, gains, E);
}

}  // namespace Linkra
