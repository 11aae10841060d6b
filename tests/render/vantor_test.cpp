/*
 * Checks, inside a 4.0 Zeph context, that Vantor::initialize turns on depth testing and seamless
 * cube maps and leaves blending off with source-alpha and one-minus-source-alpha factors for both
 * colour and alpha. It also checks that no OpenCL platform is counted before or after
 * Vantor::deinitialize, and that no GL error is left behind.
 */
#include "render/vantor.h"

#include "platform/registry.h"
#include "render/context.h"
#include "render/opencl_platforms.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace {

TEST(VantorGLTest, InitializeSetsTheFixedStateAndDeinitializeReleases) {
    Zeph::initialize();
    {
        Zeph::Context context(4, 0, false);
        Vantor::initialize();
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_CUBE_MAP_SEAMLESS));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLint blend[4] = {};
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend[0]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend[1]);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend[3]);
        EXPECT_EQ(blend[0], GL_SRC_ALPHA);
        EXPECT_EQ(blend[1], GL_SRC_ALPHA);
        EXPECT_EQ(blend[2], GL_ONE_MINUS_SRC_ALPHA);
        EXPECT_EQ(blend[3], GL_ONE_MINUS_SRC_ALPHA);
        // This machine has no OpenCL implementation: the loader answers -1001.
        EXPECT_EQ(Vantor::opencl_platform_count(), 0u);
        Vantor::deinitialize();
        EXPECT_EQ(Vantor::opencl_platform_count(), 0u);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Zeph is deinitialized only after the inner scope has destroyed the context, so the context
    // never outlives the platform setup it was made under.
    Zeph::deinitialize();
}

}  // namespace
