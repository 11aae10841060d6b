#pragma once

// Element-by-element comparison of float vectors and matrices, naming the element that differs.

#include <gtest/gtest.h>

#include <string>

#include "math/matrix.h"

template <int ROWS, int COLS>
void expect_near(const IkMath::Matrix<float, ROWS, COLS>& actual,
                 const IkMath::Matrix<float, ROWS, COLS>& expected, float tolerance,
                 const std::string& what = "") {
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLS; ++c) {
            EXPECT_NEAR(actual(r, c), expected(r, c), tolerance)
                << what << (what.empty() ? "" : ", ") << "element " << r << ", " << c;
        }
    }
}
