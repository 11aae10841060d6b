/*
 * Tests ObjectRaw meshes against a GL context, together with BufferObject, primitive_mode,
 * Material2D and Vertex. An object is filled with add_vertex and add_index, and
 * update_vertex_buffer and update_index_buffers then upload it. draw(instances, adjacency) renders
 * only from what was uploaded. Pixel checks use the top-down camera from look_down_at_the_ground.
 * A hook on glDrawElementsInstanced appends to the shared instanced_calls list, which each test
 * clears first. PreconditionRecorder captures reported messages, and the tests assert their exact
 * text and order.
 */
#include "render/objects.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/transforms.h"
#include "render/buffer_object.h"
#include "render/primitive_mode.h"
#include "render/shading/builtin_programs.h"
#include "tests/render/draw_gl_fixture.h"
#include "tests/support/precondition_recorder.h"

using IkMath::identity;
using IkMath::look_at;
using IkMath::projection;
using IkMath::Vec3;

namespace {

using Vantor::Vertex;
using Vantor::Objects::ObjectRaw;

using InstancedHook = GlewHook<PFNGLDRAWELEMENTSINSTANCEDPROC>;

// Only the mode, index count and instance count are kept, since the tests check nothing else.
struct InstancedCall {
    GLenum mode;
    GLsizei count;
    GLsizei instances;
};
std::vector<InstancedCall> instanced_calls;

// Forwards to the original so instanced draws still reach the framebuffer.
void GLAPIENTRY record_instanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                 GLsizei instances) {
    instanced_calls.push_back({mode, count, instances});
    InstancedHook::original(mode, count, type, indices, instances);
}

// The demo's ground grid: 11 lines along x, then 11 along z, from -5 to 5, dark grey.
std::unique_ptr<ObjectRaw> build_grid() {
    // Reserves 44 vertices and 22 faces. At two indices per face that is 44 indices, which the 22
    // lines fill exactly.
    auto grid = std::make_unique<ObjectRaw>(44, 22, 2, false);
    Vertex vertex;
    vertex.set_color(0.2f, 0.2f, 0.2f, 1);
    // Each line appends two vertices and indexes them in order, so index pairs (2k, 2k+1) form
    // line k.
    std::uint32_t counter = 0;
    auto line = [&](float x0, float z0, float x1, float z1) {
        vertex.set_position(x0, 0, z0, 1);
        grid->add_vertex(vertex);
        vertex.set_position(x1, 0, z1, 1);
        grid->add_vertex(vertex);
        grid->add_index(counter++);
        grid->add_index(counter++);
    };
    for (int i = -5; i <= 5; ++i) {
        line(-5, static_cast<float>(i), 5, static_cast<float>(i));
    }
    for (int j = -5; j <= 5; ++j) {
        line(static_cast<float>(j), -5, static_cast<float>(j), 5);
    }
    // Both uploads are needed before draw; DrawsWithoutDataAreSkipped shows a draw is skipped
    // otherwise.
    grid->update_vertex_buffer();
    grid->update_index_buffers();
    return grid;
}

// Only the colour flag is raised, because set_position sets no flag.
Vertex colored(float x, float y) {
    Vertex v;
    v.set_position(x, y, 0, 1);
    v.set_color(1, 1, 1, 1);
    return v;
}

// 0.2 * 255 = 51, the grid colour read back as bytes.
const Rgba GREY{51, 51, 51, 255};

class ObjectsGLTest : public DrawGLTest {
  protected:
    // Whether a pixel within two rows of (x, y) is lit: which row a line lands on at a pixel
    // edge is the rasterizer's choice.
    static bool lit_near(int x, int y) {
        for (int row = y - 2; row <= y + 2; ++row) {
            // Only the red channel is tested, enough for the white or grey draws here.
            if (pixel(x, row)[0] != 0) {
                return true;
            }
        }
        return false;
    }

