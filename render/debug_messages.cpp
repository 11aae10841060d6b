#include "render/debug_messages.h"

#include "math/precondition.h"

#include "render/gl_api.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using IkMath::check_precondition;

namespace Zeph {

const char* debug_severity_word(unsigned severity) {
    switch (severity) {
        case GL_DEBUG_SEVERITY_HIGH:
            return "high severity issue";
        case GL_DEBUG_SEVERITY_MEDIUM:
            return "medium severity issue";
        case GL_DEBUG_SEVERITY_LOW:
            return "low severity issue";
        case GL_DEBUG_SEVERITY_NOTIFICATION:
            return "notification";
        default:
            return nullptr;
    }
}

const char* debug_source_word(unsigned source) {
    switch (source) {
        case GL_DEBUG_SOURCE_API:
            return "OpenGL API";
        case GL_DEBUG_SOURCE_WINDOW_SYSTEM:
            return "the windowing system API";
        case GL_DEBUG_SOURCE_SHADER_COMPILER:
            return "a shader compiler";
        case GL_DEBUG_SOURCE_THIRD_PARTY:
            return "a third party";
        case GL_DEBUG_SOURCE_APPLICATION:
            return "a user";
        case GL_DEBUG_SOURCE_OTHER:
            return "<unknown>";
        default:
            return nullptr;
    }
}

const char* debug_type_word(unsigned type) {
    switch (type) {
        case GL_DEBUG_TYPE_ERROR:
            return "error";
        case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR:
            return "deprecated";
        case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR:
            return "undefined behavior";
        case GL_DEBUG_TYPE_PORTABILITY:
            return "portability";
        case GL_DEBUG_TYPE_PERFORMANCE:
            return "performance issue";
        case GL_DEBUG_TYPE_OTHER:
            return "other";
        case GL_DEBUG_TYPE_MARKER:
            return "command stream annotation";
        case GL_DEBUG_TYPE_PUSH_GROUP:
            return "push group";
        case GL_DEBUG_TYPE_POP_GROUP:
            return "pop group";
        default:
            return nullptr;
    }
}

void debug_message_callback(unsigned source, unsigned type, unsigned id, unsigned severity,
                            int /*length*/, const char* message, const void* user) {
    if (id == 131185 || id == 131186 || id == 131218) {
        return;
    }
    const char* const severity_word = debug_severity_word(severity);
    const char* const source_word = debug_source_word(source);
    const char* const type_word = debug_type_word(type);
    if (severity_word == nullptr || source_word == nullptr || type_word == nullptr) {
        check_precondition(false, "Implementation error!");
        return;
    }
    // The address is written as sixteen hex digits after the "0x": the C library's own %p
    // would add a second "0x" here.
    std::printf("Zeph context 0x%016" PRIXPTR " received %s (%s) from %s: \"%s\"\n",
                reinterpret_cast<std::uintptr_t>(user), severity_word, type_word, source_word,
                message);
    if (severity != GL_DEBUG_SEVERITY_NOTIFICATION) {
        // The callback runs inside the driver's own call: abort ends the process right here,
        // without unwinding through the driver's frames or running exit handlers that might
        // call back into it, and leaves the offending call on the stack of a core dump.
        // abort does not flush standard output, so the line is flushed first.
        std::fflush(stdout);
        std::abort();
    }
}

}  // namespace Zeph
