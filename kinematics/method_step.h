#pragma once

// One iteration's step of each solver method: from the Jacobian J (row 3k + i is component i
// of effector k, column c the c-th enabled degree of freedom) and the error E (goal minus
// position) to delT, in radians for an angle column and in length units for a slide column.
// Every method works on the fixed 6 x 8 shape and allocates nothing; rows and columns beyond
// the effectors and degrees of freedom present are zero and stay out of the step. `size` says
// which rows and columns are in use, for the report's summary of the singular values.

#include "../math/matrix.h"
#include "jacobian.h"
#include "solver_method.h"

namespace Linkra {

// The step of settings.method, with the report filled in for that iteration.
Step method_step(const Jacobian& J, const ErrorVector& E, const SolverSettings& settings,
                 SolverReport& report, JacobianSize size = JacobianSize());

Step pseudoinverse_step(const Jacobian& J, const ErrorVector& E, SolverReport& report,
                        JacobianSize size = JacobianSize());
Step truncated_step(const Jacobian& J, const ErrorVector& E, float tolerance, SolverReport& report,
                    JacobianSize size = JacobianSize());
Step damped_step(const Jacobian& J, const ErrorVector& E, float damping, SolverReport& report,
                 JacobianSize size = JacobianSize());
// damped_step through the normal equations, for a damping other than zero (SolverSettings::
// dls_normal_equations); the report holds no singular values.
Step damped_normal_step(const Jacobian& J, const ErrorVector& E, float damping,
                        SolverReport& report);
Step selectively_damped_step(const Jacobian& J, const ErrorVector& E, float gamma_max,
                             SolverReport& report, JacobianSize size = JacobianSize());
Step transpose_step(const Jacobian& J, const ErrorVector& E, SolverReport& report);

}  // namespace Linkra
