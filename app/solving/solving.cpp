/*
 * Puts the shown arm back at its start or replaces it, then restarts the race and, after a new
 * arm, clears the workspace.
 */
#include "app/solving/solving.h"

#include "app/scene/shown_arm.h"

void DemoSolving::reset_arm() {
    demo_shown_arm.put_at_start();
    race.restart();
}

std::string DemoSolving::load_arm(const std::string& path, const std::vector<std::string>& tips,
                                  UpAxis up) {
    const std::string error = demo_shown_arm.load(path, tips, up);
    if (!error.empty()) {
        return error;
    }
    // Reached only when the load succeeded.
    workspace.forget();
    race.restart();
    return "";
}
