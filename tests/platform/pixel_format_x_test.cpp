// The pixel formats the X server's GLX configurations are described as, against what the
// server itself says of each configuration.

#include <gtest/gtest.h>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/native.h"
#include "platform/native_window.h"

namespace Native = Zeph::Native;

namespace {

// GLX_ARB_framebuffer_sRGB
constexpr int FRAMEBUFFER_SRGB_CAPABLE = 0x20B2;

}  // namespace

// Walks every GLX configuration of the default screen as a pixel format. For each one marked
// drawable to a window, it checks with GLX itself that the visual is TrueColor at the screen
// depth, without sRGB and without sample buffers.
TEST(PixelFormatXTest, OnlyConfigurationsForPlainWindowsAreDrawableToAWindow) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const int screen = DefaultScreen(display);
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, screen, &count);
    ASSERT_NE(configs, nullptr);
    Native::Backend& backend = Native::backend();
    // The display's formats: asked for without a window.
    ASSERT_EQ(backend.pixel_format_count(0), count);

    int window_formats = 0;
    int satisfactory = 0;
    // Pixel format indices start at 1, hence configs[index - 1] below.
    for (int index = 1; index <= count; ++index) {
        Native::PixelFormatDescription description;
        ASSERT_TRUE(backend.describe_pixel_format(0, index, description)) << index;
        if (!(description.flags & Native::PFD_DRAW_TO_WINDOW)) {
            continue;
        }
        ++window_formats;
        satisfactory += Zeph::Frame::is_satisfactory(description) ? 1 : 0;
        const GLXFBConfig config = configs[index - 1];
        auto get = [&](int attribute) {
            int value = 0;
            glXGetFBConfigAttrib(display, config, attribute, &value);
            return value;
        };
        XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
        ASSERT_NE(visual, nullptr) << index;
        EXPECT_EQ(visual->c_class, TrueColor) << index;
        EXPECT_EQ(visual->depth, DefaultDepth(display, screen)) << index;
        XFree(visual);
        EXPECT_EQ(get(FRAMEBUFFER_SRGB_CAPABLE), 0) << index;
        EXPECT_EQ(get(GLX_SAMPLE_BUFFERS), 0) << index;
    }
    // At least one window format must pass is_satisfactory, or no window could be given an
    // acceptable format; the count of window formats is printed for context.
    EXPECT_GT(satisfactory, 0) << "of " << window_formats << " formats for windows";
    XFree(configs);
    XCloseDisplay(display);
    // Releases the default backend obtained above through Native::backend().
    Native::release_default_backend();
}
