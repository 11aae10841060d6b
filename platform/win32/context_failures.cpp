/*
 * Turns a context-creation failure into a sentence for the user that names the OpenGL version
 * required; given_version appears only for NO_CORE_VERSION.
 */
#include <cstdio>

#include "platform/native.h"

namespace Zeph::Native {

std::string context_failure_text(ContextFailure failure, int major, int minor,
                                 const char* given_version) {
    // The text is written into 512 bytes, and snprintf cuts anything longer; a failure value
    // outside the three cases returns an empty string.
    char line[512] = "";
    switch (failure) {
        case ContextFailure::NO_CONTEXT:
            std::snprintf(line, sizeof line,
                          "the graphics driver creates no OpenGL context for the window; install "
                          "the graphics card maker's driver with OpenGL %d.%d or later",
                          major, minor);
            break;
        case ContextFailure::NO_CONTEXT_ATTRIBS:
            std::snprintf(line, sizeof line,
                          "the OpenGL driver lacks WGL_ARB_create_context, needed for a "
                          "core-profile context (Windows' own OpenGL 1.1 has none); install the "
                          "graphics card maker's driver with OpenGL %d.%d or later",
                          major, minor);
            break;
        case ContextFailure::NO_CORE_VERSION:
            // Example: major 3, minor 3 with "2.1" given reads "no OpenGL 3.3 core-profile context
            // (it gives OpenGL 2.1)".
            std::snprintf(line, sizeof line,
                          "the graphics driver offers no OpenGL %d.%d core-profile context "
                          "(it gives OpenGL %s); install the graphics card maker's driver with "
                          "OpenGL %d.%d or later",
                          major, minor, given_version, major, minor);
            break;
    }
    return line;
}

}  // namespace Zeph::Native
