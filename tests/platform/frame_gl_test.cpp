/*
 * Checks the rendering-context services on a real display server, using a shown 64 by 48
 * RecordingFrame: the window's pixel format, a legacy context that clears, reads back and swaps,
 * and a core context requested through an attribute list. An impossible version request must
 * return a null handle and report the X error instead of ending the process. Each test first waits
 * for the window to be viewable, and teardown clears the current context.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/frame_base.h"
#include "platform/native.h"
#include "tests/platform/recording_frame.h"
#include "tests/platform/shown_frame_test.h"
#include "tests/platform/x_probe.h"
#include "tests/support/precondition_recorder.h"

namespace Native = Zeph::Native;

namespace {

// Read with glGetIntegerv to get the current context's profile bits.
constexpr GLenum CONTEXT_PROFILE_MASK = 0x9126;

}  // namespace

// The services a rendering context needs, on a shown frame of the real server.
class FrameGLTest : public ShownFrameTest<RecordingFrame, 40, 40, 64, 48> {
  protected:
    FrameGLTest() {
        // pump_until keeps handling events until the probe sees the window as viewable, so drawing
        // and reading back have a visible target.
        EXPECT_TRUE(pump_until([&] { return probe.viewable(window); }));
    }
    // Runs even when an ASSERT returns early, so a context left current by a failed test is
    // released before the next test.
    ~FrameGLTest() override { Native::backend().make_current(0, 0); }

    // Clears to a colour and reads the middle pixel back.
    static void expect_clear_reads_back() {
        glViewport(0, 0, 64, 48);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char pixel[4] = {};
        // (32, 24) is the centre of the 64 by 48 viewport; only red, green and blue are checked,
        // not alpha.
        glReadPixels(32, 24, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 255);
        EXPECT_EQ(pixel[1], 0);
        EXPECT_EQ(pixel[2], 0);
    }

    XProbe probe;
};

TEST_F(FrameGLTest, WindowPixelFormatMeetsTheFrameRequirements) {
    Native::PixelFormatDescription format;
    ASSERT_TRUE(Native::backend().describe_pixel_format(
        window, frame->native_window().pixel_format(), format));
    EXPECT_TRUE(Zeph::Frame::is_satisfactory(format));
}

TEST_F(FrameGLTest, LegacyContextDrawsIntoTheFrameAndSwaps) {
    Native::Backend& backend = Native::backend();
    const Native::ContextHandle context = backend.create_context(window);
    // A handle of 0 means the context could not be created.
    ASSERT_NE(context, 0u);
    ASSERT_TRUE(backend.make_current(window, context));
    expect_clear_reads_back();
    frame->redraw(true);
    backend.set_swap_interval(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(backend.make_current(0, 0));
    backend.delete_context(context);
}

TEST_F(FrameGLTest, AttributeListGivesACoreContextOfTheVersionAskedFor) {
    Native::Backend& backend = Native::backend();
    ASSERT_TRUE(backend.supports_context_attribs());
    const auto attributes = Native::core_context_attributes(4, 0, false);
    const Native::ContextHandle context =
        backend.create_context_attribs(window, 0, attributes.data());
    ASSERT_NE(context, 0u);
    ASSERT_TRUE(backend.make_current(window, context));
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Only the leading digit of the version string is checked.
    EXPECT_GE(version[0], '4') << version;
    GLint profile = 0;
    glGetIntegerv(CONTEXT_PROFILE_MASK, &profile);
    // Masks the profile bits so that other bits in the value do not affect the check.
    EXPECT_EQ(profile & Native::CONTEXT_CORE_PROFILE_BIT, Native::CONTEXT_CORE_PROFILE_BIT);
    expect_clear_reads_back();
    frame->swap_buffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(backend.make_current(0, 0));
    backend.delete_context(context);
}

TEST_F(FrameGLTest, ImpossibleVersionFailsWithoutEndingTheProcess) {
    // Name and value pairs ending with 0, asking for version 9.9.
    const int attributes[] = {Native::CONTEXT_MAJOR_VERSION, 9, Native::CONTEXT_MINOR_VERSION, 9,
                              0};
    EXPECT_EQ(Native::backend().create_context_attribs(window, 0, attributes), 0u);
}

// The X error that refuses a context is reported in Xlib's words, with the request that failed.
TEST_F(FrameGLTest, RefusedContextIsReportedWithTheXError) {
    PreconditionRecorder recorder;
    const int attributes[] = {Native::CONTEXT_MAJOR_VERSION, 9, Native::CONTEXT_MINOR_VERSION, 9,
                              0};
    EXPECT_EQ(Native::backend().create_context_attribs(window, 0, attributes), 0u);
    ASSERT_EQ(recorder.messages().size(), 1u);
    const std::string& message = recorder.messages()[0];
    // rfind with position 0 is a starts-with test on the message.
    EXPECT_EQ(message.rfind("glXCreateContextAttribsARB failed: ", 0), 0u) << message;
    // The request is the GLX extension's; Mesa refuses with GLXBadFBConfig or BadMatch.
    EXPECT_NE(message.find("GLX"), std::string::npos) << message;
    EXPECT_NE(message.find("Bad"), std::string::npos) << message;
}
