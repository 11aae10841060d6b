/*
 * Checks how matrices are built and laid out: storage of exactly the row-major elements, element
 * lists of mixed types, the init modes, augmenting two matrices side by side, copying a block, and
 * taking the top-left part of a larger matrix. Broken preconditions are recorded, and the tests
 * check both the messages and the matrix that still results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "math/matrix.h"
#include "tests/support/precondition_recorder.h"

using IkMath::INIT_IDENTITY;
using IkMath::INIT_ONES;
using IkMath::INIT_ZEROS;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::Matrix;
using IkMath::MatrixInit;
using IkMath::Vec2i;
using IkMath::Vec3;
using IkMath::Vec4;
using IkMath::Vec4i;

namespace {

using Messages = std::vector<std::string>;

template <int ROWS, int COLS>
std::vector<float> flat(const Matrix<float, ROWS, COLS>& m) {
    return std::vector<float>(m[0], m[0] + ROWS * COLS);
}

TEST(MatrixConstructionTest, StorageIsExactlyTheRowMajorElements) {
    // These asserts fix the layout as the bare elements, with no padding or extra members, which
    // is what lets flat and memcpy read them directly.
    static_assert(sizeof(Mat4) == 16 * sizeof(float));
    static_assert(sizeof(Vec4i) == 4 * sizeof(int));
    static_assert(std::is_trivially_copyable_v<Mat4>);

    const Mat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(m(0, 3), 4);
    EXPECT_EQ(m(3, 0), 13);
    EXPECT_EQ(flat(m), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    float copied[16];
    std::memcpy(copied, &m, sizeof m);
    // Index 6 in row-major order is row 1, column 2 (1*4 + 2), which holds 7.
    EXPECT_EQ(copied[6], 7);
}

TEST(MatrixConstructionTest, ElementListConvertsMixedArithmeticTypes) {
    const Vec3 v(0, 1.5f, 2.25);
    EXPECT_EQ(flat(v), (std::vector<float>{0, 1.5f, 2.25f}));
    const Vec2i size(3.9, -2.9f);  // converted like static_cast: toward zero
    EXPECT_EQ(size(0), 3);
    EXPECT_EQ(size(1), -2);
}

TEST(MatrixConstructionTest, InitModes) {
    PreconditionRecorder recorder;
    EXPECT_EQ(flat(Mat3(INIT_IDENTITY)), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(flat(Matrix<float, 2, 3>(INIT_ZEROS)), std::vector<float>(6, 0.0f));
    EXPECT_EQ(flat(Matrix<float, 2, 3>(INIT_ONES)), std::vector<float>(6, 1.0f));
    EXPECT_TRUE(recorder.messages().empty());

    // A MatrixInit value outside the named modes is reported as an implementation error; only the
    // report is checked.
    const Mat3 unrecognised(static_cast<MatrixInit>(9));
    (void)unrecognised;
    EXPECT_EQ(recorder.messages(), Messages{"Implementation error!"});
}

TEST(MatrixConstructionTest, NonSquareIdentityReportsAndHoldsOnesOnTheDiagonal) {
    PreconditionRecorder recorder;
    // In a 6 by 1 matrix only (0, 0) lies on the diagonal, so after the report the result is 1
    // followed by five zeros.
    const Matrix<float, 6, 1> m(INIT_IDENTITY);
    EXPECT_EQ(recorder.messages(), Messages{"Cannot make non-square identity matrix"});
    EXPECT_EQ(flat(m), (std::vector<float>{1, 0, 0, 0, 0, 0}));
}

TEST(MatrixConstructionTest, AugmentingPlacesLeftColumnsThenRightColumns) {
    const Matrix<float, 2, 1> left(1, 2);
    const Matrix<float, 2, 2> right(3, 4, 5, 6);
    // Worked: row 0 is left's 1 followed by right's row (3, 4); row 1 is 2 followed by (5, 6).
    const Matrix<float, 2, 3> both(left, right);
    EXPECT_EQ(flat(both), (std::vector<float>{1, 3, 4, 2, 5, 6}));
}

TEST(MatrixConstructionTest, BlockTakesColumnsAndRowsWithExclusiveEnds) {
    Matrix<float, 4, 8> source;
    for (int i = 0; i < 32; ++i) {
        source[0][i] = static_cast<float>(i);
    }
    PreconditionRecorder recorder;
    // Arguments are x0, x1 (columns) then y0, y1 (rows), ends exclusive: columns 5 to 7 of rows 1
    // to 2 of the counting source give 8 + 5 = 13 to 15 and 16 + 5 = 21 to 23.
    const Matrix<float, 2, 3> block(source, 5, 8, 1, 3);
    EXPECT_EQ(flat(block), (std::vector<float>{13, 14, 15, 21, 22, 23}));
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(MatrixConstructionTest, BlockPreconditions) {
    const Matrix<float, 4, 8> source(INIT_ZEROS);
    struct Case {
        int x0, x1, y0, y1;
        Messages expected;
    };
    // The block must match the 4 by 4 target. Columns 4 to 7 and rows 0 to 3 give only three,
    // hence the mismatch. In the last case x0 = 5 to 9 and y0 = -1 to 3 give 4 by 4, but row -1 is
    // reported for each of its four columns, and column 8 for each of the four rows. Element (-1,
    // 8) reports row then column, which keeps all row messages first.
    const Case cases[] = {
        {4, 7, 0, 4, {"Dimension mismatch in matrix copy"}},
        {4, 8, 0, 3, {"Dimension mismatch in matrix copy"}},
        // A block reaching outside the source reads through the checked element access:
        // each element it cannot reach is reported too.
        {0,
         3,
         1,
         5,
         {"Dimension mismatch in matrix copy", "Matrix row index 4 out of bounds!",
          "Matrix row index 4 out of bounds!", "Matrix row index 4 out of bounds!",
          "Matrix row index 4 out of bounds!"}},
        {5,
         9,
         -1,
         3,
         {"Indices must be nonnegative in matrix copy", "Matrix row index -1 out of bounds!",
          "Matrix row index -1 out of bounds!", "Matrix row index -1 out of bounds!",
          "Matrix row index -1 out of bounds!", "Matrix column index 8 out of bounds!",
          "Matrix column index 8 out of bounds!", "Matrix column index 8 out of bounds!",
          "Matrix column index 8 out of bounds!"}},
    };
    for (const Case& c : cases) {
        PreconditionRecorder recorder;
        const Mat4 block(source, c.x0, c.x1, c.y0, c.y1);
        EXPECT_EQ(recorder.messages(), c.expected) << c.x0 << " " << c.x1 << " " << c.y0;
    }
}

TEST(MatrixConstructionTest, TopLeftConversion) {
    const Vec4 point(1, 2, 3, 2);
    EXPECT_EQ(flat(Vec3(point)), (std::vector<float>{1, 2, 3}));  // no division by w
    const Mat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // Takes rows 0 to 2 and columns 0 to 2 of the 4 by 4, dropping the last column and row.
    EXPECT_EQ(flat(Mat3(m)), (std::vector<float>{1, 2, 3, 5, 6, 7, 9, 10, 11}));
}

}  // namespace
