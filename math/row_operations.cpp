/*
 * Elementary row operations and Gaussian elimination on a 4 x 8 float matrix, the shape of a 4 x 4
 * matrix beside the identity. Each single-row operation reports bad indices through
 * check_precondition and then returns without touching the matrix. row_echelon swaps and combines
 * rows through those operations, and reduced_row_echelon runs row_echelon first and then scales
 * and clears each pivot column.
 */
#include <cmath>
#include <utility>

#include "math/matrix.h"
#include "math/precondition.h"

namespace IkMath {

namespace {

constexpr int kRows = 4;
constexpr int kColumns = 8;

bool valid_row(int row) {
    return row >= 0 && row < kRows;
}

}  // namespace

void swap_rows(Matrix<float, 4, 8>& m, int a, int b) {
    check_precondition(valid_row(a), "Matrix row index %d out of bounds in swap!", a);
    check_precondition(valid_row(b), "Matrix row index %d out of bounds in swap!", b);
    // check_precondition has no effect on failure, so this return alone keeps m from being indexed
    // out of range.
    if (!valid_row(a) || !valid_row(b)) {
        return;
    }
    for (int c = 0; c < kColumns; ++c) {
        std::swap(m(a, c), m(b, c));
    }
}

void scale_row(Matrix<float, 4, 8>& m, int row, float factor) {
    check_precondition(valid_row(row), "Matrix row index %d out of bounds in scale!", row);
    if (!valid_row(row)) {
        return;
    }
    for (int c = 0; c < kColumns; ++c) {
        m(row, c) *= factor;
    }
}

void scale_add_row(Matrix<float, 4, 8>& m, float factor, int source, int destination) {
    check_precondition(valid_row(source), "Matrix source row index %d out of bounds in scale-add!",
                       source);
    check_precondition(valid_row(destination),
                       "Matrix destination row index %d out of bounds in scale-add!", destination);
    if (!valid_row(source) || !valid_row(destination)) {
        return;
    }
    for (int c = 0; c < kColumns; ++c) {
        m(destination, c) += factor * m(source, c);
    }
}

// Forward elimination with partial pivoting; the first of equal maxima is the pivot.
void row_echelon(Matrix<float, 4, 8>& m) {
    int row = 0;
    for (int column = 0; column < kColumns; ++column) {
        float best = 0.0f;
        int pivot_row = row;
        // The scan keeps the largest magnitude from row down: column entries 0, -3, 3, 1 starting
        // at row 0 give best 3 and pivot_row 1.
        for (int r = row; r < kRows; ++r) {
            if (std::fabs(m(r, column)) > best) {
                best = std::fabs(m(r, column));
                pivot_row = r;
            }
        }
        // A column whose entries from row down are all zero holds no pivot, so column moves on
        // while row stays.
        if (best > 0.0f) {
            if (pivot_row != row) {
                swap_rows(m, pivot_row, row);
            }
            const float pivot = m(row, column);
            for (int r = row + 1; r < kRows; ++r) {
                const float value = m(r, column);
                if (value != 0.0f) {
                    // Adding -value / pivot times the pivot row cancels the entry: with pivot 2
                    // and value 6 the factor is -3.
                    scale_add_row(m, -value / pivot, row, r);
                    // Exactly zero below the pivot, whatever the rounding left.
                    m(r, column) = 0.0f;
                }
            }
            ++row;
            // There are at most four pivots, and stopping after the fourth leaves the later
            // columns as they are.
            if (row == kRows) {
                return;
            }
        }
    }
}

void reduced_row_echelon(Matrix<float, 4, 8>& m) {
    row_echelon(m);
    int column = 0;
    for (int row = 0; row < kRows; ++row) {
        // The next pivot is the first nonzero entry of this row from the current column on.
        while (m(row, column) == 0.0f) {
            ++column;
            // Running off the last column means the remaining rows are zero. Stepping past them
            // depends on row_echelon's exact zeros below each pivot.
            if (column == kColumns) {
                return;
            }
        }
        // Dividing by the pivot makes it about 1. The loop then clears the pivot column in every
        // other row, and rows already zero there are skipped.
        scale_row(m, row, 1.0f / m(row, column));
        for (int r = 0; r < kRows; ++r) {
            const float value = m(r, column);
            if (r != row && value != 0.0f) {
                scale_add_row(m, -value, row, r);
            }
        }
    }
}

}  // namespace IkMath
