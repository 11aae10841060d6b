#pragma once

// The demo's two-hinge arm in double precision, worked out by hand rather than by the kinematics
// library: hinges about x at (0, 1, 0) and 0.7 further along the first link, the effector 1.5
// beyond the second hinge. A turn by t about x takes the local y direction to (0, cos t, sin t),
// and a turn about x through the pivot c moves the point p at x × (p - c) = (0, -(p - c)_z,
// (p - c)_y) per radian.

#include <Eigen/Dense>
#include <cmath>

constexpr double kReferencePi = 3.14159265358979323846;

struct ReferenceArm {
    ReferenceArm(double first_degrees, double second_degrees, const Eigen::Vector3d& goal) {
        const double a = first_degrees * kReferencePi / 180;
        const double b = second_degrees * kReferencePi / 180;
        const Eigen::Vector3d first_pivot(0, 1, 0);
        const Eigen::Vector3d second_pivot =
            first_pivot + 0.7 * Eigen::Vector3d(0, std::cos(a), std::sin(a));
        const Eigen::Vector3d p =
            second_pivot + 1.5 * Eigen::Vector3d(0, std::cos(a + b), std::sin(a + b));
        const Eigen::Vector3d pivots[] = {first_pivot, second_pivot};
        J.resize(3, 2);
        for (int j = 0; j < 2; ++j) {
            const Eigen::Vector3d arm = p - pivots[j];
            J.col(j) = Eigen::Vector3d(0, -arm.z(), arm.y());
        }
        e = goal - p;
    }

    Eigen::MatrixXd J;
    Eigen::Vector3d e;
};

// The pseudoinverse's step J^+ e through the singular value decomposition, leaving out singular
// values below relative_tolerance times the largest.
inline Eigen::VectorXd reference_pseudoinverse(const Eigen::MatrixXd& J, const Eigen::VectorXd& e,
                                               double relative_tolerance) {
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(J, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const Eigen::VectorXd s = svd.singularValues();
    Eigen::VectorXd step = Eigen::VectorXd::Zero(J.cols());
    for (int i = 0; i < s.size(); ++i) {
        if (s(i) > 1e-12 * s(0) && s(i) >= relative_tolerance * s(0)) {
            step += svd.matrixU().col(i).dot(e) / s(i) * svd.matrixV().col(i);
        }
    }
    return step;
}

// The damped least squares' step by the normal equations, not a decomposition:
// J^T (J J^T + lambda^2 I)^-1 e.
inline Eigen::VectorXd reference_dls(const Eigen::MatrixXd& J, const Eigen::VectorXd& e,
                                     double lambda) {
    const Eigen::MatrixXd A =
        J * J.transpose() + lambda * lambda * Eigen::MatrixXd::Identity(J.rows(), J.rows());
    return J.transpose() * A.ldlt().solve(e);
}

// The hinges' angles in degrees after the given number of damped least-squares iterations toward
// the goal from the given angles.
inline Eigen::Vector2d reference_dls_angles(Eigen::Vector2d degrees, const Eigen::Vector3d& goal,
                                            double lambda, int iterations) {
    for (int i = 0; i < iterations; ++i) {
        const ReferenceArm arm(degrees(0), degrees(1), goal);
        degrees += reference_dls(arm.J, arm.e, lambda) * 180 / kReferencePi;
    }
    return degrees;
}
