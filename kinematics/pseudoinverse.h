#pragma once

// Singular value decomposition and Moore-Penrose pseudoinverse of fixed-size matrices, with
// Eigen's JacobiSVD on fixed-size single-precision data so that nothing is allocated.

#include <Eigen/SVD>
#include <algorithm>

#include "math/matrix.h"

namespace Linkra {

// A = U * Sigma * V^T, singular values on the diagonal of Sigma in decreasing order.
template <int ROWS, int COLS>
struct SingularValueDecomposition {
    Matrix<float, ROWS, ROWS> U;
    Matrix<float, ROWS, COLS> Sigma;
    Matrix<float, COLS, COLS> V;
};

template <int ROWS, int COLS>
SingularValueDecomposition<ROWS, COLS> svd(const Matrix<float, ROWS, COLS>& A) {
    // Our storage is row-major; a one-column Eigen matrix must be declared column-major,
    // which for a single column is the same layout.
    using Stored = Eigen::Matrix<float, ROWS, COLS, COLS == 1 ? Eigen::ColMajor : Eigen::RowMajor>;
    const Eigen::Matrix<float, ROWS, COLS> a = Eigen::Map<const Stored>(A[0]);
    const Eigen::JacobiSVD<Eigen::Matrix<float, ROWS, COLS>> decomposition(
        a, Eigen::ComputeFullU | Eigen::ComputeFullV);
    SingularValueDecomposition<ROWS, COLS> result{Matrix<float, ROWS, ROWS>(),
                                                  Matrix<float, ROWS, COLS>(INIT_ZEROS),
                                                  Matrix<float, COLS, COLS>()};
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

// A+ = V * Sigma+ * U^T. Only exactly zero singular values are dropped: there is no
// tolerance, so a tiny nonzero one gives a huge reciprocal.
template <int ROWS, int COLS>
Matrix<float, COLS, ROWS> pseudoinverse(const Matrix<float, ROWS, COLS>& A) {
    const SingularValueDecomposition<ROWS, COLS> d = svd(A);
    Matrix<float, ROWS, COLS> Sigma_recip;
    for (int i = 0; i < ROWS; ++i) {
        for (int j = 0; j < COLS; ++j) {
            const float sigma = d.Sigma(i, j);
            Sigma_recip(i, j) = sigma != 0.0f ? 1.0f / sigma : 0.0f;
        }
    }
    const Matrix<float, COLS, ROWS> Sigma_pseudoinverse = transpose(Sigma_recip);
    return (d.V * Sigma_pseudoinverse) * transpose(d.U);
}

}  // namespace Linkra
