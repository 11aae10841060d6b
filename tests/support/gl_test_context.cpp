/*
 * Opens an X display, chooses a double-buffered RGBA frame-buffer configuration with depth and
 * stencil, maps a window of the asked size with a visual from it, and makes an OpenGL 4.0 core
 * context current there before loading GLEW's entry points. Native holds the display, window and
 * context, which the destructor takes down in the reverse order. Every failure prints one line to
 * standard error and aborts, so no test goes on without a context.
 */
#include "tests/support/gl_test_context.h"

#include <GL/glew.h>
// GLX after GLEW: GLEW must see no gl.h first.
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Aborting rather than returning makes a missing display or GL version end the test program
// outright instead of letting a test pass or skip.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "GlTestContext: %s\n", what);
    std::abort();
}

using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);

}  // namespace

struct GlTestContext::Native {
    Display* display = nullptr;
    Window window = 0;
    GLXContext context = nullptr;
};

GlTestContext::GlTestContext(int width, int height)
    : width_(width), height_(height), native_(new Native) {
    native_->display = XOpenDisplay(nullptr);
    if (native_->display == nullptr) {
        fail("no X display (set DISPLAY, e.g. run the tests through scripts/test.sh)");
    }
    Display* display = native_->display;
    const int attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_ALPHA_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              24,
                              GLX_STENCIL_SIZE,
                              8,
                              None};
    int count = 0;
    // GLX sorts the matching configurations best first, so the first is taken; the list itself is
    // freed once its handle is copied.
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (configs == nullptr || count == 0) {
        fail("no double-buffered RGBA frame-buffer configuration with depth and stencil");
    }
    const GLXFBConfig config = configs[0];
    XFree(configs);

    // The colormap and border pixel are given because the chosen visual may differ from the root
    // window's; without them XCreateWindow can fail with BadMatch.
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes window_attributes = {};
    window_attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    window_attributes.border_pixel = 0;
    native_->window = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(width),
                                    static_cast<unsigned>(height), 0, visual->depth, InputOutput,
                                    visual->visual, CWColormap | CWBorderPixel, &window_attributes);
    XFree(visual);
    XMapWindow(display, native_->window);

    // The ARB entry point is not exported directly and must be looked up at run time; it is the
    // only way to ask for a core profile of a given version.
    const auto create = reinterpret_cast<CreateContextAttribs>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    if (create == nullptr) {
        fail("GLX_ARB_create_context is missing");
    }
    const int context_attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB,
                                      4,
                                      GLX_CONTEXT_MINOR_VERSION_ARB,
                                      0,
                                      GLX_CONTEXT_PROFILE_MASK_ARB,
                                      GLX_CONTEXT_CORE_PROFILE_BIT_ARB,
                                      None};
    native_->context = create(display, config, nullptr, True, context_attributes);
    if (native_->context == nullptr) {
        fail("no OpenGL 4.0 core context");
    }
    glXMakeCurrent(display, native_->window, native_->context);
    // Without this, GLEW skips core-profile entry points that the extension string does not list.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        fail("GLEW could not load the OpenGL entry points");
    }
    glGetError();  // GLEW's probing of the core context leaves an error behind.
}

GlTestContext::~GlTestContext() {
    // The context is released before it is destroyed, and the display is closed last because every
    // call before it needs the connection.
    glXMakeCurrent(native_->display, None, nullptr);
    glXDestroyContext(native_->display, native_->context);
    XDestroyWindow(native_->display, native_->window);
    XCloseDisplay(native_->display);
    delete native_;
}

void GlTestContext::swap_buffers() {
    glXSwapBuffers(native_->display, native_->window);
}