    // Looks straight down at the ground with 20 pixels per unit; the origin falls on the
    // centre of pixel (128, 128), world x to the right and world z downward.
    void look_down_at_the_ground() {
        // The 12.8-unit width at 20 pixels per unit gives 256 pixels. The origin lands 6.425 * 20
        // = 128.5 pixels from the edge, the centre of pixel 128. The eye at height 10 sits between
        // the near and far planes (1 and 20).
        color_program->pass_matrices(projection(true, -6.425f, 6.375f, -6.425f, 6.375f, 1, 20),
                                     look_at(Vec3(0, 10, 0), Vec3(0, 0, 0), Vec3(0, 0, -1)),
                                     identity());
    }
};

TEST_F(ObjectsGLTest, GridDrawsItsLines) {
    PreconditionRecorder recorder;
    auto grid = build_grid();
    // The grid fits its reservations exactly, so building reports nothing.
    EXPECT_TRUE(recorder.messages().empty());
    // ObjectRaw keeps one mesh under "[RawMesh]" whose material key maps to a material named
    // "[SphereMaterial]".
    auto& mesh = *grid->meshes.at("[RawMesh]");
    EXPECT_EQ(mesh.mode, static_cast<unsigned>(GL_LINES));
    EXPECT_EQ(mesh.material_names, std::vector<std::string>{"[RawMaterial]"});
    EXPECT_EQ(grid->materials.at("[RawMaterial]")->name, "[SphereMaterial]");
    // 44 vertices at 84 bytes each.
    EXPECT_EQ(grid->vertex_buffer->stored_bytes(), 44u * 84u);

    look_down_at_the_ground();
    grid->draw(1, false);
    for (int k = -5; k <= 5; ++k) {
        // Line k falls on pixel 128 + 20k, from 28 for k = -5 to 228 for k = 5. Coordinate 138 is
        // half a unit off the origin, so only the crossing line lights it.
        const int line = 128 + 20 * k;
        EXPECT_EQ(pixel(line, 138), GREY) << "line x = " << k;
        EXPECT_EQ(pixel(138, line), GREY) << "line z = " << -k;
    }
    // (138, 138) lies between lines on both axes; 17 and 240 lie outside the grid's 28 to 228
    // span.
    EXPECT_EQ(pixel(138, 138), BLACK);
    EXPECT_EQ(pixel(17, 17), BLACK);
    EXPECT_EQ(pixel(240, 138), BLACK);
}

TEST_F(ObjectsGLTest, InstancedDrawingOnlyForSeveralInstances) {
    auto grid = build_grid();
    look_down_at_the_ground();
    InstancedHook hook(__glewDrawElementsInstanced, record_instanced);
    instanced_calls.clear();
    grid->draw(1, false);
    EXPECT_TRUE(instanced_calls.empty());
    // The single draw went through glDrawElements.
    EXPECT_EQ(pixel(128, 138), GREY);

    // Several instances take the instanced path once, with all 44 indices.
    grid->draw(3, false);
    ASSERT_EQ(instanced_calls.size(), 1u);
    EXPECT_EQ(instanced_calls[0].mode, static_cast<GLenum>(GL_LINES));
    EXPECT_EQ(instanced_calls[0].count, 44);
    EXPECT_EQ(instanced_calls[0].instances, 3);
}

// Indices added after the upload are not on the GPU: the draw uses the stored ones only.
TEST_F(ObjectsGLTest, DrawReadsNoMoreIndicesThanWereStored) {
    // Four vertices and two faces of two, so four indices are reserved; only the first two are
    // uploaded.
    ObjectRaw object(4, 2, 2, false);
    for (const Vertex& v :
         {colored(-0.5f, -0.5f), colored(0.5f, -0.5f), colored(-0.5f, 0.5f), colored(0.5f, 0.5f)}) {
        object.add_vertex(v);
    }
    object.add_index(0);
    object.add_index(1);
    object.update_vertex_buffer();
    object.update_index_buffers();
    object.add_index(2);
    object.add_index(3);
    InstancedHook hook(__glewDrawElementsInstanced, record_instanced);
    instanced_calls.clear();
    object.draw(2, false);
    ASSERT_EQ(instanced_calls.size(), 1u);
    // The count is the two uploaded indices, not the four now held.
    EXPECT_EQ(instanced_calls[0].count, 2);
    object.draw(1, false);
    // Row 64 lies on the uploaded first line; row 192 lies on the line that indices 2 and 3 would
    // have drawn.
    EXPECT_TRUE(lit_near(128, 64));
    EXPECT_FALSE(lit_near(128, 192));
}

