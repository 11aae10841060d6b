#pragma once

// Singular value decomposition and Moore-Penrose pseudoinverse of fixed-size matrices, with
// Eigen's JacobiSVD on fixed-size single-precision data so that nothing is allocated.

#include <Eigen/SVD>
#include <algorithm>

#include "../math/matrix.h"

namespace Linkra {

// A = U * Sigma * V^T, singular values on the diagonal of Sigma in decreasing order.
template <int ROWS, int COLS>
struct SingularValueDecomposition {
    IkMath::Matrix<float, ROWS, ROWS> U;
    IkMath::Matrix<float, ROWS, COLS> Sigma;
    IkMath::Matrix<float, COLS, COLS> V;
};

// Eigen's decomposition of A with full U and full V.
template <int ROWS, int COLS>
Eigen::JacobiSVD<Eigen::Matrix<float, ROWS, COLS>> jacobi_svd(
    const IkMath::Matrix<float, ROWS, COLS>& A) {
    // Our storage is row-major; a one-column Eigen matrix must be declared column-major,
    // which for a single column is the same layout.
    using Stored = Eigen::Matrix<float, ROWS, COLS, COLS == 1 ? Eigen::ColMajor : Eigen::RowMajor>;
    const Eigen::Matrix<float, ROWS, COLS> a = Eigen::Map<const Stored>(A[0]);
    return Eigen::JacobiSVD<Eigen::Matrix<float, ROWS, COLS>>(
        a, Eigen::ComputeFullU | Eigen::ComputeFullV);
}

template <int ROWS, int COLS>
SingularValueDecomposition<ROWS, COLS> svd(const IkMath::Matrix<float, ROWS, COLS>& A) {
    const auto decomposition = jacobi_svd(A);
    SingularValueDecomposition<ROWS, COLS> result{
        IkMath::Matrix<float, ROWS, ROWS>(), IkMath::Matrix<float, ROWS, COLS>(IkMath::INIT_ZEROS),
        IkMath::Matrix<float, COLS, COLS>()};
    for (int k = 0; k < ROWS; ++k) {
        for (int l = 0; l < ROWS; ++l) {
            result.U(k, l) = decomposition.matrixU()(k, l);
        }
    }
    for (int k = 0; k < COLS; ++k) {
        for (int l = 0; l < COLS; ++l) {
            result.V(k, l) = decomposition.matrixV()(k, l);
        }
    }
    for (int i = 0; i < std::min(ROWS, COLS); ++i) {
        result.Sigma(i, i) = decomposition.singularValues()(i);
    }
    return result;
}

// A+ = (V * Sigma+) * U^T, where Sigma+ is the transpose of Sigma with every nonzero element
// replaced by its reciprocal. Only exactly zero singular values are dropped: there is no
// tolerance, so a tiny nonzero one gives a huge reciprocal.
template <int ROWS, int COLS>
IkMath::Matrix<float, COLS, ROWS> pseudoinverse_from(
    const Eigen::JacobiSVD<Eigen::Matrix<float, ROWS, COLS>>& decomposition) {
    constexpr int N = ROWS < COLS ? ROWS : COLS;
    Eigen::Matrix<float, N, 1> reciprocals;
    for (int i = 0; i < N; ++i) {
        const float sigma = decomposition.singularValues()(i);
        reciprocals(i) = sigma != 0.0f ? 1.0f / sigma : 0.0f;
    }
    // Sigma+ is zero off its diagonal: V * Sigma+ is the first N columns of V, each scaled by
    // its reciprocal, next to zero columns that contribute nothing to the product with U^T.
    const Eigen::Matrix<float, COLS, N> V_Sigma_pseudoinverse =
        decomposition.matrixV().template leftCols<N>() * reciprocals.asDiagonal();
    IkMath::Matrix<float, COLS, ROWS> result;
    using Stored = Eigen::Matrix<float, COLS, ROWS, ROWS == 1 ? Eigen::ColMajor : Eigen::RowMajor>;
    Eigen::Map<Stored> target(result[0]);
    target = V_Sigma_pseudoinverse * decomposition.matrixU().template leftCols<N>().transpose();
    return result;
}

template <int ROWS, int COLS>
IkMath::Matrix<float, COLS, ROWS> pseudoinverse(const IkMath::Matrix<float, ROWS, COLS>& A) {
    return pseudoinverse_from(jacobi_svd(A));
}

}  // namespace Linkra
