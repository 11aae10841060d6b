#include "app/cli/method_names.h"

#include "kinematics/solver_method.h"

std::string method_names(const char* last_separator, const char* default_note) {
    std::string names;
    for (int i = 0; i < Linkra::kSolverMethodCount; ++i) {
        const Linkra::SolverMethod method = Linkra::kSolverMethods[i];
        if (i > 0) {
            names += i + 1 == Linkra::kSolverMethodCount ? last_separator : ", ";
        }
        names += Linkra::method_name(method);
        if (method == Linkra::SolverSettings().method) {
            names += default_note;
        }
    }
    return names;
}
