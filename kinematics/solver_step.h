#pragma once

// One iteration's step of each solver method: from the Jacobian J (row 3k + i is component i
// of effector k, column c the c-th enabled degree of freedom) and the error E (goal minus
// position) to delT, in radians for an angle column and in length units for a slide column.
// Every method works on the fixed 6 x 8 shape and allocates nothing; rows and columns beyond
// the effectors and degrees of freedom present are zero and stay out of the step.

#include "../math/matrix.h"
#include "solver_method.h"

namespace Linkra {

using Jacobian = Matrix<float, 6, 8>;
using ErrorVector = Matrix<float, 6, 1>;
using Step = Matrix<float, 8, 1>;

// The step of settings.method, with the report filled in for that iteration.
Step solver_step(const Jacobian& J, const ErrorVector& E, const SolverSettings& settings,
                 SolverReport& report);

Step pseudoinverse_step(const Jacobian& J, const ErrorVector& E, SolverReport& report);
Step truncated_step(const Jacobian& J, const ErrorVector& E, float tolerance, SolverReport& report);
Step damped_step(const Jacobian& J, const ErrorVector& E, float damping, SolverReport& report);
Step selectively_damped_step(const Jacobian& J, const ErrorVector& E, float gamma_max,
                             SolverReport& report);
Step transpose_step(const Jacobian& J, const ErrorVector& E, SolverReport& report);

}  // namespace Linkra
