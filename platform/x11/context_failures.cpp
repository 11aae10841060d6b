/*
 * Turns a context-creation failure into one line for the user. When the display lacks a capability
 * it gives fixed advice. When a core version is missing it writes a line naming the requested
 * version and the one the driver gives.
 */
#include <cstdio>

#include "platform/native.h"

namespace Zeph::Native {

std::string context_failure_text(ContextFailure failure, int major, int minor,
                                 const char* given_version) {
    switch (failure) {
        case ContextFailure::NO_CONTEXT:
            return "the X display creates no OpenGL context; install Mesa's OpenGL driver "
                   "(apt-get install libgl1-mesa-dri libglx-mesa0)";
        case ContextFailure::NO_CONTEXT_ATTRIBS:
            return "the X display lacks GLX_ARB_create_context, needed for a core-profile "
                   "context; use Mesa's GLX (apt-get install libglx-mesa0 libgl1-mesa-dri)";
        case ContextFailure::NO_CORE_VERSION:
            break;
    }
    char line[512];
    // For example, 4, 6 and "3.1" give "...no OpenGL 4.6 core-profile context; it gives OpenGL
    // 3.1"; longer text is cut at 511 characters.
    std::snprintf(line, sizeof line,
                  "the OpenGL driver offers no OpenGL %d.%d core-profile context; it gives "
                  "OpenGL %s",
                  major, minor, given_version);
    return line;
}

}  // namespace Zeph::Native
