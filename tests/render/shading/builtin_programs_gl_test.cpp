/*
 * Exercises the built-in depth-only nop program on a real GL context. It is built on the first
 * request and cached, its compile and link logs go to stdout once, library shutdown deletes it,
 * and drawing with it writes depth. Stdout is captured around each call to builtin_nop_program so
 * the log text can be compared exactly or discarded. The drawing test deletes what it creates and
 * turns its state back off so later tests start from defaults.
 */
#include "render/shading/builtin_programs.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "math/transforms.h"
#include "render/vantor.h"
#include "render/view.h"
#include "tests/render/shading/golden_texts.h"
#include "tests/render/shading/shading_gl_test.h"

using IkMath::identity;

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using Vantor::Shading::builtin_nop_program;
using Vantor::Shading::ShaderProgram;

std::string captured() {
    // Text still sitting in the C stream buffer would otherwise miss the capture.
    std::fflush(stdout);
    return GetCapturedStdout();
}

class BuiltinProgramsGLTest : public ShadingGLTest {};

// The test context has started the rendering library, so the registry exists and is empty.
TEST_F(BuiltinProgramsGLTest, NopIsBuiltOnceWithItsLogsPrintedOnce) {
    CaptureStdout();
    ShaderProgram* nop = builtin_nop_program(context());
    const std::string first = captured();
    CaptureStdout();
    // The second request returns the cached pointer and builds nothing, so nothing is printed.
    EXPECT_EQ(builtin_nop_program(context()), nop);
    EXPECT_EQ(captured(), "");

    // The printed text is exactly the two program logs, each under its own header and each
    // followed by a newline.
    EXPECT_EQ(first, "Builtin shader compile:\n" + nop->compile_log() + "\n" +
                         "Builtin shader link:\n" + nop->link_log() + "\n");
    EXPECT_EQ(first.rfind("Builtin shader compile:\n#### Vantor Compile Log ####\n"
                          "#### vertex shader ####\n",
                          0),
              0u);
    // Only a vertex shader is compiled, so the compile log has no fragment section.
    EXPECT_EQ(first.find("fragment"), std::string::npos);
    EXPECT_NE(first.find("Builtin shader link:\n#### Vantor Link Log ####\n"), std::string::npos);

    ASSERT_NE(nop->shader(0), nullptr);
    for (int unit = 1; unit < ShaderProgram::UNIT_COUNT; ++unit) {
        EXPECT_EQ(nop->shader(unit), nullptr);
    }
    EXPECT_TRUE(nop->compiled() && nop->linked() && nop->valid());
    // Between the eye-space computations and the output assignments there is one empty line.
    EXPECT_NE(nop->shader(0)->source().find(std::string(golden::EYE_COMPUTATIONS) + "\n\n\t" +
                                            golden::VERTEX_OUTPUTS),
              std::string::npos);
}

TEST_F(BuiltinProgramsGLTest, FreeingAnUnusedRegistryPrintsNothing) {
    CaptureStdout();
    // No program has been built in this test, so freeing and re-creating the registry has no logs
    // to print.
    Vantor::Shading::free_builtin_programs();
    Vantor::Shading::init_builtin_programs();
    EXPECT_EQ(captured(), "");
}

TEST_F(BuiltinProgramsGLTest, LibraryShutdownDestroysTheBuiltPrograms) {
    CaptureStdout();
    const GLuint name = builtin_nop_program(context())->gl_name();
    captured();
    EXPECT_TRUE(glIsProgram(name));
    Vantor::deinitialize();
    EXPECT_FALSE(glIsProgram(name));
    Vantor::initialize();  // the test context shuts the library down again
}

// Drawing a triangle with the depth-only program stores its depth: at z = 0 with identity
// matrices the window depth is 0.5.
TEST_F(BuiltinProgramsGLTest, NopDrawsDepth) {
    CaptureStdout();
    ShaderProgram* nop = builtin_nop_program(context());
    captured();
    ShaderProgram::use(nop);
    nop->pass_matrices(identity(), identity(), identity());

    // Clip-space vertices (x, y, z, w): one triangle reaching out to 3 covers the whole [-1, 1]
    // square in a single draw, all at z = 0.
    const float triangle[] = {-1, -1, 0, 1, 3, -1, 0, 1, -1, 3, 0, 1};
    GLuint array = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
    const GLuint position = static_cast<GLuint>(nop->attribute_location("_vec_vert_a"));
    glEnableVertexAttribArray(position);
    glVertexAttribPointer(position, 4, GL_FLOAT, GL_FALSE, 0, nullptr);

    glEnable(GL_DEPTH_TEST);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The sample is at the window centre, well inside the covered area, and the clear to 1.0 makes
    // an undrawn pixel fail.
    EXPECT_NEAR(Vantor::read_depth(gl_.width() / 2, gl_.height() / 2), 0.5f, 1e-3f);

    // Deleting the buffers, switching depth testing off and unbinding the program returns the
    // context to its starting state.
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &array);
    glDisable(GL_DEPTH_TEST);
    ShaderProgram::use(nullptr);
}

}  // namespace
