#include "render/context.h"

#include "math/precondition.h"
#include "platform/flags.h"
#include "platform/frame_base.h"
#include "platform/native_window.h"
#include "render/gl_api.h"

#ifndef __EMSCRIPTEN__
#include "render/debug_messages.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

using IkMath::check_precondition;

namespace Zeph {

namespace {

// Without a context of the asked version the program cannot draw anything: say what is
// missing and how to get it, then end.
[[noreturn]] void missing(const std::string& what) {
    std::fprintf(stderr, "Zeph: %s\n", what.c_str());
    std::exit(1);
}

// Loads the OpenGL entry points for the context that is current; WebGL2's are linked in.
void load_entry_points() {
#ifndef __EMSCRIPTEN__
    glewExperimental = GL_TRUE;
    glewInit();
    glGetError();  // the loader's probing may leave an error behind
#endif
    check_precondition(Native::backend().supports_context_attribs(),
                       "Context creation not supported!");
}

}  // namespace

Context::Context(int major, int minor, bool debug)
    : debug_(debug),
      private_window_(
          std::make_unique<Frame::NativeWindow>(Flags::STYLE_BORDER | Flags::STYLE_TITLEBAR,
                                                Flags::BUTTON_CLOSE, nullptr, 0, 0, 10, 10)) {
    Native::Backend& platform = Native::backend();
    const Native::WindowHandle window = private_window_->handle();

    const Native::ContextHandle legacy = platform.create_context(window);
    if (legacy == 0) {
        missing(Native::context_failure_text(Native::ContextFailure::NO_CONTEXT, major, minor, ""));
    }
    platform.make_current(window, legacy);
    load_entry_points();
    if (!platform.supports_context_attribs()) {
        missing(Native::context_failure_text(Native::ContextFailure::NO_CONTEXT_ATTRIBS, major,
                                             minor, ""));
    }

    const auto attributes = Native::core_context_attributes(major, minor, debug);
    gl_context_ = platform.create_context_attribs(window, 0, attributes.data());
    if (gl_context_ == 0) {
        // The driver runs but stops below the version asked for (an old driver, or a version
        // override): name what it gives, from the context made without asking.
        const std::string line = Native::context_failure_text(
            Native::ContextFailure::NO_CORE_VERSION, major, minor, gl_string(GL_VERSION));
        platform.delete_context(legacy);
        missing(line);
    }
    platform.delete_context(legacy);

    current_frame_ = nullptr;
    current_window_ = private_window_.get();
    platform.make_current(window, gl_context_);
    load_entry_points();

    // Debug output is core only from OpenGL 4.3: a 4.0 driver without KHR_debug leaves the
    // entry point null, and such a context simply prints no messages. WebGL2 has none.
#ifndef __EMSCRIPTEN__
    if (debug_ && glDebugMessageCallback != nullptr) {
        glDebugMessageCallback(debug_message_callback, this);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }
#endif

    gl_version = GLVersion{};
    glsl_version = GLVersion{};
    parse_version(gl_string(GL_VERSION), gl_version);
    parse_version(gl_string(GL_SHADING_LANGUAGE_VERSION), glsl_version);
}

Context::~Context() {
    set_current_window(nullptr);
    Native::backend().delete_context(gl_context_);
}

void Context::set_current_frame(Frame::FrameBase* frame) {
    set_current_window(frame != nullptr ? &frame->native_window() : nullptr);
    current_frame_ = frame;
}

void Context::set_current_window(Frame::NativeWindow* window) {
    if (window == current_window_) {
        return;
    }
    current_window_ = window;
    const Frame::NativeWindow& target = window != nullptr ? *window : *private_window_;
    Native::backend().make_current(target.handle(), gl_context_);
    if (window == nullptr) {
        current_frame_ = nullptr;
    }
}

void Context::set_vsync(bool on) {
    Native::backend().set_swap_interval(on ? 1 : 0);
}

const char* Context::gl_string(unsigned name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "Zeph::Unknown";
}

}  // namespace Zeph
