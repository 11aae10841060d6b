#pragma once

// The arm's Jacobian at its current pose, as the solver's next iteration will see it, reduced
// to what the panel shows: its singular values and its rank.

#include <vector>

#include "kinematics/skeleton.h"

struct JacobianSummary {
    // In decreasing order, one per row or enabled degree of freedom, whichever are fewer.
    std::vector<float> singular_values;
    // Singular values above the numerical tolerance: max(rows, columns) x the largest x the
    // float epsilon. (The solver itself drops only exact zeros.)
    int rank = 0;
};

JacobianSummary summarize_jacobian(const Linkra::Skeleton& skeleton);
