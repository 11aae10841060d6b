#pragma once

// A GL test that draws with the demo's colour program in use, all three matrices the identity
// (so positions are clip coordinates) and the window cleared to black.

#include <GL/glew.h>

#include <memory>

#include "app/frame/demo_programs.h"
#include "math/transforms.h"
#include "render/shading/shader_program.h"
#include "tests/render/render_gl_fixture.h"

class DrawGLTest : public RenderGLTest {
  protected:
    DrawGLTest() : color_program(build_color_program(gl.context())) {
        Vantor::Shading::ShaderProgram::use(color_program.get());
        color_program->pass_matrices(IkMath::identity(), IkMath::identity(), IkMath::identity());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ~DrawGLTest() override { Vantor::Shading::ShaderProgram::use(nullptr); }

    // The window pixel under a point of clip space (x, y in [-1, 1]).
    Rgba pixel_at(float x, float y) const {
        return pixel(static_cast<int>((x + 1) * 0.5f * static_cast<float>(gl.width())),
                     static_cast<int>((y + 1) * 0.5f * static_cast<float>(gl.height())));
    }

    std::unique_ptr<Vantor::Shading::ShaderProgram> color_program;
};

inline const Rgba BLACK{0, 0, 0, 255};
