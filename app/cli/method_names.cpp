/*
 * Joins the method names in the table's order, with a chosen separator before the last and an
 * optional note after one method.
 */
#include "app/cli/method_names.h"

std::string method_names(const char* last_separator) {
    // The note is empty, so which method is noted makes no difference.
    return method_names(last_separator, Linkra::SolverSettings().method, "");
}

std::string method_names(const char* last_separator, Linkra::SolverMethod noted, const char* note) {
    std::string names;
    for (int i = 0; i < Linkra::kSolverMethodCount; ++i) {
        const Linkra::SolverMethod method = Linkra::kSolverMethods[i];
        if (i > 0) {
            // A single method gets no separator at all.
            names += i + 1 == Linkra::kSolverMethodCount ? last_separator : ", ";
        }
        names += Linkra::method_name(method);
        if (method == noted) {
            names += note;
        }
    }
    return names;
}
