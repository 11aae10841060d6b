#pragma once

// A Jacobian reduced to what a person reads of it: its singular values and its rank. The solver
// reports the one of each iteration; the panel shows the one at the arm's current pose.

#include <cstddef>
#include <vector>

#include "jacobian.h"

namespace Linkra {

class Skeleton;

// Singular values, largest first. As many as the fixed shape has are kept in place; more are
// kept on the heap, whose storage an assignment keeps, so that a report assigned anew every
// iteration allocates nothing once it has held that many.
class SingularValues {
  public:
    SingularValues() = default;
    SingularValues(const SingularValues&) = default;
    // Copies into this one's storage. There is no move: it would give the storage away.
    SingularValues& operator=(const SingularValues& other);

    // One more, past the last.
    void push_back(float sigma);

    std::size_t size() const { return size_; }
    // Entries from size() on read zero; past the fixed shape's count that is also reported.
    float operator[](std::size_t i) const;
    const float* begin() const { return size_ <= kInPlace ? in_place_ : beyond_.data(); }
    const float* end() const { return begin() + size_; }

  private:
    static constexpr std::size_t kInPlace = kSingularValueCount;

    float in_place_[kInPlace] = {};
    // All of them, once there are more than kInPlace.
    std::vector<float> beyond_;
    std::size_t size_ = 0;
};

struct JacobianSummary {
    // In decreasing order, one per row or enabled degree of freedom in use, whichever are fewer.
    SingularValues singular_values;
    // Singular values above the numerical tolerance: max(rows, columns) x the largest x the
    // float epsilon. (The pseudoinverse itself drops only exact zeros.)
    int rank = 0;
};

// From all the singular values of the fixed shape, largest first, of a Jacobian whose rows and
// columns in use are `size`.
JacobianSummary summarize_singular_values(const float (&sigma)[kSingularValueCount],
                                          JacobianSize size);
// The same from `count` singular values, largest first, into `summary`, whose storage is kept.
void summarize_singular_values(const float* sigma, int count, JacobianSize size,
                               JacobianSummary& summary);

// The skeleton's Jacobian at its solver values, as the solver's next iteration will see it, of
// any shape.
JacobianSummary summarize_jacobian(const Skeleton& skeleton);

}  // namespace Linkra
