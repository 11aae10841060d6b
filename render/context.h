#pragma once

#include "../platform/native.h"
#include "version_parsing.h"

#include <memory>

namespace Zeph {

namespace Frame {
class FrameBase;
class NativeWindow;
}  // namespace Frame

// The one OpenGL context of the process: a core-profile context of the requested version,
// created on a hidden private window and made current on whichever frame is drawn.
class Context {
  public:
    // Creates the context and leaves it current on the private window. Without a context of
    // the requested version the process ends with one line saying, in the platform's terms,
    // what is missing.
    Context(int major, int minor, bool debug);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Makes the context current on the frame's window (or the private window for none).
    void set_current_frame(Frame::FrameBase* frame);
    // Makes the context current on the window (or the private window for none); nothing
    // happens when that window is already current.
    void set_current_window(Frame::NativeWindow* window);
    void set_vsync(bool on);

    // glGetString of the name, or "Zeph::Unknown" when the driver returns nothing.
    static const char* gl_string(unsigned name);

    Frame::FrameBase* current_frame() const { return current_frame_; }
    Frame::NativeWindow* current_window() const { return current_window_; }

    // Read by the shader generator; public so that tests can render sources for other versions.
    GLVersion gl_version;
    GLVersion glsl_version;

  private:
    // Unused in the web build, whose WebGL2 has no debug output.
    [[maybe_unused]] bool debug_;
    // Hidden for its whole life: it only carries the context when no frame is current.
    std::unique_ptr<Frame::NativeWindow> private_window_;
    Frame::FrameBase* current_frame_ = nullptr;
    // None stands for the private window.
    Frame::NativeWindow* current_window_ = nullptr;
    Native::ContextHandle gl_context_ = 0;
};

}  // namespace Zeph
