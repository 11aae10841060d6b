#pragma once

// Small dense fixed-size matrices stored row by row inside the object; vectors are one-column
// matrices. Every index is checked through check_precondition and nothing allocates.

#include <type_traits>

#include "precondition.h"

namespace IkMath {

enum MatrixInit { INIT_NONE = 0, INIT_IDENTITY = 1, INIT_ZEROS = 2, INIT_ONES = 3 };

template <typename T, int ROWS, int COLS>
class Matrix {
    static_assert(ROWS > 0 && COLS > 0, "Matrix dimensions must be positive");

  public:
    using Element = T;

    // Leaves the elements uninitialised.
    Matrix() {}

    explicit Matrix(MatrixInit init) {
        switch (init) {
            case INIT_NONE:
                break;
            case INIT_IDENTITY:
                // A non-square shape still gets ones where row equals column.
                if (ROWS != COLS) {
                    check_precondition(false, "Cannot make non-square identity matrix");
                }
                for (int r = 0; r < ROWS; ++r) {
                    for (int c = 0; c < COLS; ++c) {
                        elements_[r * COLS + c] = static_cast<T>(r == c ? 1 : 0);
                    }
                }
                break;
            case INIT_ZEROS:
                fill(static_cast<T>(0));
                break;
            case INIT_ONES:
                fill(static_cast<T>(1));
                break;
            default:
                check_precondition(false, "Implementation error!");
                break;
        }
    }

    // All ROWS * COLS elements, row by row, each converted to T.
    template <typename... Values,
              typename = std::enable_if_t<sizeof...(Values) == ROWS * COLS &&
                                          (std::is_arithmetic_v<Values> && ...)>>
    Matrix(Values... values) : elements_{static_cast<T>(values)...} {}

    // [left | right]: the columns of left followed by those of right, row by row.
    template <int C1, int C2, typename = std::enable_if_t<C1 + C2 == COLS>>
    Matrix(const Matrix<T, ROWS, C1>& left, const Matrix<T, ROWS, C2>& right) {
        for (int r = 0; r < ROWS; ++r) {
            for (int c = 0; c < C1; ++c) {
                elements_[r * COLS + c] = left(r, c);
            }
            for (int c = 0; c < C2; ++c) {
                elements_[r * COLS + C1 + c] = right(r, c);
            }
        }
    }

    // The block of source with columns [x0, x1) and rows [y0, y1).
    template <int R2, int C2>
    Matrix(const Matrix<T, R2, C2>& source, int x0, int x1, int y0, int y1) {
        check_precondition(x0 >= 0 && x1 >= 0 && y0 >= 0 && y1 >= 0,
                           "Indices must be nonnegative in matrix copy");
        check_precondition(y1 - y0 == ROWS, "Dimension mismatch in matrix copy");
        check_precondition(x1 - x0 == COLS, "Dimension mismatch in matrix copy");
        for (int r = 0; r < ROWS; ++r) {
            for (int c = 0; c < COLS; ++c) {
                elements_[r * COLS + c] = source(y0 + r, x0 + c);
            }
        }
    }

    // The top-left corner of a larger matrix (a Vec3 from a Vec4 drops w without dividing).
    template <int R2, int C2,
              typename = std::enable_if_t<(R2 >= ROWS && C2 >= COLS) && (R2 != ROWS || C2 != COLS)>>
    explicit Matrix(const Matrix<T, R2, C2>& larger) {
        for (int r = 0; r < ROWS; ++r) {
            for (int c = 0; c < COLS; ++c) {
                elements_[r * COLS + c] = larger(r, c);
            }
        }
    }

    T& operator()(int row, int column) { return elements_[element_position(row, column)]; }
    T operator()(int row, int column) const { return elements_[element_position(row, column)]; }

    // The row as a contiguous run of COLS elements; row 0 is the whole flat array.
    T* operator[](int row) {
        return &elements_[checked(row, ROWS, "Matrix row index %d out of bounds!") * COLS];
    }
    const T* operator[](int row) const {
        return &elements_[checked(row, ROWS, "Matrix row index %d out of bounds!") * COLS];
    }

    // Element of a vector by its index.
    T& operator()(int index) {
        static_assert(COLS == 1, "Index access is for vectors only");
        return elements_[checked(index, ROWS * COLS, "Matrix access index %d out of bounds!")];
    }
    T operator()(int index) const {
        static_assert(COLS == 1, "Index access is for vectors only");
        return elements_[checked(index, ROWS * COLS, "Matrix access index %d out of bounds!")];
    }

    // this <- this * other (the new factor on the right).
    Matrix& operator*=(const Matrix& other);

    Matrix& operator*=(T factor) {
        for (T& element : elements_) {
            element *= factor;
        }
        return *this;
    }

    Matrix& operator/=(T divisor) {
        check_precondition(divisor != 0, "Divisor must be nonzero!");
        // Dividing by zero multiplies by the infinite reciprocal (IEEE results).
        const T reciprocal = static_cast<T>(1) / divisor;
        return *this *= reciprocal;
    }

