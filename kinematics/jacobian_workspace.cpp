#include "kinematics/jacobian_workspace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Linkra {

namespace {

// A setting that is not a finite number would poison every value it touches: the default
// stands in for it.
float finite_or(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// v scaled down so that no component is larger than limit in magnitude; zero for a limit of
// zero or less.
void clamp_max_abs(Eigen::VectorXf& v, float limit) {
    if (!(limit > 0.0f)) {
        v.setZero();
        return;
    }
    const float largest = v.cwiseAbs().maxCoeff();
    if (largest > limit) {
        v *= limit / largest;
    }
}

}  // namespace

void JacobianWorkspace::resize(JacobianSize size) {
    if (size.rows == size_.rows && size.columns == size_.columns) {
        return;
    }
    size_ = size;
    const int rows = size.rows;
    const int columns = size.columns;
    const int smaller = std::min(rows, columns);
    jacobian_.setZero(rows, columns);
    error_.setZero(rows);
    step_.setZero(columns);
    decomposition_ =
        Eigen::JacobiSVD<Eigen::MatrixXf>(rows, columns, Eigen::ComputeThinU | Eigen::ComputeThinV);
    gains_.setZero(smaller);
    along_u_.setZero(smaller);
    // Factoring the identity sizes the factor's storage and sets its state: a factor made with
    // its size alone leaves that state unset, and copying it, as an assignment does, reads it.
    normal_.setIdentity(smaller, smaller);
    factor_.compute(normal_);
    normal_.setZero();
    solution_.setZero(rows);
    rho_.setZero(columns);
    direction_.setZero(columns);
    scaled_error_.setZero(rows);
    predicted_.setZero(rows);
}

JacobianView JacobianWorkspace::jacobian_view() {
    return JacobianView(jacobian_.data(), size_.rows, size_.columns, 1, size_.rows);
}

ErrorView JacobianWorkspace::error_view() {
    return ErrorView(error_.data(), size_.rows);
}

// A value that is not finite in J or E would spread into every degree of freedom through the
// step: the iteration makes no step instead, as method_step's.
const Eigen::VectorXf& JacobianWorkspace::step(const SolverSettings& settings,
                                               SolverReport& report) {
    if (size_.rows == 0 || size_.columns == 0 || !jacobian_.allFinite() || !error_.allFinite()) {
        no_step(report);
        return step_;
    }
    const SolverSettings defaults;
    switch (settings.method) {
        case SolverMethod::pseudoinverse:
            pseudoinverse_step(0.0f, report);
            break;
        case SolverMethod::truncated:
            pseudoinverse_step(
                finite_or(settings.truncation_tolerance, defaults.truncation_tolerance), report);
            break;
        case SolverMethod::dls: {
            const float damping = finite_or(settings.damping, defaults.damping);
            if (settings.dls_normal_equations && damping != 0.0f) {
                damped_normal_step(damping, report);
            } else {
                damped_step(damping, report);
            }
            break;
        }
        case SolverMethod::sdls:
            selectively_damped_step(finite_or(settings.sdls_gamma_max, defaults.sdls_gamma_max),
                                    report);
            break;
        case SolverMethod::transpose:
            transpose_step(report);
            break;
    }
    const float limit = finite_or(settings.step_limit, defaults.step_limit);
    if (limit > 0.0f && !report.no_step) {
        clamp_max_abs(step_, limit);
    }
    return step_;
}

void JacobianWorkspace::no_step(SolverReport& report) {
    report = SolverReport();
    report.no_step = true;
    step_.setZero();
}

bool JacobianWorkspace::decompose(SolverReport& report) {
    decomposition_.compute(jacobian_);
    if (decomposition_.info() != Eigen::Success) {
        no_step(report);
        return false;
    }
    return true;
}

// delT = sum_i gain_i (u_i . E) v_i, as method_step.h's methods step.
void JacobianWorkspace::step_from_gains() {
    along_u_.noalias() = decomposition_.matrixU().transpose() * error_;
    along_u_.array() *= gains_.array();
    step_.noalias() = decomposition_.matrixV() * along_u_;
}

void JacobianWorkspace::report_gains(SolverReport& report) const {
    report = SolverReport();
    report.decomposed = true;
    const Eigen::VectorXf& sigma = decomposition_.singularValues();
    for (int i = 0; i < sigma.size(); ++i) {
        if (gains_(i) != 0.0f) {
            ++report.kept;
            report.smallest_kept = sigma(i);  // they come largest first
        } else {
            ++report.dropped;
        }
    }
    summarize_singular_values(sigma.data(), static_cast<int>(sigma.size()), size_, report.jacobian);
}

// The pseudoinverse, with a truncation above zero the truncated pseudoinverse: singular values
// below truncation * sigma_0 are dropped, exactly zero ones always.
void JacobianWorkspace::pseudoinverse_step(float truncation, SolverReport& report) {
    if (!decompose(report)) {
        return;
    }
    const Eigen::VectorXf& sigma = decomposition_.singularValues();
    const float threshold = truncation * sigma(0);
    for (int i = 0; i < sigma.size(); ++i) {
        gains_(i) = sigma(i) != 0.0f && sigma(i) >= threshold ? 1.0f / sigma(i) : 0.0f;
    }
    report_gains(report);
    step_from_gains();
}

// Damped least squares: gain sigma / (sigma^2 + lambda^2) (method_step.cpp).
void JacobianWorkspace::damped_step(float damping, SolverReport& report) {
    if (!decompose(report)) {
        return;
    }
    const float lambda_squared = damping * damping;
    const Eigen::VectorXf& sigma = decomposition_.singularValues();
    for (int i = 0; i < sigma.size(); ++i) {
        gains_(i) = sigma(i) != 0.0f ? sigma(i) / (sigma(i) * sigma(i) + lambda_squared) : 0.0f;
    }
    report_gains(report);
    step_from_gains();
}

// The same step through the normal equations on the smaller side: with no more rows than
// columns delT = J^T (J J^T + lambda^2 I)^-1 E, otherwise delT = (J^T J + lambda^2 I)^-1 J^T E,
// equal by the push-through identity. Either matrix is symmetric positive definite for
// lambda != 0, so a Cholesky factorisation solves it (damped_normal_step.cpp).
void JacobianWorkspace::damped_normal_step(float damping, SolverReport& report) {
    report = SolverReport();
    const bool wide = size_.rows <= size_.columns;
    // The lower triangle alone, which the factorisation reads, by Eigen's blocked kernel.
    normal_.setZero();
    if (wide) {
        normal_.selfadjointView<Eigen::Lower>().rankUpdate(jacobian_);
    } else {
        normal_.selfadjointView<Eigen::Lower>().rankUpdate(jacobian_.transpose());
    }
    normal_.diagonal().array() += damping * damping;
    factor_.compute(normal_);
    if (factor_.info() != Eigen::Success) {
        no_step(report);
        return;
    }
    if (wide) {
        solution_ = error_;
        factor_.solveInPlace(solution_);
        step_.noalias() = jacobian_.transpose() * solution_;
    } else {
        step_.noalias() = jacobian_.transpose() * error_;
        factor_.solveInPlace(step_);
    }
}

// Selectively damped least squares (selectively_damped_step.cpp), with the sums over the
// effectors running over every block of three rows.
void JacobianWorkspace::selectively_damped_step(float gamma_max, SolverReport& report) {
    if (!decompose(report)) {
        return;
    }
    const Eigen::MatrixXf& U = decomposition_.matrixU();
    const Eigen::MatrixXf& V = decomposition_.matrixV();
    const Eigen::VectorXf& sigma = decomposition_.singularValues();
    const int blocks = size_.rows / 3;
    rho_.setZero();
    for (int k = 0; k < blocks; ++k) {
        for (int j = 0; j < size_.columns; ++j) {
            rho_(j) += jacobian_.block<3, 1>(3 * k, j).norm();
        }
    }
    // A singular value this small relative to the largest is rounding noise of a zero one.
    const float noise = sigma(0) * std::numeric_limits<float>::epsilon();
    gains_.setZero();
    step_.setZero();
    for (int i = 0; i < sigma.size(); ++i) {
        if (sigma(i) == 0.0f || sigma(i) <= noise) {
            continue;
        }
        gains_(i) = 1;
        const float alpha = U.col(i).dot(error_);
        float N = 0;
        for (int k = 0; k < blocks; ++k) {
            N += U.col(i).segment<3>(3 * k).norm();
        }
        const float M = V.col(i).cwiseAbs().dot(rho_) / sigma(i);
        const float gamma = std::min(1.0f, N / M) * gamma_max;
        direction_.noalias() = (alpha / sigma(i)) * V.col(i);
        clamp_max_abs(direction_, gamma);
        step_ += direction_;
    }
    report_gains(report);
    clamp_max_abs(step_, gamma_max);
}

// delT = alpha J^T E with the alpha that best fits the error, E scaled by a power of two so
// that its fourth powers cannot overflow (transpose_step.cpp).
void JacobianWorkspace::transpose_step(SolverReport& report) {
    report = SolverReport();
    const float largest = error_.cwiseAbs().maxCoeff();
    if (!(largest > 0.0f)) {
        step_.setZero();
        return;
    }
    int exponent = 0;
    std::frexp(largest, &exponent);
    scaled_error_ = error_ * std::ldexp(1.0f, -exponent);
    step_.noalias() = jacobian_.transpose() * scaled_error_;
    predicted_.noalias() = jacobian_ * step_;
    const float denominator = predicted_.squaredNorm();
    const float alpha = denominator > 0.0f ? scaled_error_.dot(predicted_) / denominator : 0.0f;
    step_ *= alpha;
    step_ *= std::ldexp(1.0f, exponent);
}

}  // namespace Linkra
