#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/frame_base.h"
#include "platform/native_window.h"
#include "platform/window_procedure.h"
#include "tests/platform/recording_frame.h"
#include "tests/platform/shown_frame_test.h"

#include "platform/win32/windows_api.h"

#include <GL/gl.h>
#include <GL/glext.h>

// OpenGL contexts of the Win32 backend on a shown frame: the pixel format set on the window's
// device context, the legacy context, the core context made from the attribute list, drawing
// and reading back.

namespace Native = Zeph::Native;

namespace {

COLORREF screen_pixel(POINT point) {
    const HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Whether the screen shows colour at point within five seconds, drawing a frame with draw
// before each look: a frame swapped before the window manager has mapped the window is lost,
// as it would be for any program, which draws again on its next frame.
template <typename Draw>
bool shows_within_seconds(POINT point, COLORREF colour, Draw draw) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        draw();
        if (screen_pixel(point) == colour) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Zeph::Input::process_messages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class Win32ContextGLTest : public ShownFrameTest<RecordingFrame, 40, 40, 64, 48> {
  protected:
    Win32ContextGLTest() { Zeph::Input::process_messages(); }
    ~Win32ContextGLTest() override { Native::backend().make_current(0, 0); }

    // A core context of version 4.0 made the way the rendering context makes it: a legacy
    // context current on the window first, then the attribute list.
    Native::ContextHandle make_core_context() {
        Native::Backend& backend = Native::backend();
        const Native::ContextHandle legacy = backend.create_context(window);
        EXPECT_NE(legacy, 0u);
        EXPECT_TRUE(backend.make_current(window, legacy));
        EXPECT_TRUE(backend.supports_context_attribs());
        const auto attributes = Native::core_context_attributes(4, 0, false);
        const Native::ContextHandle core =
            backend.create_context_attribs(window, 0, attributes.data());
        backend.delete_context(legacy);
        return core;
    }
};

TEST_F(Win32ContextGLTest, WindowCarriesTheChosenSatisfactoryPixelFormat) {
    const HDC device = GetDC(reinterpret_cast<HWND>(window));
    const int chosen = frame->native_window().pixel_format();
    EXPECT_GT(Native::backend().pixel_format_count(window), 1);
    EXPECT_EQ(GetPixelFormat(device), chosen);
    Native::PixelFormatDescription format;
    ASSERT_TRUE(Native::backend().describe_pixel_format(window, chosen, format));
    EXPECT_TRUE(Zeph::Frame::is_satisfactory(format));
    // The first satisfactory one: none before it qualifies.
    for (int index = 1; index < chosen; ++index) {
        Native::PixelFormatDescription earlier;
        if (Native::backend().describe_pixel_format(window, index, earlier)) {
            EXPECT_FALSE(Zeph::Frame::is_satisfactory(earlier)) << index;
        }
    }
    ReleaseDC(reinterpret_cast<HWND>(window), device);
}

TEST_F(Win32ContextGLTest, CoreContextOfVersionFourDrawsIntoTheShownFrame) {
    const Native::ContextHandle context = make_core_context();
    ASSERT_NE(context, 0u);
    ASSERT_TRUE(Native::backend().make_current(window, context));
    Native::backend().set_swap_interval(0);

    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(version.compare(0, 2, "4."), 0) << version;
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);

    glViewport(0, 0, WIDTH, HEIGHT);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(WIDTH / 2, HEIGHT / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[2], 0);
    // The screen shows the frame in green.
    POINT centre{WIDTH / 2, HEIGHT / 2};
    ClientToScreen(reinterpret_cast<HWND>(window), &centre);
    const auto draw_green = [this] {
        glClear(GL_COLOR_BUFFER_BIT);
        frame->redraw(true);  // finish, then swap
    };
    EXPECT_TRUE(shows_within_seconds(centre, RGB(0, 255, 0), draw_green))
        << std::hex << screen_pixel(centre);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_TRUE(Native::backend().make_current(0, 0));
    Native::backend().delete_context(context);
}

// A version no driver offers gives no context, which the rendering context reports.
TEST_F(Win32ContextGLTest, UnavailableVersionGivesNoContext) {
    Native::Backend& backend = Native::backend();
    const Native::ContextHandle legacy = backend.create_context(window);
    ASSERT_TRUE(backend.make_current(window, legacy));
    const int attributes[] = {Native::CONTEXT_MAJOR_VERSION,
                              9,
                              Native::CONTEXT_MINOR_VERSION,
                              9,
                              Native::CONTEXT_PROFILE_MASK,
                              Native::CONTEXT_CORE_PROFILE_BIT,
                              0};
    EXPECT_EQ(backend.create_context_attribs(window, 0, attributes), 0u);
    backend.delete_context(legacy);
}

}  // namespace
