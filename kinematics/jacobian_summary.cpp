/*
 * Reduces a Jacobian to its singular values and numerical rank. summarize_jacobian sizes the
 * system and assembles it in the fixed 6 x 8 shape, or, when larger, in a dynamic Eigen matrix. It
 * decomposes it by Jacobi SVD and hands the values to summarize_singular_values, which keeps those
 * for the rows and columns in use and counts the ones above a tolerance. SingularValues keeps up
 * to six values inline and all of them in a vector beyond that.
 */
#include "kinematics/jacobian_summary.h"

#include <algorithm>
#include <limits>

#include "kinematics/pseudoinverse.h"
#include "math/precondition.h"

using IkMath::check_precondition;

namespace Linkra {

SingularValues& SingularValues::operator=(const SingularValues& other) {
    std::copy(other.in_place_, other.in_place_ + kInPlace, in_place_);
    // assign reuses beyond_'s capacity, so a repeated assignment of an equally long list allocates
    // nothing.
    beyond_.assign(other.beyond_.begin(), other.beyond_.end());
    size_ = other.size_;
    return *this;
}

void SingularValues::push_back(float sigma) {
    if (size_ < kInPlace) {
        in_place_[size_++] = sigma;
        return;
    }
    // On the seventh value the six inline ones are copied into beyond_ first, so begin() can
    // switch to the vector with every value contiguous.
    if (size_ == kInPlace) {
        beyond_.assign(in_place_, in_place_ + kInPlace);
    }
    beyond_.push_back(sigma);
    ++size_;
}

float SingularValues::operator[](std::size_t i) const {
    if (i < size_) {
        return begin()[i];
    }
    // %d with int: the Windows C library's printf, which the check formats with, has no %zu.
    check_precondition(i < kInPlace, "Matrix access index %d out of bounds!", static_cast<int>(i));
    return 0;
}

JacobianSummary summarize_singular_values(const float (&sigma)[kSingularValueCount],
                                          JacobianSize size) {
    JacobianSummary summary;
    summarize_singular_values(sigma, kSingularValueCount, size, summary);
    return summary;
}

void summarize_singular_values(const float* sigma, int count, JacobianSize size,
                               JacobianSummary& summary) {
    summary.singular_values = SingularValues();
    summary.rank = 0;
    // A 3-row system in the 6 x 8 shape keeps three values, dropping those that its zero padding
    // adds.
    const int used = std::min({size.rows, size.columns, count});
    for (int i = 0; i < used; ++i) {
        summary.singular_values.push_back(sigma[i]);
    }
    if (used > 0) {
        // For 6 rows, 8 columns and a largest value of 2 the tolerance is 8 x 2 x 1.19e-7, about
        // 1.9e-6; values at or below it are not counted.
        const float tolerance = static_cast<float>(std::max(size.rows, size.columns)) * sigma[0] *
                                std::numeric_limits<float>::epsilon();
        summary.rank = static_cast<int>(
            std::count_if(summary.singular_values.begin(), summary.singular_values.end(),
                          [tolerance](float s) { return s > tolerance; }));
    }
}

JacobianSummary summarize_jacobian(const Skeleton& skeleton) {
    const JacobianSize needed = jacobian_size(skeleton);
    if (!needed.fits_fixed_shape()) {
        Eigen::MatrixXf J(needed.rows, needed.columns);
        // Strides 1 and rows give column-major storage, matching Eigen's default layout for
        // MatrixXf.
        assemble_jacobian(skeleton,
                          JacobianView(J.data(), needed.rows, needed.columns, 1, needed.rows));
        const Eigen::JacobiSVD<Eigen::MatrixXf> decomposition(J);
        JacobianSummary summary;
        summarize_singular_values(decomposition.singularValues().data(),
                                  static_cast<int>(decomposition.singularValues().size()), needed,
                                  summary);
        return summary;
    }
    Jacobian J;
    const JacobianSize size = assemble_jacobian(skeleton, J);
    const auto decomposition = jacobi_svd(J);
    float sigma[kSingularValueCount];
    // All six values are copied; the zero rows and columns add only zero singular values, which
    // sort last and fall outside `used`.
    for (int i = 0; i < kSingularValueCount; ++i) {
        sigma[i] = decomposition.singularValues()(i);
    }
    return summarize_singular_values(sigma, size);
}

}  // namespace Linkra
