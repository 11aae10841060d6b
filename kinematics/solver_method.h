#pragma once

// The ways a skeleton can turn its Jacobian and error into a step of its degrees of freedom,
// the settings they read, and what the last iteration saw of the Jacobian's singular values.

#include "jacobian_summary.h"

namespace Linkra {

enum class SolverMethod {
    // The Moore-Penrose pseudoinverse, dropping only exactly zero singular values.
    pseudoinverse,
    // The pseudoinverse dropping singular values below a fraction of the largest.
    truncated,
    // Damped least squares: every singular direction damped by the same lambda.
    dls,
    // Selectively damped least squares: each singular direction's step clamped by how far it
    // would move the effectors.
    sdls,
    // The Jacobian transpose, scaled by the step that best fits the error.
    transpose,
};

constexpr int kSolverMethodCount = 5;
constexpr SolverMethod kSolverMethods[kSolverMethodCount] = {
    SolverMethod::pseudoinverse, SolverMethod::truncated, SolverMethod::dls, SolverMethod::sdls,
    SolverMethod::transpose};

// The method's name as the command line and the screen show it ("pseudoinverse", "dls", ...).
const char* method_name(SolverMethod method);
// The method of that name; false, leaving method alone, for any other text.
bool method_from_name(const char* name, SolverMethod& method);

struct SolverSettings {
    SolverMethod method = SolverMethod::pseudoinverse;
    // truncated: singular values below this fraction of the largest are dropped.
    float truncation_tolerance = 0.01f;
    // dls: lambda; the step is at most |E| / (2 lambda) long.
    float damping = 0.5f;
    // sdls: the largest change of any degree of freedom in one iteration (radians, or length
    // units for a slide), 45 degrees as its authors suggest.
    float sdls_gamma_max = 0.785398163f;
    // dls: solve the damped normal equations (J J^T + lambda^2 I) y = E by a Cholesky
    // factorisation and step J^T y instead of decomposing J: the same step in exact arithmetic at
    // less than half the cost, but with no singular values for the report. Needs lambda > 0.
    bool dls_normal_equations = false;
    // Every method: the largest change of any degree of freedom in one iteration (radians, or
    // length units for a slide); a longer step is scaled down as a whole, keeping its direction.
    // 0 leaves the step alone.
    float step_limit = 0.0f;
    // Every method: a degree of freedom that the last step took past one of its limits (held
    // there, JointBase::DOFBase::held_at_limit) sits out the next iteration, its column zero, so
    // that the others take the whole step instead of the part of it that the limit leaves. The
    // iteration after, its column is back: a step that turns it inward frees it.
    bool hold_joints_at_limits = false;
    // Length units per radian of the orientation rows of J and E (jacobian.h says how to choose
    // it); 1 leaves them unscaled.
    float orientation_weight = 1.0f;
};

// The singular values of the last iteration's Jacobian and how the method used them. The
// transpose method decomposes nothing: it leaves `decomposed` false and the rest zero.
struct SolverReport {
    // The Jacobian or the error held a value that is not a finite number, or the decomposition
    // failed: the iteration made no step.
    bool no_step = false;
    bool decomposed = false;
    // The singular values of the rows and columns in use, and the rank.
    JacobianSummary jacobian;
    // Of all singular values (six in the fixed 6 x 8 shape): those that contributed nothing to the
    // step (exactly zero, below the truncation tolerance, or too small to invert for sdls) and
    // those that did.
    int dropped = 0;
    int kept = 0;
    // The smallest singular value that contributed; 0 when none did.
    float smallest_kept = 0;
};

}  // namespace Linkra
