/*
 * Checks the elementary row operations on a 4 by 8 augmented matrix, row echelon and reduced row
 * echelon forms, and inverse. Bad row indices must be reported while the matrix is left unchanged.
 * Inverse is tested on worked cases, including a zero matrix, and by multiplying a composed
 * transform by its own inverse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/matrix.h"
#include "math/transforms.h"
#include "tests/support/precondition_recorder.h"

using IkMath::identity;
using IkMath::INIT_IDENTITY;
using IkMath::INIT_ZEROS;
using IkMath::inverse;
using IkMath::Mat4;
using IkMath::Matrix;
using IkMath::reduced_row_echelon;
using IkMath::rotation;
using IkMath::row_echelon;
using IkMath::scale_add_row;
using IkMath::scale_row;
using IkMath::swap_rows;
using IkMath::translation;
using IkMath::Vec3;

namespace {

using Messages = std::vector<std::string>;
using Augmented = Matrix<float, 4, 8>;

template <int ROWS, int COLS>
std::vector<float> flat(const Matrix<float, ROWS, COLS>& m) {
    return std::vector<float>(m[0], m[0] + ROWS * COLS);
}

// m(r, c) = 8r + c, so every element is distinct and any change to any column shows up.
Augmented counting() {
    Augmented m;
    for (int i = 0; i < 32; ++i) {
        m[0][i] = static_cast<float>(i);
    }
    return m;
}

TEST(RowOperationsTest, EachOperationTouchesAllEightColumns) {
    Augmented m = counting();
    // Row 0 held 0 to 7 and row 3 held 24 to 31; all eight columns are exchanged.
    swap_rows(m, 0, 3);
    EXPECT_EQ(std::vector<float>(m[0], m[0] + 8),
              (std::vector<float>{24, 25, 26, 27, 28, 29, 30, 31}));
    EXPECT_EQ(m(3, 7), 7);
    // Row 1 was 8 to 15, so column 7 becomes 15 * 2 = 30.
    scale_row(m, 1, 2);
    EXPECT_EQ(m(1, 7), 30);
    scale_add_row(m, -1, 1, 2);  // row 2 - row 1 = 16 + c - (16 + 2c)
    // The argument order is factor, source row, destination row. Worked: column 0 is 16 - 16 = 0
    // and column 7 is 23 - 30 = -7.
    EXPECT_EQ(m(2, 0), 0);
    EXPECT_EQ(m(2, 7), -7);
}

TEST(RowOperationsTest, OutOfBoundsRowsReportAndLeaveTheMatrixUnchanged) {
    struct Case {
        void (*operation)(Augmented&);
        Messages expected;
    };
    // Valid rows are 0 to 3; each bad index is reported in the operation's own wording, both of
    // them for the swap of 4 and -1.
    const Case cases[] = {
        {[](Augmented& m) { swap_rows(m, 4, -1); },
         {"Matrix row index 4 out of bounds in swap!",
          "Matrix row index -1 out of bounds in swap!"}},
        {[](Augmented& m) { swap_rows(m, 1, 4); }, {"Matrix row index 4 out of bounds in swap!"}},
        {[](Augmented& m) { scale_row(m, -1, 3); },
         {"Matrix row index -1 out of bounds in scale!"}},
        {[](Augmented& m) { scale_add_row(m, 1, 5, 0); },
         {"Matrix source row index 5 out of bounds in scale-add!"}},
        {[](Augmented& m) { scale_add_row(m, 1, 0, 4); },
         {"Matrix destination row index 4 out of bounds in scale-add!"}},
    };
    for (const Case& c : cases) {
        Augmented m = counting();
        PreconditionRecorder recorder;
        c.operation(m);
        EXPECT_EQ(recorder.messages(), c.expected);
        EXPECT_EQ(flat(m), flat(counting()));
    }
}

TEST(RowOperationsTest, RowEchelonPivotsOnTheLargestMagnitude) {
    // The left half is the matrix and the right half starts as the identity. In column 0 the
    // largest magnitude is -4, in row 1.
    Augmented m(Mat4(1, 2, 0, 0, -4, 0, 0, 0, 2, 1, 1, 0, 0, 0, 0, 1), Mat4(INIT_IDENTITY));
    row_echelon(m);
    EXPECT_EQ(m(0, 0), -4);  // row 1 swapped to the top
    // The identity row travelled with row 1, so its 1 sits in column 4 + 1 = 5.
    EXPECT_EQ(m(0, 5), 1);
    for (int r = 1; r < 4; ++r) {
        EXPECT_EQ(m(r, 0), 0) << r;
    }
    // Only entries below the pivots are checked, since row echelon form leaves the entries above
    // them.
    EXPECT_EQ(m(2, 1), 0);
    EXPECT_EQ(m(3, 2), 0);
}

TEST(RowOperationsTest, ReducedRowEchelonLeavesUnitPivotsAndZerosAbove) {
    Augmented m(Mat4(2, 1, 0, 0, 4, 3, 0, 0, 0, 0, 5, 0, 0, 0, 0, 1), Mat4(INIT_IDENTITY));
    reduced_row_echelon(m);
    // Mat4(m) takes the left half, which must now be the identity.
    EXPECT_EQ(flat(Mat4(m)), flat(identity()));
}

TEST(InverseTest, WorkedCases) {
    const Mat4 swapped(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    struct Case {
        const char* name;
        Mat4 input;
        Mat4 expected;
    };
    // The translation inverse negates the offsets. The swap matrix is its own inverse, and its
    // zero at (0, 0) forces a row exchange before the first pivot.
    const Case cases[] = {
        {"translation", translation(1, 2, 3), translation(-1, -2, -3)},
        {"pivot swap", swapped, swapped},
        // No singularity test: the right half keeps the identity it started with.
        {"zero", Mat4(INIT_ZEROS), identity()},
    };
    for (const Case& c : cases) {
        PreconditionRecorder recorder;
        EXPECT_EQ(flat(inverse(c.input)), flat(c.expected)) << c.name;
        // Even the zero matrix produces no report.
        EXPECT_TRUE(recorder.messages().empty()) << c.name;
    }
}

TEST(InverseTest, ProductWithTheInverseIsTheIdentity) {
    // The product mixes a translation, a 37 degree rotation about an axis that is not unit length,
    // and a non-uniform scale; the tolerance allows for float rounding.
    const Mat4 m = translation(0.5f, -2, 3) * rotation(Vec3(1, 2, 3), 37) *
                   Mat4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1);
    const Mat4 product = m * inverse(m);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(product(r, c), r == c ? 1 : 0, 1e-5) << r << ", " << c;
        }
    }
}

}  // namespace
