#include "tests/app/demo_command.h"

// scripts/build-windows.sh builds the Windows executables into build-windows/.
std::vector<std::string> demo_command() {
    return {"wine", IK_SOURCE_DIR "/build-windows/app/ik_demo.exe"};
}

std::vector<std::string> debug_context_demo_command() {
    return {"wine", IK_SOURCE_DIR "/build-windows/app/ik_demo_debug_context.exe"};
}
