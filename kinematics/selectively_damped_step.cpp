#include <Eigen/Core>
#include <algorithm>
#include <limits>

#include "kinematics/method_step.h"
#include "kinematics/singular_directions.h"

namespace Linkra {

namespace {

using Joints = EigenStep;

}  // namespace

// Selectively damped least squares (Buss and Kim, 2005). The pseudoinverse step is a sum over
// the singular directions, phi_i = (alpha_i / sigma_i) v_i with alpha_i = u_i . E. Instead of
// one damping for all, each direction gets its own limit on how far it may turn the degrees of
// freedom, from how much the effectors would really move:
//   N_i = sum_k |u_ik|, with u_ik the three rows of u_i for effector k: the effector motion the
//         direction asks for, per unit of alpha_i;
//   M_i = sigma_i^-1 sum_k sum_j |v_ji| rho_kj, with rho_kj = |J_kj| the distance effector k
//         moves per unit of degree of freedom j: a bound on the effector motion that phi_i
//         causes per unit of alpha_i when every degree of freedom's motion is counted in full.
// Where M_i is much larger than N_i the degrees of freedom would swing far for little effector
// motion (the linearisation is not to be trusted), so
//   gamma_i = min(1, N_i / M_i) gamma_max,   delT = ClampMaxAbs(sum_i ClampMaxAbs(phi_i, gamma_i),
//                                                               gamma_max),
// where ClampMaxAbs scales a vector down until its largest component is at most the limit.
//
// Orientation rows. The sums over k run over blocks of three rows, and an effector's three
// orientation rows are one such block, as if they were one more effector: its "motion" is the
// rotation vector of the body times the orientation weight w (jacobian.h). For an angle degree
// of freedom rho_kj = w |a_j| = w, the weighted turn per radian about the world axis a_j, as a
// position row's rho_kj is the distance moved per radian; a slide turns nothing (rho_kj = 0).
// So N_i still measures the motion asked for and M_i still bounds the motion caused, counting
// a turn as the distance that a point w from its axis moves, and the clamp of each direction is
// derived exactly as for two position effectors. The weight decides how much a direction that
// mostly turns the body is held back: with w large against the arm's reach the turns dominate
// M_i and every such direction crawls.
Step selectively_damped_step(const Jacobian& J, const ErrorVector& E, float gamma_max,
                             SolverReport& report, JacobianSize size) {
    const JacobianDecomposition decomposition = jacobi_svd(J);
    if (decomposition.info() != Eigen::Success) {
        return no_step(report);
    }
    const auto& U = decomposition.matrixU();
    const auto& V = decomposition.matrixV();
    const EigenError e = eigen_vector(E);

    // rho summed over the effectors for each degree of freedom: the inner sum of M_i does not
    // depend on k otherwise.
    Joints rho = Joints::Zero();
    for (int k = 0; k < kJacobianRows / 3; ++k) {
        for (int j = 0; j < kJacobianColumns; ++j) {
            rho(j) += Eigen::Vector3f(J(3 * k, j), J(3 * k + 1, j), J(3 * k + 2, j)).norm();
        }
    }

    // A singular value this small relative to the largest is rounding noise of a zero one;
    // its reciprocal could overflow.
    const float noise = decomposition.singularValues()(0) * std::numeric_limits<float>::epsilon();
    SingularGains used = SingularGains::Zero();
    Joints sum = Joints::Zero();
    for (int i = 0; i < kSingularValueCount; ++i) {
        const float sigma = decomposition.singularValues()(i);
        if (sigma == 0.0f || sigma <= noise) {
            continue;
        }
        used(i) = 1;
        const float alpha = U.col(i).dot(e);
        const float N = U.col(i).segment<3>(0).norm() + U.col(i).segment<3>(3).norm();
        const float M = V.col(i).cwiseAbs().dot(rho) / sigma;
        const float gamma = std::min(1.0f, N / M) * gamma_max;
        sum += clamp_max_abs((alpha / sigma) * V.col(i), gamma);
    }
    report_gains(decomposition, used, size, report);
    return step_from_eigen(clamp_max_abs(sum, gamma_max));
}

}  // namespace Linkra