// A draw without stored buffers, or with an empty index list, is reported where a message
// exists and skipped.
TEST_F(ObjectsGLTest, DrawsWithoutDataAreSkipped) {
    InstancedHook hook(__glewDrawElementsInstanced, record_instanced);
    instanced_calls.clear();
    struct Case {
        const char* what;
        bool store_vertices;
        bool store_indices;
        bool add_indices;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"nothing stored",
         false,
         false,
         true,
         {"Invalid vertex VBO; VBO was not updated.", "Invalid index IBO; IBO was not updated."}},
        {"indices not stored", true, false, true, {"Invalid index IBO; IBO was not updated."}},
        {"vertices not stored", false, true, true, {"Invalid vertex VBO; VBO was not updated."}},
        {"no indices",
         true,
         true,
         false,
         {"Cannot update mesh VBOs if the mesh contains no indices!",
          "Must have positive number of bytes to store!"}},
    };
    for (const Case& c : cases) {
        // Three vertices and one face of three.
        ObjectRaw object(3, 1, 3, false);
        for (const Vertex& v : {colored(-1, -1), colored(1, -1), colored(0, 1)}) {
            object.add_vertex(v);
        }
        if (c.add_indices) {
            for (std::uint32_t i : {0u, 1u, 2u}) {
                object.add_index(i);
            }
        }
        PreconditionRecorder recorder;
        if (c.store_vertices) {
            object.update_vertex_buffer();
        }
        if (c.store_indices) {
            object.update_index_buffers();
        }
        object.draw(1, false);
        object.draw(2, false);
        std::vector<std::string> expected = c.messages;
        // A missing buffer is reported by both draws. With no indices, only the upload reports,
        // and both draws stay silent.
        if (!c.store_vertices || !c.store_indices) {
            // Each of the two draws reports.
            expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        }
        EXPECT_EQ(recorder.messages(), expected) << c.what;
    }
    // No draw in any case reaches the instanced call or lights the centre.
    EXPECT_TRUE(instanced_calls.empty());
    EXPECT_EQ(pixel_at(0, 0), BLACK);
}

TEST_F(ObjectsGLTest, AdjacencyDrawsMapOrRefuseTheMeshMode) {
    struct Case {
        int per_face;
        bool stripped;
        const char* refusal;
    };
    // Each mesh type gets one draw with adjacency. The cases that expect a refusal are those
    // primitive_mode maps to points, quads and quad strips; lines and triangles, stripped or not,
    // expect none.
    const Case cases[] = {{1, false, "0x0000"}, {2, false, nullptr}, {2, true, nullptr},
                          {3, false, nullptr},  {3, true, nullptr},  {4, false, "0x0007"},
                          {4, true, "0x0008"}};
    for (const Case& c : cases) {
        ObjectRaw object(1, 1, c.per_face, c.stripped);
        object.add_vertex(colored(0, 0));
        object.add_index(0);
        object.update_vertex_buffer();
        object.update_index_buffers();
        PreconditionRecorder recorder;
        object.draw(1, true);
        // Nothing in this system stores the adjacency indices.
        std::vector<std::string> expected{"Invalid index adjacency IBO; IBO was not updated."};
        if (c.refusal != nullptr) {
            expected.push_back(
                std::string("Cannot draw adjacency information for a mesh of type ") + c.refusal +
                "!");
        }
        EXPECT_EQ(recorder.messages(), expected) << c.per_face << " " << c.stripped;
    }
}

