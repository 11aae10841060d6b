/*
 * Tests the float SVD and pseudoinverse of 6 × 8 matrices. The decomposition must rebuild the
 * matrix with orthogonal factors and a diagonal Sigma sorted from largest to smallest. The
 * pseudoinverse must satisfy the four Moore–Penrose conditions and agree with the pseudoinverse of
 * the transpose. Singular values are dropped only when they come out exactly zero, so a nearly
 * singular matrix gives large but finite entries.
 */
#include "kinematics/pseudoinverse.h"
#include "tests/support/expect_near.h"

#include <gtest/gtest.h>

#include <cmath>

using IkMath::INIT_IDENTITY;
using IkMath::INIT_ZEROS;
using IkMath::Matrix;
using IkMath::transpose;

namespace {

using Linkra::pseudoinverse;
using Linkra::svd;
using Jacobian = Matrix<float, 6, 8>;

// Deterministic sine values, so every test that calls this sees the same matrix.
Jacobian filled() {
    Jacobian a;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 8; ++c) {
            // Irregular enough that all six singular values are well away from zero.
            a(r, c) = std::sin(0.3f + 1.1f * r * r + 0.7f * c + 0.13f * r * c * c);
        }
    }
    return a;
}

TEST(PseudoinverseTest, SingleNonzeroElement) {
    Jacobian a(INIT_ZEROS);
    a(0, 0) = 2;
    Matrix<float, 8, 6> expected(INIT_ZEROS);
    // The single singular value is 2, so its inverse, 0.5, lands at (0, 0) of the 8 × 6 result.
    expected(0, 0) = 0.5f;
    expect_near(pseudoinverse(a), expected, 1e-6f);
}

TEST(PseudoinverseTest, DecompositionReconstructsTheMatrixWithOrthogonalFactors) {
    const Jacobian a = filled();
    const auto d = svd(a);
    // U is 6 × 6 and V is 8 × 8, so Sigma is 6 × 8 and U Sigma V^T has the shape of a.
    expect_near(d.U * d.Sigma * transpose(d.V), a, 1e-5f);
    expect_near(d.U * transpose(d.U), Matrix<float, 6, 6>(INIT_IDENTITY), 1e-5f);
    expect_near(transpose(d.V) * d.V, Matrix<float, 8, 8>(INIT_IDENTITY), 1e-5f);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 8; ++j) {
            if (i != j) {
                // Off-diagonal entries must be exactly zero, not merely small.
                EXPECT_EQ(d.Sigma(i, j), 0);
            }
        }
        if (i > 0) {
            EXPECT_GE(d.Sigma(i - 1, i - 1), d.Sigma(i, i));
        }
    }
}

// The four Moore-Penrose conditions, for full-rank and rank-deficient matrices.
TEST(PseudoinverseTest, SatisfiesMoorePenroseConditions) {
    // Rank two through zero rows: the zero singular values come out exactly zero.
    Jacobian rank_two(INIT_ZEROS);
    // Row 0 holds 1 to 8 and row 2 holds all ones. These rows are independent, and the other four
    // rows are zero, so the rank is two.
    for (int c = 0; c < 8; ++c) {
        rank_two(0, c) = static_cast<float>(c + 1);
        rank_two(2, c) = 1;
    }
    for (const Jacobian& a : {filled(), rank_two}) {
        const Matrix<float, 8, 6> p = pseudoinverse(a);
        // The tolerance is looser than the decomposition test's because each check multiplies
        // three float matrices.
        expect_near(a * p * a, a, 1e-4f);
        expect_near(p * a * p, p, 1e-4f);
        expect_near(transpose(a * p), a * p, 1e-4f);
        expect_near(transpose(p * a), p * a, 1e-4f);
        // A tall matrix: the pseudoinverse of the transpose is the transpose of the pseudoinverse.
        expect_near(pseudoinverse(transpose(a)), transpose(p), 1e-4f);
    }
}

TEST(PseudoinverseTest, SingularCases) {
    // Zero singular values are dropped only when exactly zero; a tiny one is inverted.
    struct Case {
        const char* name;
        float second_row_scale;
        int exact_zero_singular_values;
        float largest_pseudoinverse_element_at_least;
    };
    // With rows (1, 2) and (0, s), the near-singular case s = 1e-5 has a smallest singular value
    // of about 4.5e-6. Its inverse holds -2/s = -2e5, well above 1e4.
    const Case cases[] = {
        {"nominal", 1.0f, 4, 0.1f},
        {"near-singular", 1e-5f, 4, 1e4f},
        {"rank one", 0.0f, 5, 0.1f},
    };
    for (const Case& c : cases) {
        Jacobian a(INIT_ZEROS);
        a(0, 0) = 1;
        a(0, 1) = 2;
        a(1, 1) = c.second_row_scale;
        const auto d = svd(a);
        int zeros = 0;
        for (int i = 0; i < 6; ++i) {
            // Counts only diagonal values that are exactly zero.
            zeros += d.Sigma(i, i) == 0.0f;
        }
        EXPECT_EQ(zeros, c.exact_zero_singular_values) << c.name;
        const Matrix<float, 8, 6> p = pseudoinverse(a);
        float largest = 0;
        for (int r = 0; r < 8; ++r) {
            for (int col = 0; col < 6; ++col) {
                EXPECT_TRUE(std::isfinite(p(r, col))) << c.name;
                largest = std::fmax(largest, std::fabs(p(r, col)));
            }
        }
        EXPECT_GE(largest, c.largest_pseudoinverse_element_at_least) << c.name;
    }
    // An all-zero matrix has no nonzero singular value to invert, so the pseudoinverse must be
    // exactly zero.
    expect_near(pseudoinverse(Jacobian(INIT_ZEROS)), Matrix<float, 8, 6>(INIT_ZEROS), 0);
}

}  // namespace
