/*
 * Runs the Windows executables under wine, and rewrites an absolute path into the form wine shows
 * on drive Z:.
 */
#include "tests/app/demo_command.h"

#include <algorithm>

// scripts/build-windows.sh builds the Windows executables into build-windows/.
std::vector<std::string> demo_command() {
    return {"wine", IK_SOURCE_DIR "/build-windows/app/ik_demo.exe"};
}

std::vector<std::string> debug_context_demo_command() {
    return {"wine", IK_SOURCE_DIR "/build-windows/app/ik_demo_debug_context.exe"};
}

std::string demo_path(const std::string& path) {
    std::string windows_path = "Z:" + path;
    // For example, /tmp/a.urdf becomes Z:\tmp\a.urdf.
    std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
    return windows_path;
}