TEST_F(ObjectsGLTest, ReservationsAndEmptyUploadsAreReported) {
    // Reserves 44 vertices and 22 * 2 = 44 indices.
    ObjectRaw grid(44, 22, 2, false);
    Vertex v = colored(0, 0);
    for (int i = 0; i < 44; ++i) {
        grid.add_vertex(v);
        grid.add_index(static_cast<std::uint32_t>(i));
    }
    PreconditionRecorder recorder;
    // Past the reservation, vertices and indices are still appended (sizes 46 and 45), each with a
    // message.
    grid.add_vertex(v);
    grid.add_index(44);
    grid.add_vertex(v);
    EXPECT_EQ(grid.vertices.size(), 46u);
    EXPECT_EQ(grid.meshes.at("[RawMesh]")->indices.size(), 45u);
    EXPECT_EQ(recorder.messages(),
              (std::vector<std::string>{"Vertex exceeds the number of vertices reserved (44)!",
                                        "Index (44) exceeds the number of indices reserved (44)!",
                                        "Vertex exceeds the number of vertices reserved (44)!"}));
    recorder.clear();

    // The -1 faces times 2 per face give the -2 indices in the second message.
    ObjectRaw empty(-2, -1, 2, false);
    empty.update_vertex_buffer();
    // A draw of zero instances reports that, then still reports the missing index buffer, which
    // was never uploaded.
    empty.draw(0, false);
    EXPECT_EQ(
        recorder.messages(),
        (std::vector<std::string>{"Cannot preallocate a negative number (-2) of vertices!",
                                  "Cannot preallocate a negative number (-2) of indices!",
                                  "Cannot update object VBOs if the object contains no vertices!",
                                  "Must have positive number of bytes to store!",
                                  "Number of instances to draw must be positive (got 0)!",
                                  "Invalid index IBO; IBO was not updated."}));
}

