#pragma once

// A Jacobian reduced to what a person reads of it: its singular values and its rank. The solver
// reports the one of each iteration; the panel shows the one at the arm's current pose.

#include <cstddef>

#include "jacobian.h"

namespace Linkra {

class Skeleton;

// Singular values, largest first, kept in place so that the solver's report allocates nothing.
class SingularValues {
  public:
    // One more, past the last; beyond the capacity it is reported and left out.
    void push_back(float sigma);

    std::size_t size() const { return size_; }
    // Entries from size() up to the capacity read zero.
    float operator[](std::size_t i) const;
    const float* begin() const { return values_; }
    const float* end() const { return values_ + size_; }

  private:
    float values_[kSingularValueCount] = {};
    std::size_t size_ = 0;
};

struct JacobianSummary {
    // In decreasing order, one per row or enabled degree of freedom in use, whichever are fewer.
    SingularValues singular_values;
    // Singular values above the numerical tolerance: max(rows, columns) x the largest x the
    // float epsilon. (The pseudoinverse itself drops only exact zeros.)
    int rank = 0;
};

// From all the singular values of the capacity, largest first, of a Jacobian whose rows and
// columns in use are `size`.
JacobianSummary summarize_singular_values(const float (&sigma)[kSingularValueCount],
                                          JacobianSize size);

// The skeleton's Jacobian at its solver values, as the solver's next iteration will see it.
JacobianSummary summarize_jacobian(const Skeleton& skeleton);

}  // namespace Linkra
