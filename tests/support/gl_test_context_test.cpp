#include "harness/gl_test_context.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

// The GL tests of every library stand on this context: it must be a real 4.x core profile.
TEST(GlTestContextGLTest, GivesACurrentOpenGL4CoreContext) {
    GlTestContext context;
    GLint major = 0;
    GLint profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_EQ(major, 4);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);

    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// GL tests draw into the whole frame that the context is current on.
TEST(GlTestContextGLTest, IsCurrentOnAShownFrameOfTheAskedSize) {
    GlTestContext context(120, 90);
    EXPECT_EQ(context.frame().width(), 120);
    EXPECT_EQ(context.frame().height(), 90);
    EXPECT_EQ(context.context().current_frame(), &context.frame());
    EXPECT_EQ(context.context().gl_version.major, 4);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 120);
    EXPECT_EQ(viewport[3], 90);

    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(119, 89, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[2], 255);
    context.swap_buffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
