/*
 * Checks matrix and vector arithmetic: products of non-square shapes, the order of the in-place
 * product, transpose, the vector helpers, and Vec4 scaling and division. Each result is compared
 * as a row-major list of floats through flat. Division by zero is checked both for its report and
 * for the values it still produces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "math/matrix.h"
#include "tests/support/precondition_recorder.h"

using IkMath::cross;
using IkMath::length;
using IkMath::length_squared;
using IkMath::Mat4;
using IkMath::Matrix;
using IkMath::normalized;
using IkMath::transpose;
using IkMath::Vec3;
using IkMath::Vec4;

namespace {

using Messages = std::vector<std::string>;

// Reads ROWS * COLS floats starting at the first row, which requires the elements to lie
// contiguously in row-major order.
template <int ROWS, int COLS>
std::vector<float> flat(const Matrix<float, ROWS, COLS>& m) {
    return std::vector<float>(m[0], m[0] + ROWS * COLS);
}

TEST(MatrixArithmeticTest, ProductOfNonSquareShapes) {
    const Matrix<float, 2, 3> a(1, 2, 3, 4, 5, 6);
    const Matrix<float, 3, 2> b(7, 8, 9, 10, 11, 12);
    // Worked: entry (0, 0) is 1*7 + 2*9 + 3*11 = 58 and entry (1, 1) is 4*8 + 5*10 + 6*12 = 154.
    EXPECT_EQ(flat(a * b), (std::vector<float>{58, 64, 139, 154}));
    const Mat4 m(1, 0, 0, 5, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1);
    // With w = 1 the fourth column's 5 is added to x: 1 + 5 = 6.
    EXPECT_EQ(flat(m * Vec4(1, 1, 1, 1)), (std::vector<float>{6, 2, 3, 1}));
}

TEST(MatrixArithmeticTest, InPlaceProductPutsTheNewFactorOnTheRight) {
    const Mat4 scale(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    const Mat4 move(1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    Mat4 m = scale;
    m *= move;  // scale * move: the translation is scaled too
    // Row 0 of scale (2, 0, 0, 0) times column 3 of move (1, 0, 0, 1) gives 2, the doubled
    // translation.
    EXPECT_EQ(m(0, 3), 2);
    EXPECT_EQ(flat(m), flat(scale * move));
}

TEST(MatrixArithmeticTest, TransposeSwapsRowsAndColumns) {
    Matrix<float, 6, 8> j;
    for (int i = 0; i < 48; ++i) {
        // Writes linearly from the first row pointer across all 48 elements, so j(r, c) = 8r + c.
        j[0][i] = static_cast<float>(i);
    }
    const Matrix<float, 8, 6> t = transpose(j);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(t(c, r), j(r, c));
        }
    }
}

TEST(MatrixArithmeticTest, VectorOperations) {
    EXPECT_EQ(flat(Vec3(4, 5, 6) - Vec3(1, 1, 1)), (std::vector<float>{3, 4, 5}));
    EXPECT_EQ(flat(2 * Vec3(1, -2, 3)), (std::vector<float>{2, -4, 6}));
    EXPECT_EQ(flat(cross(Vec3(1, 0, 0), Vec3(0, 1, 0))), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(flat(cross(Vec3(1, 2, 3), Vec3(4, 5, 6))), (std::vector<float>{-3, 6, -3}));
    EXPECT_EQ(length_squared(Vec3(1, 2, 2)), 9);
    EXPECT_EQ(length(Vec3(1, 2, 2)), 3);
    // A zero vector comes back as zeros rather than being divided by its zero length.
    EXPECT_EQ(flat(normalized(Vec3(0, 0, 0))), (std::vector<float>{0, 0, 0}));
    const Vec3 unit = normalized(Vec3(3, 0, 4));
    // (3, 0, 4) has length 5, so the unit vector is 3/5 and 4/5.
    EXPECT_FLOAT_EQ(unit(0), 0.6f);
    EXPECT_EQ(unit(1), 0);
    EXPECT_FLOAT_EQ(unit(2), 0.8f);
}

TEST(MatrixArithmeticTest, ScalingAndDividingAVec4) {
    PreconditionRecorder recorder;
    Vec4 v(1, 2, 3, 4);
    v *= 2;
    EXPECT_EQ(flat(v), (std::vector<float>{2, 4, 6, 8}));
    v /= 4;
    EXPECT_EQ(flat(v), (std::vector<float>{0.5f, 1, 1.5f, 2}));
    EXPECT_TRUE(recorder.messages().empty());

    Vec4 w(1, -1, 0, 2);
    // The zero divisor is reported, yet the division still happens: 1 and -1 become plus and minus
    // infinity.
    w /= 0;
    EXPECT_EQ(recorder.messages(), Messages{"Divisor must be nonzero!"});
    EXPECT_EQ(w(0), INFINITY);
    EXPECT_EQ(w(1), -INFINITY);
    EXPECT_TRUE(std::isnan(w(2)));  // 0 times the infinite reciprocal
}

}  // namespace
