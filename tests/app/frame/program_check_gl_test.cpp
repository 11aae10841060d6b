// The check of a built shader program on a real context: a program that builds passes, one that
// cannot draw is named in one line with what OpenGL reported.

#include "app/frame/program_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/shading/shader_fragment.h"
#include "render/shading/shader_program.h"
#include "render/shading/shader_vertex.h"
#include "tests/render/render_gl_fixture.h"

namespace {

using Vantor::Shading::ShaderFragment;
using Vantor::Shading::ShaderProgram;
using Vantor::Shading::ShaderVertex;

using ProgramCheckGLTest = RenderGLTest;

TEST_F(ProgramCheckGLTest, NamesAProgramThatCannotDrawWithTheCompilersWords) {
    struct Case {
        const char* fragment_main;
        // Empty for a program that builds; else the start of the line and a word it must quote.
        const char* failure_start;
        const char* quoted;
    };
    const Case cases[] = {
        {"\tCOLOR(0) = color;\n", "", ""},
        {"\tCOLOR(0) = undeclared_colour;\n",
         "the colour shader program cannot draw: fragment shader: ", "undeclared_colour"},
    };
    for (const Case& c : cases) {
        ShaderProgram program;
        program.attach_vertex(new ShaderVertex(&gl.context(), "", "", ""));
        program.attach_fragment(new ShaderFragment(&gl.context(), c.fragment_main));
        program.build();
        const std::string failure = program_failure(program, "colour");
        if (c.failure_start[0] == '\0') {
            EXPECT_EQ(failure, "") << c.fragment_main;
            continue;
        }
        EXPECT_EQ(failure.rfind(c.failure_start, 0), 0u) << failure;
        EXPECT_NE(failure.find(c.quoted), std::string::npos) << failure;
        EXPECT_EQ(failure.find('\n'), std::string::npos) << "one line: " << failure;
    }
}

}  // namespace
