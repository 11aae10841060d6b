#include "render/context.h"

#include "platform/flags.h"
#include "platform/frame_base.h"
#include "platform/registry.h"
#include "tests/support/abort_exit.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

// Each test runs the program's own order: platform layer, then the context.
class ContextGLTest : public testing::Test {
  protected:
    ContextGLTest() { Zeph::initialize(); }
    ~ContextGLTest() override { Zeph::deinitialize(); }
};

TEST_F(ContextGLTest, ReportsA4CoreContextAndItsParsedVersions) {
    Zeph::Context context(4, 0, false);
    GLint major = 0;
    GLint minor = 0;
    GLint profile = 0;
    GLint flags = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    EXPECT_EQ(major, 4);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_FALSE(flags & GL_CONTEXT_FLAG_DEBUG_BIT);
    EXPECT_EQ(context.gl_version.major, major);
    EXPECT_EQ(context.gl_version.minor, minor);
    // A 4.x context speaks GLSL 4.x, written with two minor digits ("4.50").
    EXPECT_EQ(context.glsl_version.major, 4);
    EXPECT_EQ(context.glsl_version.minor % 10, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ContextGLTest, DrawsIntoTheCurrentFrame) {
    Zeph::Context context(4, 0, false);
    Zeph::Frame::FrameBase frame(nullptr, Zeph::Flags::STYLE_BORDER | Zeph::Flags::STYLE_TITLEBAR,
                                 Zeph::Flags::BUTTON_CLOSE);
    frame.set_size(64, 48);
    frame.set_show_state(Zeph::Frame::SHOW_NORMAL, 0);
    context.set_current_frame(&frame);
    context.set_vsync(false);
    EXPECT_EQ(context.current_frame(), &frame);

    // The far corner lies outside the 10 x 10 private window: only the frame has it.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(63, 47, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 255);
    frame.swap_buffers();

    context.set_current_frame(nullptr);
    EXPECT_EQ(context.current_frame(), nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Without debug output a GL error is only recorded; the program goes on.
TEST_F(ContextGLTest, WithoutDebugAGLErrorIsOnlyRecorded) {
    Zeph::Context context(4, 0, false);
    glEnable(0x1234);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
}

// Standard output goes to the death test's captured standard error, so that the printed line
// can be matched.
void raise_gl_error_on_debug_context() {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Zeph::Context context(4, 0, true);
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    if (flags & GL_CONTEXT_FLAG_DEBUG_BIT) {
        glEnable(0x1234);
    }
}

// On Windows death tests match GoogleTest's simple regular expressions (no classes or counts),
// and the child's text-mode output ends its lines with a carriage return.
#ifdef _WIN32
constexpr const char* context_address = "0x\\w+";
constexpr const char* line_end = "\r?\n$";
#else
constexpr const char* context_address = "0x[0-9A-F]{16}";
constexpr const char* line_end = "\n$";
#endif

TEST_F(ContextGLTest, DebugContextPrintsTheErrorLineAndEndsAbnormally) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(raise_gl_error_on_debug_context(), ended_by_abort(),
                std::string("Zeph context ") + context_address +
                    " received high severity issue \\(error\\) from OpenGL API: "
                    "\"GL_INVALID_ENUM in glEnable\\(0x1234\\)\"" +
                    line_end);
}

// What the program says when the machine cannot give it the context it needs: the version
// the driver gives.
TEST_F(ContextGLTest, MissingVersionEndsWithOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#ifdef _WIN32
    EXPECT_EXIT(Zeph::Context(9, 9, false), testing::ExitedWithCode(1),
                std::string("^Zeph: the graphics driver offers no OpenGL 9.9 core-profile "
                            "context \\(it gives OpenGL 4\\..*\\); install the graphics card "
                            "maker's driver with OpenGL 9.9 or later") +
                    line_end);
#else
    EXPECT_EXIT(Zeph::Context(9, 9, false), testing::ExitedWithCode(1),
                "^Zeph: the OpenGL driver offers no OpenGL 9.9 core-profile context; it gives "
                "OpenGL [0-9]+\\.[0-9][^\n]*\n$");
#endif
}

}  // namespace
