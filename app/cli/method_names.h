#pragma once

// The solver methods' names as the command lines, their help and the controls list them: from
// Linkra's one table of methods, in its order.

#include <string>

#include "kinematics/solver_method.h"

// "pseudoinverse, truncated, dls, sdls, transpose" with last_separator before the last name in
// place of ", ".
std::string method_names(const char* last_separator);
// The same with `note` after the name of `noted`, the method used when none is chosen.
std::string method_names(const char* last_separator, Linkra::SolverMethod noted, const char* note);
