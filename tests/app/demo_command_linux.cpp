/*
 * Starts the demo straight from its build path and passes paths through unchanged.
 */
#include "tests/app/demo_command.h"

std::vector<std::string> demo_command() {
    return {IK_DEMO};
}

std::vector<std::string> debug_context_demo_command() {
    return {IK_DEMO_DEBUG_CONTEXT};
}

std::string demo_path(const std::string& path) {
    return path;
}
