/*
 * Checks the GLSL text that ShaderVertex and ShaderFragment generate against golden texts, and the
 * precondition messages of the shader life cycle: generate, set_source, compile, uncompile,
 * attach_gl and detach_gl. Programs come from the fixture's program helper, with build set to
 * false when only the text is needed. generate_as swaps the context's OpenGL version around
 * generate_shaders so that one real context can check the output for other versions. Full builds
 * confirm that both generated and given sources compile and link in OpenGL.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/shading/glsl_library.h"
#include "tests/render/shading/golden_texts.h"
#include "tests/render/shading/shading_gl_test.h"
#include "tests/support/precondition_recorder.h"

namespace {

using Vantor::Shading::ShaderBase;
using Vantor::Shading::ShaderFragment;
using Vantor::Shading::ShaderProgram;
using Vantor::Shading::ShaderVertex;

using Messages = std::vector<std::string>;

const char* const COLOR_MAIN = "\tCOLOR(0) = color;\n";
// Point size falls with distance from the eye; for example, a vertex 10 units away gets 100 / 10 =
// 10.
const char* const POINT_EYE = "point_size = 100.0 / length(vec_vert_eye.xyz);\n";
// Discards fragments more than 0.5 from the point's centre in gl_PointCoord, which leaves round
// points.
const char* const POINT_MAIN =
    "\tvec2 del = gl_PointCoord - vec2(0.5);\n\tif (length(del)>0.5) discard;\n\n"
    "\tCOLOR(0) = color;\n";

std::string header(const std::string& number) {
    // The version number is placed straight after "#version ", so an empty number gives a bare
    // "#version " line.
    return "#version " + number + golden::STRUCTURES;
}

std::string vertex_text(const std::string& number, const std::string& attribute_keyword) {
    // The expected vertex shader with no user code: the ATTR macro set to the given keyword, then
    // the uniforms and declarations, and main with each space's computations, the outputs,
    // gl_Position from mat_P times the eye position, and gl_PointSize.
    return header(number) + "#define ATTR " + attribute_keyword + "\n" + "\n" +
           golden::MATRIX_UNIFORMS + golden::VERTEX_DECLARATIONS + "\n" + "void main(void) {\n\t" +
           golden::OBJECT_COMPUTATIONS + "\n" + "\t" + golden::WORLD_COMPUTATIONS + "\n" + "\t" +
           golden::EYE_COMPUTATIONS + "\n" + "\n" + "\t" + golden::VERTEX_OUTPUTS + "\n" +
           "\n\tgl_Position = mat_P * vec_vert_eye;\n\tgl_PointSize = point_size;\n}\n";
}

class ShaderSourceGLTest : public ShadingGLTest {
  protected:
    // Generates the program's shaders as if the context had the given OpenGL version.
    void generate_as(ShaderProgram& program, int major, int minor) {
        // The real version is put back right after generation, so compiles and generation later in
        // the same test see the real context.
        const Zeph::GLVersion real = context()->gl_version;
        context()->gl_version.major = major;
        context()->gl_version.minor = minor;
        program.generate_shaders();
        context()->gl_version = real;
    }
};

TEST_F(ShaderSourceGLTest, VertexShaderWithEmptyCodeHasTheExactText) {
    struct Case {
        int major, minor;
        const char* number;
        const char* attribute_keyword;
    };
    // OpenGL 4.0 generates GLSL 400 with "in" attributes; 2.1 generates GLSL 120 with the older
    // "attribute" keyword.
    for (const Case& c : {Case{4, 0, "400", "in"}, Case{2, 1, "120", "attribute"}}) {
        PreconditionRecorder recorder;
        // Built with build false so that generation happens only inside generate_as.
        auto p = program("", "", "", nullptr, false);
        generate_as(*p, c.major, c.minor);
        EXPECT_EQ(p->shader(0)->source(), vertex_text(c.number, c.attribute_keyword)) << c.number;
        EXPECT_EQ(recorder.messages(), Messages{});
    }
}

TEST_F(ShaderSourceGLTest, FragmentShaderWithEmptyMainCodeHasTheExactText) {
    struct Case {
        int major, minor;
        const char* number;
        const char* color_output;
    };
    // GLSL 400 needs a declared output array of 8 colours for COLOR(I); GLSL 120 maps it onto the
    // built-in gl_FragData.
    const Case cases[] = {
        {4, 0, "400", "#define COLOR(I) out_color[I]\nout vec4 out_color[8];\n"},
        {2, 1, "120", "#define COLOR(I) gl_FragData[I]\n"},
    };
    for (const Case& c : cases) {
        // An empty main code, unlike a null one, still attaches a fragment shader; main then holds
        // only the default opaque black colour.
        auto p = program("", "", "", "", false);
        generate_as(*p, c.major, c.minor);
        const std::string expected = header(c.number) + c.color_output +
                                     "#define DEPTH gl_FragDepth\n\n" + golden::MATRIX_UNIFORMS +
                                     golden::FRAGMENT_DECLARATIONS + "\n" +
                                     "void main(void) {\n\t" + golden::FRAGMENT_INPUTS +
                                     "\n\tCOLOR(0) = vec4(0.0,0.0,0.0,1.0);\n" + "}\n";
        EXPECT_EQ(p->shader(4)->source(), expected) << c.number;
    }
}

TEST_F(ShaderSourceGLTest, VersionLineFollowsTheContextVersion) {
    struct Case {
        int major, minor;
        const char* number;
    };
    // From 3.3 on the number is major * 100 + minor * 10, for example 4.3 gives "430"; versions
    // below that map to fixed numbers, and versions not in the table give an empty number and one
    // report.
    const Case cases[] = {{2, 0, "110"}, {2, 1, "120"}, {3, 0, "130"}, {3, 1, "140"},
                          {3, 2, "150"}, {3, 3, "330"}, {4, 0, "400"}, {4, 1, "410"},
                          {4, 2, "420"}, {4, 3, "430"}, {4, 4, "440"}, {4, 5, "450"},
                          {4, 6, ""},    {1, 5, ""},    {3, 4, ""},    {-1, -1, ""}};
    for (const Case& c : cases) {
        PreconditionRecorder recorder;
        auto p = program("", "", "", nullptr, false);
        generate_as(*p, c.major, c.minor);
        const std::string& source = p->shader(0)->source();
        // Keeps everything up to and including the first newline, so only the version line is
        // compared.
        EXPECT_EQ(source.substr(0, source.find('\n') + 1),
                  "#version " + std::string(c.number) + "\n")
            << c.major << "." << c.minor;
        EXPECT_EQ(recorder.messages(),
                  c.number[0] == '\0' ? Messages{"Implementation error!"} : Messages{})
            << c.major << "." << c.minor;
    }
}

TEST_F(ShaderSourceGLTest, UserCodeFollowsTheValuesOfItsSpace) {
    auto p = program("X = 1;\n", "Y = 2;\n", "Z = 3;\n", nullptr, false);
    p->generate_shaders();
    const std::string expected =
        std::string("void main(void) {\n\t") + golden::OBJECT_COMPUTATIONS + "\n\nX = 1;\n\n\t" +
        golden::WORLD_COMPUTATIONS + "\n\nY = 2;\n\n\t" + golden::EYE_COMPUTATIONS +
        "\n\nZ = 3;\n\n\t" + golden::VERTEX_OUTPUTS + "\n\n\tgl_Position";
    EXPECT_NE(p->shader(0)->source().find(expected), std::string::npos) << p->shader(0)->source();
}

TEST_F(ShaderSourceGLTest, FragmentMainCodeFollowsTheDefaultColourAndLibraryPrecedesMain) {
    const std::string main_code = "\tCOLOR(0) = vec4(get_normalmap(t, uv), 1.0);\n";
    auto p = program("", "", "", main_code.c_str(), false);
    p->generate_shaders();
    // The library group the test expects before main when the main code calls get_normalmap; the
    // default black colour is written before the user's main code, so the user code can overwrite
    // it.
    const std::string expected = std::string(golden::FRAGMENT_DECLARATIONS) + "\n" +
                                 Vantor::Shading::glsl_library_groups()[3].text +
                                 "void main(void) {\n\t" + golden::FRAGMENT_INPUTS +
                                 "\n\tCOLOR(0) = vec4(0.0,0.0,0.0,1.0);\n" + "\n" + main_code +
                                 "}\n";
    const std::string& source = p->shader(4)->source();
    ASSERT_GE(source.size(), expected.size());
    // Only the tail is compared, because the header and uniforms before the declarations are
    // covered by the exact-text tests.
    EXPECT_EQ(source.substr(source.size() - expected.size()), expected);
}

TEST_F(ShaderSourceGLTest, FragmentShaderWithoutVertexShaderReadsUnsuffixedInputs) {
    ShaderProgram p;
    p.attach_fragment(new ShaderFragment(context(), COLOR_MAIN));
    p.generate_shaders();
    const std::string& source = p.shader(4)->source();
    EXPECT_NE(source.find(std::string(golden::MATRIX_UNIFORMS) +
                          golden::FRAGMENT_DECLARATIONS_UNSUFFIXED + "\nvoid main(void) {\n\t" +
                          golden::FRAGMENT_INPUTS_UNSUFFIXED + "\n"),
              std::string::npos)
        << source;
    // Without a vertex shader there is no vertex-to-fragment pair, so no name in the source may
    // carry the "_vf" suffix.
    EXPECT_EQ(source.find("_vf"), std::string::npos);
}

TEST_F(ShaderSourceGLTest, GivenSourceIsUsedAsItIs) {
    PreconditionRecorder recorder;
    ShaderProgram p;
    // This main code calls get_shadowmap, which the given text never defines; a successful compile
    // shows the given text was used and nothing was generated.
    auto* shader = new ShaderFragment(context(), "get_shadowmap(t, v);\n");
    p.attach_fragment(shader);
    const std::string text = "#version 400\nout vec4 c;\nvoid main(void) { c = vec4(1.0); }\n";
    shader->set_source(text);
    p.build();
    EXPECT_EQ(shader->source(), text);
    EXPECT_TRUE(compiled_in_gl(shader->gl_name()));
    EXPECT_TRUE(linked_in_gl(p.gl_name()));
    EXPECT_EQ(recorder.messages(), Messages{});
}

TEST_F(ShaderSourceGLTest, PreconditionsOfTheShaderLifeCycle) {
    PreconditionRecorder recorder;

    ShaderFragment orphan(context(), "");
    orphan.generate();
    EXPECT_EQ(recorder.messages(),
              Messages{"Shader must be attached to a parent program to be generated."});
    EXPECT_FALSE(orphan.generated());
    EXPECT_EQ(orphan.source(), "");
    recorder.clear();

    // With no generated source, compile reports both the missing generation and the empty source.
    orphan.compile();
    EXPECT_EQ(recorder.messages(),
              (Messages{"Cannot compile shader; shader source is not generated!",
                        "Implementation error: shader source empty!"}));
    recorder.clear();
    orphan.uncompile();  // releases the shader object the failed compile still created
    EXPECT_EQ(recorder.messages(), Messages{});
    orphan.uncompile();
    EXPECT_EQ(recorder.messages(),
              Messages{"Cannot decompile shader; shader is already not compiled!"});
    // Past the failed check the deleted name goes to OpenGL once more, which refuses it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));
    recorder.clear();

    // Both calls need a parent program; on an orphan each one only reports.
    orphan.attach_gl();
    orphan.detach_gl();
    EXPECT_EQ(recorder.messages(), (Messages{"Cannot attach shader to nullptr parent!",
                                             "Cannot detach shader from nullptr parent!"}));
    recorder.clear();

    // A null context is reported at construction.
    ShaderVertex missing_context(nullptr, "", "", "");
    EXPECT_EQ(recorder.messages(), Messages{"Cannot create shader; context is null!"});
    recorder.clear();

    ShaderFragment given(context(), "");
    given.set_source("void main(void) {}");
    given.set_source("");
    EXPECT_EQ(recorder.messages(), (Messages{"Cannot set string; shader is already generated!",
                                             "Shader source must not be empty!"}));
    EXPECT_EQ(given.source(), "");
    recorder.clear();
}

// A shader made without a context has no version to generate for: generation reports it and
// leaves the shader as it was, and the program's build goes on without a crash.
TEST_F(ShaderSourceGLTest, GeneratingWithoutAContextReportsAndDoesNothing) {
    PreconditionRecorder recorder;
    ShaderProgram program;
    auto* vertex = new ShaderVertex(nullptr, "", "", "");
    auto* fragment = new ShaderFragment(nullptr, COLOR_MAIN);
    program.attach_vertex(vertex);
    program.attach_fragment(fragment);
    // Drops any messages from attaching, so each check below starts from an empty record.
    recorder.clear();

    for (ShaderBase* shader :
         {static_cast<ShaderBase*>(vertex), static_cast<ShaderBase*>(fragment)}) {
        shader->generate();
        EXPECT_EQ(recorder.messages(), Messages{"Cannot generate shader; context is null!"})
            << shader->name();
        EXPECT_FALSE(shader->generated()) << shader->name();
        EXPECT_EQ(shader->source(), "") << shader->name();
        recorder.clear();
    }
    // build continues past shaders that cannot generate; the program ends up not valid, and
    // neither shader becomes generated.
    program.build();
    EXPECT_FALSE(program.valid());
    EXPECT_FALSE(vertex->generated());
    EXPECT_FALSE(fragment->generated());
}

TEST_F(ShaderSourceGLTest, SourceWithoutFinalNewlineStillReachesOpenGL) {
    PreconditionRecorder recorder;
    ShaderProgram p;
    auto* shader = new ShaderFragment(context(), "");
    p.attach_fragment(shader);
    shader->set_source("#version 400\nout vec4 c;\nvoid main(void) { c = vec4(1.0); }");
    // The missing final newline is only reported; the source still compiles in OpenGL.
    shader->compile();
    EXPECT_EQ(recorder.messages(),
              Messages{"Each shader element should end with a newline character."});
    EXPECT_TRUE(shader->compiled());
    EXPECT_TRUE(compiled_in_gl(shader->gl_name()));
}

TEST_F(ShaderSourceGLTest, RepeatedGenerationAndCompilationReportThemselves) {
    PreconditionRecorder recorder;
    auto p = program("", "", "", COLOR_MAIN, false);
    p->generate_shaders();
    ShaderBase* vertex = p->shader(0);
    const std::string first = vertex->source();
    // A second generate is refused and keeps the first text unchanged.
    vertex->generate();
    EXPECT_EQ(recorder.messages(),
              Messages{"Cannot generate shader; shader is already generated!"});
    EXPECT_EQ(vertex->source(), first);
    recorder.clear();

    p->compile_shaders();
    p->link();
    // The shader belongs to a linked program, so it cannot be uncompiled; OpenGL still holds the
    // shader object because it stays attached.
    vertex->uncompile();
    EXPECT_EQ(recorder.messages(),
              Messages{"Cannot decompile shader; shader is being used in a compiled program!"});
    EXPECT_TRUE(glIsShader(vertex->gl_name()));  // still attached, so OpenGL keeps it
    recorder.clear();
    p->unlink();
    // After unlink the shader is no longer compiled, so compiling it again reports nothing.
    vertex->compile();
    EXPECT_EQ(recorder.messages(), Messages{});
}

TEST_F(ShaderSourceGLTest, DemoProgramsCompileAndLink) {
    struct Case {
        const char* name;
        const char* eye_code;
        const char* main_code;
    };
    for (const Case& c : {Case{"colour", "", COLOR_MAIN}, Case{"points", POINT_EYE, POINT_MAIN}}) {
        PreconditionRecorder recorder;
        // On failure, each shader's OpenGL info log is added to the test output.
        auto p = program("", "", c.eye_code, c.main_code);
        EXPECT_TRUE(compiled_in_gl(p->shader(0)->gl_name()))
            << c.name << ShaderProgram::info_log(p->shader(0)->gl_name());
        EXPECT_TRUE(compiled_in_gl(p->shader(4)->gl_name()))
            << c.name << ShaderProgram::info_log(p->shader(4)->gl_name());
        EXPECT_TRUE(linked_in_gl(p->gl_name())) << c.name;
        EXPECT_TRUE(p->compiled() && p->linked() && p->valid()) << c.name;
        EXPECT_EQ(recorder.messages(), Messages{}) << c.name;
    }
}

}  // namespace
