#include "kinematics/jacobian_summary.h"

#include <algorithm>
#include <limits>

#include "kinematics/pseudoinverse.h"
#include "math/precondition.h"

using IkMath::check_precondition;

namespace Linkra {

void SingularValues::push_back(float sigma) {
    if (size_ >= static_cast<std::size_t>(kSingularValueCount)) {
        // %d with int: the Windows C library's printf, which the check formats with, has no %zu.
        check_precondition(false, "Matrix access index %d out of bounds!", static_cast<int>(size_));
        return;
    }
    values_[size_++] = sigma;
}

float SingularValues::operator[](std::size_t i) const {
    if (i >= static_cast<std::size_t>(kSingularValueCount)) {
        check_precondition(false, "Matrix access index %d out of bounds!", static_cast<int>(i));
        return 0;
    }
    return values_[i];
}

JacobianSummary summarize_singular_values(const float (&sigma)[kSingularValueCount],
                                          JacobianSize size) {
    JacobianSummary summary;
    const int count = std::min({size.rows, size.columns, kSingularValueCount});
    for (int i = 0; i < count; ++i) {
        summary.singular_values.push_back(sigma[i]);
    }
    if (count > 0) {
        const float tolerance = static_cast<float>(std::max(size.rows, size.columns)) * sigma[0] *
                                std::numeric_limits<float>::epsilon();
        summary.rank = static_cast<int>(
            std::count_if(summary.singular_values.begin(), summary.singular_values.end(),
                          [tolerance](float s) { return s > tolerance; }));
    }
    return summary;
}

JacobianSummary summarize_jacobian(const Skeleton& skeleton) {
    Jacobian J;
    const JacobianSize size = assemble_jacobian(skeleton, J);
    const auto decomposition = jacobi_svd(J);
    float sigma[kSingularValueCount];
    for (int i = 0; i < kSingularValueCount; ++i) {
        sigma[i] = decomposition.singularValues()(i);
    }
    return summarize_singular_values(sigma, size);
}

}  // namespace Linkra