bool attribute_enabled(Vantor::Shading::ShaderProgram& program, const char* name) {
    // A negative location means the program has no active attribute by that name, which counts as
    // not enabled.
    const GLint location = glGetAttribLocation(program.gl_name(), name);
    if (location < 0) {
        return false;
    }
    GLint enabled = 0;
    // Reads the enabled state recorded in the currently bound vertex array.
    glGetVertexAttribiv(static_cast<GLuint>(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled != 0;
}

// A vertex with only a colour enables position and colour, and only the position on a program
// without a colour attribute (the depth-only built-in).
TEST_F(ObjectsGLTest, AttributesFollowTheVertexFlagsAndTheProgram) {
    Vantor::Shading::ShaderProgram* nop = Vantor::Shading::builtin_nop_program(&gl.context());
    ASSERT_FALSE(nop->has_attribute("_color_a"));
    Vertex vertex = colored(0, 0);
    for (Vantor::Shading::ShaderProgram* program : {color_program.get(), nop}) {
        // A fresh vertex array per program keeps the first program's enabled attributes from
        // carrying over.
        GLuint vertex_array = 0;
        glGenVertexArrays(1, &vertex_array);
        glBindVertexArray(vertex_array);
        // Kind 0 with usage kind 0 is an array buffer with stream usage. One vertex is stored in
        // it before the attributes are enabled.
        Vantor::BufferObject buffer(0, 0);
        buffer.store(sizeof(Vertex), &vertex);
        program->enable_vertex_attributes(true, vertex.has_normal, vertex.has_texcoord,
                                          vertex.has_tangent, vertex.has_color);
        EXPECT_TRUE(attribute_enabled(*program, "_vec_vert_a"));
        // The colour attribute is enabled only where the program has one.
        EXPECT_EQ(attribute_enabled(*program, "_color_a"), program == color_program.get());
        EXPECT_FALSE(attribute_enabled(*program, "_vec_norm_a"));
        EXPECT_FALSE(attribute_enabled(*program, "_texcoord_a"));
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertex_array);
    }
}

TEST_F(ObjectsGLTest, BufferKindsAndUsages) {
    struct Case {
        int kind;
        int usage_kind;
        GLenum target;
        GLenum usage;
        int messages;
    };
    const Case cases[] = {{0, 0, GL_ARRAY_BUFFER, GL_STREAM_DRAW, 0},
                          {1, 1, GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW, 0},
                          {0, 2, GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW, 0},
                          {2, 3, 0, 0, 2}};
    for (const Case& c : cases) {
        PreconditionRecorder recorder;
        Vantor::BufferObject buffer(c.kind, c.usage_kind);
        EXPECT_EQ(buffer.target(), c.target);
        EXPECT_EQ(buffer.usage(), c.usage);
        EXPECT_NE(buffer.name(), 0u);
        // No buffer has been uploaded until store is called.
        EXPECT_FALSE(buffer.uploaded());
        EXPECT_EQ(recorder.messages(),
                  std::vector<std::string>(static_cast<std::size_t>(c.messages),
                                           "Implementation error!"));
    }
}

TEST(PrimitiveModeTest, FacesAndStrips) {
    struct Case {
        int per_face;
        bool stripped;
        GLenum mode;
        const char* message;
    };
    // Invalid counts, and stripping a single point, fall back to GL_POINTS with a message.
    const Case cases[] = {
        {1, false, GL_POINTS, nullptr},
        {2, false, GL_LINES, nullptr},
        {3, false, GL_TRIANGLES, nullptr},
        {4, false, GL_QUADS, nullptr},
        {2, true, GL_LINE_STRIP, nullptr},
        {3, true, GL_TRIANGLE_STRIP, nullptr},
        {4, true, GL_QUAD_STRIP, nullptr},
        {1, true, GL_POINTS, "Invalid number of vertices for stripped face (1)!"},
        {5, false, GL_POINTS, "Invalid number of vertices for face (5)!"},
        {0, false, GL_POINTS, "Invalid number of vertices for face (0)!"},
    };
    for (const Case& c : cases) {
        PreconditionRecorder recorder;
        EXPECT_EQ(Vantor::primitive_mode(c.per_face, c.stripped), c.mode) << c.per_face;
        const std::vector<std::string> expected =
            c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(recorder.messages(), expected);
    }
}

struct CountedTexture : Vantor::Materials::TextureBase {
    // Adds one to the shared counter when destroyed, so the test can count deletions.
    explicit CountedTexture(int* deleted) : deleted(deleted) {}
    ~CountedTexture() override { ++*deleted; }
    int* deleted;
};

// The material deletes only textures flagged as owned (true). kept is flagged false and is
// destroyed only after the check, so the count is 1.
TEST(MaterialTest, StartsPlainAndDeletesOnlyOwnedTextures) {
    int deleted = 0;
    CountedTexture kept(&deleted);
    {
        Vantor::Materials::Material2D material("[SphereMaterial]");
        // A new material starts with kind 0, one-sided, exponent 128, zero ambient, and full
        // diffuse and specular reflection.
        EXPECT_EQ(material.kind, 0);
        EXPECT_FALSE(material.two_sided);
        EXPECT_EQ(material.refl_exp, 128.0f);
        EXPECT_EQ(material.ambient(0), 0.0f);
        EXPECT_EQ(material.refl_diff(1), 1.0f);
        EXPECT_EQ(material.refl_spec(2), 1.0f);
        material.textures.emplace_back(new CountedTexture(&deleted), true);
        material.textures.emplace_back(&kept, false);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(VertexTest, SettersRaiseTheirFlags) {
    Vertex v;
    EXPECT_FALSE(v.has_normal || v.has_texcoord || v.has_tangent || v.has_color);
    v.set_position(1, 2, 3, 4);
    // Setting the position raises no flag; each of the other setters raises its own.
    EXPECT_FALSE(v.has_normal || v.has_texcoord || v.has_tangent || v.has_color);
    v.set_normal(0, 1, 0);
    v.set_texcoord(1, 0, 0, 1);
    v.set_tangent(0, 0, 1, 0);
    v.set_color(0.5f, 0.5f, 0.5f, 1);
    EXPECT_TRUE(v.has_normal && v.has_texcoord && v.has_tangent && v.has_color);
    EXPECT_EQ(v.position(3), 4);
    EXPECT_EQ(v.tangent(2), 1);
}

}  // namespace