  private:
    // After a failed index check the access goes to the nearest element inside the matrix,
    // so nothing outside the object is ever read or written.
    static int checked(int index, int count, const char* message) {
        if (index < 0 || index >= count) {
            check_precondition(false, message, index);
            return index < 0 ? 0 : count - 1;
        }
        return index;
    }

    static int element_position(int row, int column) {
        const int r = checked(row, ROWS, "Matrix row index %d out of bounds!");
        const int c = checked(column, COLS, "Matrix column index %d out of bounds!");
        return r * COLS + c;
    }

    void fill(T value) {
        for (T& element : elements_) {
            element = value;
        }
    }

    T elements_[ROWS * COLS];
};

using Vec3 = Matrix<float, 3, 1>;
using Vec4 = Matrix<float, 4, 1>;
using Mat3 = Matrix<float, 3, 3>;
using Mat4 = Matrix<float, 4, 4>;
using Vec2i = Matrix<int, 2, 1>;
using Vec3i = Matrix<int, 3, 1>;
using Vec4i = Matrix<int, 4, 1>;

// Element (i, j) = sum over k of a(i, k) * b(k, j), accumulated from k = 0 upward. The sums
// advance a k at a time for a whole row (or, for a vector, a whole column) held in a local
// array, so that independent sums run side by side. The k loops are unrolled: left rolled,
// their bookkeeping costs about as much as the arithmetic of a 4 x 4 product, and the solver's
// forward kinematics takes several such products per iteration.
template <typename T, int M, int N, int P>
Matrix<T, M, P> operator*(const Matrix<T, M, N>& a, const Matrix<T, N, P>& b) {
    Matrix<T, M, P> product;
    const T* pa = a[0];
    const T* pb = b[0];
    T* out = product[0];
    if constexpr (P == 1) {
        T column[M];
        for (int i = 0; i < M; ++i) {
            column[i] = pa[i * N] * pb[0];
        }
#pragma GCC unroll 8
        for (int k = 1; k < N; ++k) {
            for (int i = 0; i < M; ++i) {
                column[i] += pa[i * N + k] * pb[k];
            }
        }
        for (int i = 0; i < M; ++i) {
            out[i] = column[i];
        }
    } else {
        for (int i = 0; i < M; ++i) {
            T row[P];
            for (int j = 0; j < P; ++j) {
                row[j] = pa[i * N] * pb[j];
            }
#pragma GCC unroll 8
            for (int k = 1; k < N; ++k) {
                const T factor = pa[i * N + k];
                for (int j = 0; j < P; ++j) {
                    row[j] += factor * pb[k * P + j];
                }
            }
            for (int j = 0; j < P; ++j) {
                out[i * P + j] = row[j];
            }
        }
    }
    return product;
}

template <typename T, int ROWS, int COLS>
Matrix<T, ROWS, COLS>& Matrix<T, ROWS, COLS>::operator*=(const Matrix& other) {
    static_assert(ROWS == COLS, "In-place product needs a square matrix");
    *this = *this * other;
    return *this;
}

template <typename T, int ROWS, int COLS>
Matrix<T, COLS, ROWS> transpose(const Matrix<T, ROWS, COLS>& m) {
    Matrix<T, COLS, ROWS> result;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLS; ++c) {
            result(c, r) = m(r, c);
        }
    }
    return result;
}

template <typename T, int ROWS, int COLS>
Matrix<T, ROWS, COLS> operator-(const Matrix<T, ROWS, COLS>& a, const Matrix<T, ROWS, COLS>& b) {
    Matrix<T, ROWS, COLS> difference;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLS; ++c) {
            difference(r, c) = a(r, c) - b(r, c);
        }
    }
    return difference;
}

// The factor is not deduced, so 2 * v and 0.5 * v convert it to the element type.
template <typename T, int ROWS, int COLS>
Matrix<T, ROWS, COLS> operator*(typename Matrix<T, ROWS, COLS>::Element factor,
                                const Matrix<T, ROWS, COLS>& m) {
    Matrix<T, ROWS, COLS> scaled = m;
    scaled *= factor;
    return scaled;
}

Vec3 cross(const Vec3& a, const Vec3& b);
float length_squared(const Vec3& v);
float length(const Vec3& v);
// The unit vector along v, or the zero vector for the zero vector.
Vec3 normalized(const Vec3& v);

// Row operations on the augmented 4 x 8 matrix of the 4 x 4 inverse. An operation naming a
// row outside 0..3 reports it and leaves the matrix unchanged.
void swap_rows(Matrix<float, 4, 8>& m, int a, int b);
void scale_row(Matrix<float, 4, 8>& m, int row, float factor);
void scale_add_row(Matrix<float, 4, 8>& m, float factor, int source, int destination);
void row_echelon(Matrix<float, 4, 8>& m);
void reduced_row_echelon(Matrix<float, 4, 8>& m);

}  // namespace IkMath
