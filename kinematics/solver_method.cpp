/*
 * Converts each solver method to the name the command line and screen show and back again.
 * method_from_name compares the text with method_name of each entry of kSolverMethods, in that
 * order.
 */
#include "kinematics/solver_method.h"

#include <cstring>

namespace Linkra {

const char* method_name(SolverMethod method) {
    switch (method) {
        case SolverMethod::truncated:
            return "truncated";
        case SolverMethod::dls:
            return "dls";
        case SolverMethod::sdls:
            return "sdls";
        case SolverMethod::transpose:
            return "transpose";
        case SolverMethod::pseudoinverse:
            // Breaking out lets the return after the switch name pseudoinverse.
            break;
    }
    return "pseudoinverse";
}

bool method_from_name(const char* name, SolverMethod& method) {
    for (SolverMethod candidate : kSolverMethods) {
        if (std::strcmp(name, method_name(candidate)) == 0) {
            method = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace Linkra
