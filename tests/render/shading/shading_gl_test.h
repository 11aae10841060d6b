#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/gl_test_context.h"
#include "render/context.h"
#include "render/shading/shader_fragment.h"
#include "render/shading/shader_program.h"
#include "render/shading/shader_vertex.h"

// A real OpenGL 4.0 core context with the rendering context that shaders read; every test
// ends with no OpenGL error pending.
class ShadingGLTest : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    Zeph::Context* context() { return &gl_.context(); }

    // A program with a generated vertex shader and, unless `main_code` is null, a generated
    // fragment shader; built when `build` is true, otherwise only assembled.
    std::unique_ptr<Vantor::Shading::ShaderProgram> program(const std::string& object_code,
                                                            const std::string& world_code,
                                                            const std::string& eye_code,
                                                            const char* main_code,
                                                            bool build = true) {
        auto result = std::make_unique<Vantor::Shading::ShaderProgram>();
        result->attach_vertex(
            new Vantor::Shading::ShaderVertex(context(), object_code, world_code, eye_code));
        if (main_code != nullptr) {
            result->attach_fragment(new Vantor::Shading::ShaderFragment(context(), main_code));
        }
        if (build) {
            result->build();
        }
        return result;
    }

    GlTestContext gl_;
};

// The compile status of a shader and the link status of a program, as OpenGL reports them.
inline bool compiled_in_gl(unsigned shader) {
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    return status == GL_TRUE;
}

inline bool linked_in_gl(unsigned program) {
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status == GL_TRUE;
}
