/*
 * Compiles the GLSL library inside real generated fragment shaders, so the driver checks its
 * functions and not just their text. Each case puts calls to one group into fragment main code,
 * and those calls make the generator include that group. The program must then compile, link and
 * validate, and report no preconditions. A second test pulls in every group at once to show that
 * their definitions can share one shader.
 */
#include "render/shading/glsl_library.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/render/shading/shading_gl_test.h"
#include "tests/support/precondition_recorder.h"

namespace {

using Vantor::Shading::ShaderProgram;

// Samplers can only be uniforms, which main code cannot declare: the probe's main code
// therefore ends main and continues in a function of its own at global scope, after the
// sampler uniforms, where it calls the library. The generator closes that function.
std::string calling_main_code(const std::string& calls) {
    // Closes main after writing the colour, declares the uniforms the calls take, and opens
    // library_calls. The call text and a newline follow, and the generator adds the closing brace.
    return "\tCOLOR(0) = color;\n}\n"
           "uniform sampler2D map_2d;\nuniform samplerCube map_cube;\n"
           "uniform Light light;\nuniform Material2D material_2d;\nuniform Material3D "
           "material_3d;\n"
           "vec4 library_calls(void) {\n" +
           calls + "\n";
}

class GlslLibraryGLTest : public ShadingGLTest {};

TEST_F(GlslLibraryGLTest, EveryGroupCompilesAndLinksInAGeneratedFragmentShader) {
    struct Case {
        const char* group;
        const char* calls;
    };
    const Case cases[] = {
        {"lighting",
         "\tvec3 a = get_light_amb_factor(material_2d) + get_light_amb_factor(material_3d);\n"
         "\tvec3 d = get_light_diff_factor(material_2d, light) + "
         "get_light_diff_factor(material_3d, light);\n"
         "\tvec3 b = get_light_blinn_factor(material_2d, light) + "
         "get_light_blinn_factor(material_3d, light);\n"
         "\tvec3 m = get_light_blinn_model(material_2d, light) + "
         "get_light_blinn_model(material_3d, light);\n"
         "\treturn vec4(a + d + b + m, 1.0);"},
        {"shadow map", "\treturn vec4(get_shadowmap(map_2d, vec_vert_wld));"},
        {"cube maps",
         "\treturn vec4(get_cubemap_shadowmap(map_cube, vec3(0.0), 0.1, 10.0)) + "
         "get_cubemap_reflect(map_cube, vec_norm_wld) + "
         "get_cubemap_refract(map_cube, vec_norm_wld, 0.9);"},
        {"normal map", "\treturn vec4(get_normalmap(map_2d, texcoord.xy), 1.0);"},
        {"parallax",
         "\treturn vec4(get_parallaxmap(map_2d, texcoord.xy, 0.05, false), "
         "get_parallaxocculsionmap(map_2d, texcoord.xy, 0.05, true, 4, 16));"},
        {"caustic map", "\treturn vec4(get_causticmap(map_2d, vec_vert_wld), 1.0);"},
    };
    for (const Case& c : cases) {
        PreconditionRecorder recorder;
        auto p = program("", "", "", calling_main_code(c.calls).c_str());
        // Unit 4 holds the fragment shader; on failure its info log and full source are printed to
        // show where the error lies.
        const unsigned fragment = p->shader(4)->gl_name();
        EXPECT_TRUE(compiled_in_gl(fragment))
            << c.group << ":\n"
            << ShaderProgram::info_log(fragment) << p->shader(4)->source();
        EXPECT_TRUE(linked_in_gl(p->gl_name())) << c.group;
        EXPECT_TRUE(p->valid()) << c.group;
        EXPECT_EQ(recorder.messages(), std::vector<std::string>{}) << c.group;
    }
}

// Every group together in one shader: no two groups define the same function.
TEST_F(GlslLibraryGLTest, AllGroupsTogetherCompile) {
    // A comment naming each group's first trigger includes every group without calling any
    // function with valid arguments.
    std::string calls = "\t// ";
    for (const auto& group : Vantor::Shading::glsl_library_groups()) {
        calls += std::string(group.triggers[0]) + " ";
    }
    calls += "\n\treturn vec4(0.0);";
    auto p = program("", "", "", calling_main_code(calls).c_str());
    for (const auto& group : Vantor::Shading::glsl_library_groups()) {
        // Each group's text must appear whole in the generated source.
        EXPECT_NE(p->shader(4)->source().find(group.text), std::string::npos) << group.name;
    }
    EXPECT_TRUE(compiled_in_gl(p->shader(4)->gl_name()))
        << ShaderProgram::info_log(p->shader(4)->gl_name());
    EXPECT_TRUE(linked_in_gl(p->gl_name()));
}

}  // namespace
