/*
 * Tests ShaderProgram against a real OpenGL context. It covers matrix uniform uploads and their
 * order, caching of uniform and attribute locations, tracking of the current program, precondition
 * messages, compile and link logs, attaching shaders to units, and the unlink and relink cycle.
 * Most tests build a program with the fixture's program helper and often make it current. They
 * then create a GlCallLog, which records only the OpenGL calls made after its construction, and a
 * PreconditionRecorder, which captures reported messages. Uploaded values are read back with
 * glGetUniformfv and compared with matrices computed through IkMath.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "math/transforms.h"
#include "tests/render/shading/gl_call_log.h"
#include "tests/render/shading/shading_gl_test.h"
#include "tests/support/precondition_recorder.h"

using IkMath::inverse;
using IkMath::look_at;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::projection;
using IkMath::rotation;
using IkMath::translation;
using IkMath::transpose;
using IkMath::Vec3;

namespace {

using Vantor::Shading::ShaderFragment;
using Vantor::Shading::ShaderProgram;
using Vantor::Shading::ShaderVertex;

using Messages = std::vector<std::string>;
using Names = std::vector<std::string>;

// Fragment main code that writes the color varying to output 0, so the fragment stage compiles
// with no user logic of its own.
const char* const COLOR_MAIN = "\tCOLOR(0) = color;\n";
// Eye-space code that keeps every standard matrix uniform active in the linked program.
const char* const ALL_MATRICES_EYE =
    "point_size = mat_VM[0][0] + mat_PVM[0][0] + mat_Vinv[0][0] + mat_N[0][0];\n";
// The seven standard matrix uniforms; upload_names can only name uploads that went to one of these
// locations.
const char* const MATRIX_NAMES[] = {"mat_P", "mat_V",  "mat_Vinv", "mat_M",
                                    "mat_N", "mat_VM", "mat_PVM"};

// Adds read-back helpers and fixed model, view and projection matrices that the upload tests
// compare against.
class ShaderProgramGLTest : public ShadingGLTest {
  protected:
    // The uniform names of the uploads, through the program's own locations in OpenGL.
    static Names upload_names(const ShaderProgram& p, const GlCallLog& log) {
        // Maps each location back to its name; every name the compiler removed shares the key -1,
        // so that key ends up holding whichever removed name came last in MATRIX_NAMES.
        std::map<GLint, std::string> names;
        for (const char* name : MATRIX_NAMES) {
            names[glGetUniformLocation(p.gl_name(), name)] = name;
        }
        Names result;
        for (const GlCallLog::Upload& upload : log.uploads) {
            // An upload to any location outside the table shows as "?", so a stray upload makes
            // the name comparison fail rather than vanish.
            result.push_back(names.count(upload.location) ? names[upload.location] : "?");
        }
        return result;
    }

    // A 4x4 uniform as OpenGL holds it, compared element by element with a row-major matrix.
    static void expect_uniform(const ShaderProgram& p, const char* name, const Mat4& expected) {
        float values[16];
        glGetUniformfv(p.gl_name(), glGetUniformLocation(p.gl_name(), name), values);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                // OpenGL returns the matrix column by column, so element (row, column) sits at
                // column * 4 + row; for example, (0, 3) is read from values[12].
                EXPECT_NEAR(values[column * 4 + row], expected(row, column), 1e-5f)
                    << name << "(" << row << "," << column << ")";
            }
        }
    }

    static void expect_normal_matrix(const ShaderProgram& p, const Mat3& expected) {
        float values[9];
        glGetUniformfv(p.gl_name(), glGetUniformLocation(p.gl_name(), "mat_N"), values);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Same column-major layout for the 3x3 normal matrix: element (2, 1) is read from
                // values[1 * 3 + 2] = values[5].
                EXPECT_NEAR(values[column * 3 + row], expected(row, column), 1e-5f)
                    << "mat_N(" << row << "," << column << ")";
            }
        }
    }

    static std::string shader_log(GLuint shader) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        // The reported length counts OpenGL's terminating null; building a new string from c_str()
        // stops at that null, so the result holds only the text, and a length of 0 gives the empty
        // string.
        return log.c_str();
    }

    static std::string program_log(GLuint program) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        // Same trimming as shader_log, applied to the program's info log.
        return log.c_str();
    }

    // Translation combined with a 30 degree rotation about z, so the model matrix differs from its
    // own transpose and the normal matrix check is not trivial.
    const Mat4 model_ = translation(1, 2, 3) * rotation(Vec3(0, 0, 1), 30);
    const Mat4 view_ = look_at(Vec3(4, 3, 5), Vec3(0, 0, 0), Vec3(0, 1, 0));
    const Mat4 projection_ = projection(false, -1, 1, -0.75f, 0.75f, 1, 50);
};

TEST_F(ShaderProgramGLTest, FirstModelPassOfAFreshProgramUploadsTheModelAsEveryProduct) {
    PreconditionRecorder recorder;
    // ALL_MATRICES_EYE keeps all seven matrix uniforms active, so none is skipped as removed.
    auto p = program("", "", ALL_MATRICES_EYE, COLOR_MAIN);
    ShaderProgram::use(p.get());
    // Created after use(), so the log holds only the uploads made by pass_model.
    GlCallLog log;
    p->pass_model(model_);
    // A fresh program's view and projection act as identity here, which is why the checks below
    // expect VM and PVM to equal the model itself.
    EXPECT_EQ(upload_names(*p, log), (Names{"mat_M", "mat_N", "mat_VM", "mat_PVM"}));
    expect_uniform(*p, "mat_M", model_);
    expect_uniform(*p, "mat_VM", model_);
    expect_uniform(*p, "mat_PVM", model_);
    expect_normal_matrix(*p, Mat3(inverse(transpose(model_))));
    EXPECT_EQ(recorder.messages(), Messages{});
}

TEST_F(ShaderProgramGLTest, PassMatricesUploadsEachProductThreeTimesAndEndsWithTheirProduct) {
    PreconditionRecorder recorder;
    auto p = program("", "", ALL_MATRICES_EYE, COLOR_MAIN);
    ShaderProgram::use(p.get());
    // These earlier values differ from the final ones, so any product still built from them would
    // fail the checks at the end.
    p->pass_view(translation(9, 9, 9));
    p->pass_projection(rotation(Vec3(1, 0, 0), 45));
    p->pass_model(translation(-5, 0, 0));
    GlCallLog log;
    p->pass_matrices(projection_, view_, model_);
    // Trace: the model pass uploads M, N, VM, PVM; the view pass uploads V, Vinv, VM, PVM; the
    // projection pass uploads P, VM, PVM. That is 4 + 4 + 3 = 11 uploads, with VM and PVM uploaded
    // three times each and only the last ones standing.
    EXPECT_EQ(upload_names(*p, log),
              (Names{"mat_M", "mat_N", "mat_VM", "mat_PVM", "mat_V", "mat_Vinv", "mat_VM",
                     "mat_PVM", "mat_P", "mat_VM", "mat_PVM"}));
    expect_uniform(*p, "mat_PVM", projection_ * view_ * model_);
    expect_uniform(*p, "mat_VM", view_ * model_);
    expect_uniform(*p, "mat_Vinv", inverse(view_));
    expect_uniform(*p, "mat_P", projection_);
    EXPECT_EQ(recorder.messages(), Messages{});
}

TEST_F(ShaderProgramGLTest, NormalMatrixOfAUniformScaleByTwoIsHalfTheIdentity) {
    auto p = program("", "", ALL_MATRICES_EYE, COLOR_MAIN);
    ShaderProgram::use(p.get());
    // Uniform scale by 2: the inverse transpose scales by 1/2, so the normal matrix expected below
    // is 0.5 times the identity.
    p->pass_model(Mat4(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1));
    expect_normal_matrix(*p, Mat3(0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f));
}

TEST_F(ShaderProgramGLTest, UniformsTheCompilerRemovedAreNeitherUploadedNorReported) {
    PreconditionRecorder recorder;
    auto p = program("", "", "", COLOR_MAIN);
    // These assertions confirm the premise: with no eye code the compiler drops mat_N and mat_PVM,
    // so the test below shows that pass_model skips them without reporting anything.
    ASSERT_EQ(glGetUniformLocation(p->gl_name(), "mat_N"), -1);
    ASSERT_EQ(glGetUniformLocation(p->gl_name(), "mat_PVM"), -1);
    ShaderProgram::use(p.get());
    GlCallLog log;
    p->pass_model(model_);
    EXPECT_EQ(upload_names(*p, log), Names{"mat_M"});
    EXPECT_EQ(recorder.messages(), Messages{});
}

TEST_F(ShaderProgramGLTest, LocationsAreAskedOnceAndMissingNamesReportedOnce) {
    PreconditionRecorder recorder;
    auto p = program("", "", ALL_MATRICES_EYE, COLOR_MAIN);
    ShaderProgram::use(p.get());
    GlCallLog log;

    // Asked twice through the asserting lookup, yet the log below shows a single query to OpenGL,
    // because the first answer is cached.
    EXPECT_GE(p->uniform_location("mat_M"), 0);
    EXPECT_GE(p->uniform_location("mat_M"), 0);
    EXPECT_TRUE(p->has_uniform("mat_M"));
    EXPECT_EQ(log.uniform_lookups, Names{"mat_M"});

    // The silent lookup asks again every time for a name it does not find.
    EXPECT_FALSE(p->has_uniform("mat_missing"));
    // has_uniform does not cache a miss, so each of these two calls queries OpenGL again.
    EXPECT_FALSE(p->has_uniform("mat_missing"));
    EXPECT_EQ(recorder.messages(), Messages{});

    // The asserting lookup reports and caches the miss; the upload then skips it silently.
    EXPECT_EQ(p->uniform_location("mat_missing"), -1);
    EXPECT_EQ(recorder.messages(),
              Messages{"Could not get the location of the uniform \"mat_missing\"!"});
    // As the test expects, the cached miss now counts as known, so has_uniform gives true although
    // the location is -1; pass_mat4 then finds -1 and uploads nothing.
    EXPECT_TRUE(p->has_uniform("mat_missing"));
    p->pass_mat4("mat_missing", model_);
    // Trace: one query for mat_M, two from the silent misses, and one from uniform_location, which
    // is cached; pass_mat4 adds none.
    EXPECT_EQ(log.uniform_lookups, (Names{"mat_M", "mat_missing", "mat_missing", "mat_missing"}));
    EXPECT_TRUE(log.uploads.empty());
    EXPECT_EQ(recorder.messages().size(), 1u);
    recorder.clear();

    // The generated vertex shader declares _vec_vert_a and _color_a; a missing attribute gives -1
    // and one message, like a missing uniform.
    EXPECT_GE(p->attribute_location("_vec_vert_a"), 0);
    EXPECT_TRUE(p->has_attribute("_color_a"));
    EXPECT_EQ(p->attribute_location("_nothing_a"), -1);
    EXPECT_EQ(recorder.messages(),
              Messages{"Could not get the location of the attribute \"_nothing_a\"!"});
}

TEST_F(ShaderProgramGLTest, UploadToAProgramNotCurrentIsReportedAndStillMade) {
    PreconditionRecorder recorder;
    auto p = program("", "", "", COLOR_MAIN);
    GlCallLog log;
    // No program has been made current, so the precondition fails, yet the call still goes to
    // OpenGL.
    p->pass_mat4("mat_M", model_);
    EXPECT_EQ(recorder.messages(), Messages{"Program must be current to pass uniform!"});
    // Reading the error here also clears it, so the fixture's TearDown check for GL_NO_ERROR
    // passes.
    EXPECT_EQ(log.uploads.size(), 1u);
    // With no program current in OpenGL the upload itself is refused.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION));
}

TEST_F(ShaderProgramGLTest, UseCallsOpenGLOnlyOnChange) {
    auto p = program("", "", "", COLOR_MAIN);
    GlCallLog log;
    ShaderProgram::use(p.get());
    ShaderProgram::use(p.get());
    EXPECT_EQ(ShaderProgram::current(), p.get());
    ShaderProgram::use(nullptr);
    ShaderProgram::use(nullptr);
    // Only changes reach OpenGL: of the four use calls, only the first call with p and the first
    // call with nullptr produce glUseProgram.
    EXPECT_EQ(log.used_programs, (std::vector<GLuint>{p->gl_name(), 0}));
    EXPECT_EQ(ShaderProgram::current(), nullptr);
}

TEST_F(ShaderProgramGLTest, DestroyingTheCurrentProgramLeavesNoneCurrent) {
    auto p = program("", "", "", COLOR_MAIN);
    const GLuint name = p->gl_name();
    ShaderProgram::use(p.get());
    GlCallLog log;
    // Destroying the current program makes it no longer current, which the log shows as one
    // glUseProgram(0); glIsProgram then confirms the OpenGL object was deleted.
    p.reset();
    EXPECT_EQ(ShaderProgram::current(), nullptr);
    EXPECT_EQ(log.used_programs, std::vector<GLuint>{0});
    EXPECT_FALSE(glIsProgram(name));
}

TEST_F(ShaderProgramGLTest, UseOfAnUnfinishedProgramIsReportedAndStillMade) {
    PreconditionRecorder recorder;
    ShaderProgram empty;
    GlCallLog log;
    // A default-constructed program fails all three checks, each reported in turn, and its name is
    // still passed to glUseProgram.
    ShaderProgram::use(&empty);
    EXPECT_EQ(recorder.messages(), (Messages{"Cannot use program; program is not compiled!",
                                             "Cannot use program; program is not linked!",
                                             "Cannot use program; program is not valid!"}));
    EXPECT_EQ(log.used_programs, std::vector<GLuint>{empty.gl_name()});
    // OpenGL refuses a program that was never linked.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION));
    // Leaves no program current before empty goes out of scope.
    ShaderProgram::use(nullptr);
}

TEST_F(ShaderProgramGLTest, CompileLogNamesEachShaderAndShowsItsErrors) {
    // The fragment code refers to an undeclared name, so the fragment compile fails while the
    // vertex shader compiles.
    auto p = program("", "", "", "\tCOLOR(0) = undeclared_value;\n");
    // Unit 0 holds the vertex shader and unit 4 holds the fragment shader.
    const GLuint vertex = p->shader(0)->gl_name();
    const GLuint fragment = p->shader(4)->gl_name();
    ASSERT_FALSE(compiled_in_gl(fragment));
    ASSERT_NE(shader_log(fragment), "");
    EXPECT_FALSE(p->valid());
    EXPECT_EQ(p->compile_log(), "#### Vantor Compile Log ####\n#### vertex shader ####\n" +
                                    shader_log(vertex) + "#### fragment shader ####\n" +
                                    shader_log(fragment) + "\n");
    EXPECT_EQ(ShaderProgram::info_log(fragment), shader_log(fragment));

    PreconditionRecorder recorder;
    // With a null main code no fragment shader is attached, so its section must be absent; the
    // rfind call at position 0 checks that the log starts with the given text.
    auto vertex_only = program("", "", "", nullptr);
    const std::string log = vertex_only->compile_log();
    EXPECT_EQ(log.find("fragment"), std::string::npos);
    EXPECT_EQ(log.rfind("#### Vantor Compile Log ####\n#### vertex shader ####\n", 0), 0u);
    // A clean compile leaves an empty log, which is reported and gives the empty string.
    if (shader_log(vertex_only->shader(0)->gl_name()).empty()) {
        EXPECT_EQ(log, "#### Vantor Compile Log ####\n#### vertex shader ####\n\n");
        EXPECT_EQ(recorder.messages(), Messages{"Info log length is 0!"});
    }
}

TEST_F(ShaderProgramGLTest, LinkLogShowsTheLinkErrors) {
    PreconditionRecorder recorder;
    ShaderProgram p;
    // Assembled by hand so that the fragment source can be replaced before build; build then
    // compiles the given text instead of generating it.
    p.attach_vertex(new ShaderVertex(context(), "", "", ""));
    auto* fragment = new ShaderFragment(context(), "");
    p.attach_fragment(fragment);
    // Compiles, but the linker finds no body for the declared function.
    fragment->set_source(
        "#version 400\nvec4 missing_function();\nout vec4 c;\n"
        "void main(void) { c = missing_function(); }\n");
    p.build();
    ASSERT_TRUE(compiled_in_gl(fragment->gl_name()));
    ASSERT_FALSE(linked_in_gl(p.gl_name()));
    // As asserted, linked() stays true after link() has run even though OpenGL reports a failed
    // link, while valid() is false.
    EXPECT_TRUE(p.linked());
    EXPECT_FALSE(p.valid());
    // Drops the messages from the failed build so that only the link_log call is checked.
    recorder.clear();
    // The log is the program's log after validation, which some drivers leave empty.
    const std::string program_text = program_log(p.gl_name());
    EXPECT_EQ(p.link_log(), "#### Vantor Link Log ####\n" + program_text + "\n");
    EXPECT_EQ(recorder.messages(),
              program_text.empty() ? Messages{"Info log length is 0!"} : Messages{});
}

TEST_F(ShaderProgramGLTest, AttachKeepsEveryShaderInOneUnitOfOneProgram) {
    PreconditionRecorder recorder;
    ShaderProgram first;
    ShaderProgram second;
    auto* vertex = new ShaderVertex(context(), "", "", "");
    auto* other = new ShaderVertex(context(), "", "", "");
    first.attach_vertex(vertex);
    // Unit 0 is already taken, so this attach is refused and other is left with no parent.
    first.attach_vertex(other);
    EXPECT_EQ(recorder.messages(),
              Messages{"Cannot add shader; this program already has a shader defined for this "
                       "unit."});
    EXPECT_EQ(first.shader(0), vertex);
    EXPECT_EQ(other->parent(), nullptr);
    recorder.clear();

    // vertex already belongs to first, so the second program refuses it and its unit stays empty.
    second.attach_vertex(vertex);
    EXPECT_EQ(recorder.messages(), Messages{"Cannot add shader to more than one program"});
    EXPECT_EQ(second.shader(0), nullptr);
    EXPECT_EQ(vertex->parent(), &first);
    recorder.clear();

    // Units outside the five are ignored rather than written past the table.
    second.attach(other, 5);
    second.attach(other, -1);
    EXPECT_EQ(other->parent(), nullptr);
    // A valid unit on a program that has not yet used it accepts the shader that was refused
    // earlier.
    second.attach(other, 2);
    EXPECT_EQ(second.shader(2), other);
    EXPECT_EQ(recorder.messages(), Messages{});
}

TEST_F(ShaderProgramGLTest, UnlinkAndRelinkKeepTheLocationCache) {
    PreconditionRecorder recorder;
    auto p = program("", "", "", COLOR_MAIN);
    const int location = p->uniform_location("mat_M");
    // Linking an already linked program is reported and changes nothing.
    p->link();
    EXPECT_EQ(recorder.messages(), Messages{"Cannot link program; program already linked!"});
    recorder.clear();

    p->unlink();
    EXPECT_FALSE(p->compiled() || p->linked() || p->valid());
    // After the first unlink, compiled, linked and valid are all false, so this second call fails
    // its check.
    p->unlink();
    EXPECT_EQ(recorder.messages(),
              Messages{"Cannot unlink/decompile program; program already not compiled!"});
    // Past the failed check the shaders are detached once more, which OpenGL refuses.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION));
    recorder.clear();

    p->compile_shaders();
    p->link();
    EXPECT_TRUE(p->compiled() && p->linked() && p->valid());
    EXPECT_TRUE(linked_in_gl(p->gl_name()));
    GlCallLog log;
    // After the relink the location comes from the cache, with no OpenGL query, as the empty
    // lookup log shows.
    EXPECT_EQ(p->uniform_location("mat_M"), location);
    EXPECT_TRUE(log.uniform_lookups.empty());
    EXPECT_EQ(recorder.messages(), Messages{});

    {
        ShaderProgram empty;
        // A program that has never compiled its shaders reports the missing step when linked.
        empty.link();
        EXPECT_EQ(recorder.messages(), Messages{"Cannot link program; program not compiled!"});
    }
}

}  // namespace
