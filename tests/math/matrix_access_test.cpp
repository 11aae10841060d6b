/*
 * Checks that a matrix's element, row and single-index accessors all reach the same row-major
 * storage. It also checks that an index outside the matrix is reported through the precondition
 * recorder and falls back to the nearest element inside. The out-of-bounds tests read through the
 * const overload and write through the mutable one on a Guarded matrix, then compare the recorded
 * messages and check the guards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/matrix.h"
#include "tests/support/precondition_recorder.h"

using IkMath::Mat3;
using IkMath::Vec3;
using IkMath::Vec4;

namespace {

using Messages = std::vector<std::string>;

// A matrix in the middle of guard values: an access that escaped the matrix would change or
// read a guard.
struct Guarded {
    float before[4] = {-1, -1, -1, -1};
    Mat3 m{1, 2, 3, 4, 5, 6, 7, 8, 9};
    float after[4] = {-1, -1, -1, -1};

    // Compares against -1, the value the guards start with; the matrix holds 1 to 9 and the tests
    // write 42, so neither can pass for a guard value.
    bool guards_intact() const {
        for (int i = 0; i < 4; ++i) {
            if (before[i] != -1 || after[i] != -1) {
                return false;
            }
        }
        return true;
    }
};

TEST(MatrixAccessTest, ElementRowAndIndexAccessReachTheSameStorage) {
    Mat3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    m(1, 2) = 60;
    EXPECT_EQ(m[1][2], 60);
    m[2][0] = 70;
    EXPECT_EQ(m(2, 0), 70);

    Vec4 v(1, 2, 3, 4);
    v(3) = 40;
    // Row 3 column 0 is the element v(3) wrote, so a single index i names row i of column 0.
    EXPECT_EQ(v[3][0], 40);
    const Vec4& read_only = v;
    EXPECT_EQ(read_only(3), 40);
    EXPECT_EQ(read_only(2, 0), 3);
}

TEST(MatrixAccessTest, OutOfBoundsElementAccessReportsAndStaysInsideTheMatrix) {
    struct Case {
        int row, column;
        Messages expected;
        float element;  // the element the access falls back to (nearest inside)
    };
    // Worked: row 3 falls back to row 2, so (3, 1) reads m(2, 1) = 8, and (100, 100) reads m(2, 2)
    // = 9; each bad index adds its own message, row before column.
    const Case cases[] = {
        {3, 1, {"Matrix row index 3 out of bounds!"}, 8},
        {-1, 0, {"Matrix row index -1 out of bounds!"}, 1},
        {1, 5, {"Matrix column index 5 out of bounds!"}, 6},
        {-2,
         -7,
         {"Matrix row index -2 out of bounds!", "Matrix column index -7 out of bounds!"},
         1},
        {100,
         100,
         {"Matrix row index 100 out of bounds!", "Matrix column index 100 out of bounds!"},
         9},
    };
    for (const Case& c : cases) {
        Guarded g;
        PreconditionRecorder recorder;
        const Mat3& read_only = g.m;
        EXPECT_EQ(read_only(c.row, c.column), c.element);
        EXPECT_EQ(recorder.messages(), c.expected);
        // The write lands on the same fallback element as the read, so the guards must still hold
        // -1.
        g.m(c.row, c.column) = 42;
        EXPECT_TRUE(g.guards_intact()) << c.row << ", " << c.column;
    }
}

TEST(MatrixAccessTest, OutOfBoundsRowAndIndexAccessReportAndStayInside) {
    Guarded g;
    PreconditionRecorder recorder;
    // Row 3 falls back to row 2 and row -1 to row 0, so these writes reach m(2, 0) and m(0, 0).
    g.m[3][0] = 42;
    g.m[-1][0] = 42;
    EXPECT_EQ(g.m(2, 0), 42);
    EXPECT_EQ(g.m(0, 0), 42);
    EXPECT_TRUE(g.guards_intact());

    Vec3 v(1, 2, 3);
    // Single-index access falls back the same way, 3 to index 2 and -4 to index 0, but its message
    // says "access" rather than "row".
    EXPECT_EQ(v(3), 3);
    EXPECT_EQ(v(-4), 1);
    EXPECT_EQ(recorder.messages(),
              (Messages{"Matrix row index 3 out of bounds!", "Matrix row index -1 out of bounds!",
                        "Matrix access index 3 out of bounds!",
                        "Matrix access index -4 out of bounds!"}));
}

}  // namespace
