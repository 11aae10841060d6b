#pragma once

// A real GL context (with the rendering library started) on a frame for the test's lifetime;
// every test ends with no GL error pending.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "harness/gl_test_context.h"

using Rgba = std::array<std::uint8_t, 4>;

class RenderGLTest : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    // One pixel of the framebuffer bound for reading, bottom-left origin.
    static Rgba pixel(int x, int y) {
        Rgba rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    GlTestContext gl{256, 256};
};

// Replaces one of GLEW's function pointers while it lives, so a test can see the calls the
// library makes; the replacement forwards to the saved original.
template <typename Function>
class GlewHook {
  public:
    GlewHook(Function& slot, Function replacement) : slot_(slot), saved_(slot) {
        original = slot;
        slot = replacement;
    }
    ~GlewHook() { slot_ = saved_; }
    GlewHook(const GlewHook&) = delete;
    GlewHook& operator=(const GlewHook&) = delete;

    // The driver's entry point, for the replacement to forward to.
    static inline Function original = nullptr;

  private:
    Function& slot_;
    Function saved_;
};
