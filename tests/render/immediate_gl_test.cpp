/*
 * Tests the immediate-mode drawing calls (color, begin, vertex, end) against the live GL context
 * of DrawGLTest. While a BufferDataHook is alive, every GL_ARRAY_BUFFER upload is copied into the
 * shared uploads list, so a test can see how its vertices were grouped into faces. Other tests
 * check the framebuffer through pixel reads instead. Because uploads is global, each test clears
 * it before drawing. PreconditionRecorder collects the messages the calls report on misuse, and
 * the tests compare their exact text and count.
 */
#include "render/immediate.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "render/vertex.h"
#include "tests/render/draw_gl_fixture.h"
#include "tests/support/precondition_recorder.h"

using IkMath::identity;
using IkMath::projection;
using IkMath::Vec3;

namespace {

using BufferDataHook = GlewHook<PFNGLBUFFERDATAPROC>;

// The records of every vertex upload, one list per draw.
std::vector<std::vector<Vantor::Vertex>> uploads;

// Stands in for glBufferData: the byte size divided by sizeof(Vertex) gives the vertex count, so
// an upload of 3 * sizeof(Vertex) bytes adds a list of three vertices. It then forwards to the
// original so the upload still happens.
void GLAPIENTRY record_buffer_data(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    if (target == GL_ARRAY_BUFFER) {
        const auto* first = static_cast<const Vantor::Vertex*>(data);
        uploads.emplace_back(first, first + size / static_cast<GLsizeiptr>(sizeof(Vantor::Vertex)));
    }
    BufferDataHook::original(target, size, data, usage);
}

// The x coordinates of each drawn face's vertices: the tests number vertex i as x = i.
std::vector<std::vector<int>> drawn_faces() {
    std::vector<std::vector<int>> faces;
    for (const auto& upload : uploads) {
        std::vector<int> face;
        for (const Vantor::Vertex& v : upload) {
            // The cast truncates, which is exact because the tests only use whole-number x values.
            face.push_back(static_cast<int>(v.position(0)));
        }
        faces.push_back(face);
    }
    return faces;
}

const Rgba WHITE{255, 255, 255, 255};
const Rgba CYAN{0, 255, 255, 255};

using ImmediateGLTest = DrawGLTest;

// Each case gives vertices per face, stripping, the vertex count and the expected uploads.
// Stripped lines share one vertex ((0,1),(1,2)), and stripped triangles share two. A quad is split
// into (0,1,2)+(0,2,3). A quad strip of six vertices gives quads 0-3 and 2-5, which split into the
// four triangles listed.
TEST_F(ImmediateGLTest, FacesAreDrawnOneByOneWithTheirOwnPrimitive) {
    using Faces = std::vector<std::vector<int>>;
    struct Case {
        int per_face;
        bool stripped;
        int vertices;
        Faces faces;
    };
    const Case cases[] = {
        {1, false, 3, {{0}, {1}, {2}}},
        {2, false, 6, {{0, 1}, {2, 3}, {4, 5}}},
        {2, true, 3, {{0, 1}, {1, 2}}},
        {3, false, 4, {{0, 1, 2}}},
        {3, true, 4, {{0, 1, 2}, {1, 2, 3}}},
        {4, false, 4, {{0, 1, 2}, {0, 2, 3}}},
        {4, true, 6, {{0, 1, 2}, {0, 2, 3}, {2, 3, 4}, {2, 4, 5}}},
    };
    BufferDataHook hook(__glewBufferData, record_buffer_data);
    PreconditionRecorder recorder;
    for (const Case& c : cases) {
        // Cleared for every case so that drawn_faces sees only this case's uploads.
        uploads.clear();
        Vantor::begin(c.per_face, c.stripped);
        for (int i = 0; i < c.vertices; ++i) {
            Vantor::vertex(static_cast<float>(i), 0, 0, 1);
        }
        Vantor::end();
        EXPECT_EQ(drawn_faces(), c.faces) << c.per_face << (c.stripped ? " stripped" : "");
    }
    // None of the valid combinations may report a message.
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(ImmediateGLTest, EveryVertexCarriesAllAttributesAndTheCurrentColour) {
    BufferDataHook hook(__glewBufferData, record_buffer_data);
    uploads.clear();
    // The colour is set before begin and must still reach the first vertex.
    Vantor::color(0, 1, 1, 1);
    Vantor::begin(2, false);
    Vantor::vertex(Vec3(1, 2, 3));
    Vantor::color(Vec3(0.5f, 0.25f, 0));
    Vantor::vertex(4, 5, 6, 2);
    Vantor::end();
    // Two vertices at two per face make exactly one face, so one upload.
    ASSERT_EQ(uploads.size(), 1u);
    const Vantor::Vertex& a = uploads[0][0];
    const Vantor::Vertex& b = uploads[0][1];
    EXPECT_EQ(a.position(2), 3);
    // The Vec3 overload supplies w = 1, while the four-argument overload passes w = 2 through.
    EXPECT_EQ(a.position(3), 1);
    EXPECT_EQ(b.position(3), 2);
    EXPECT_EQ(a.color(0), 0);
    EXPECT_EQ(a.color(1), 1);
    // The Vec3 colour overload replaces red, green and blue and leaves alpha at 1.
    EXPECT_EQ(b.color(0), 0.5f);
    EXPECT_EQ(b.color(1), 0.25f);
    EXPECT_EQ(b.color(3), 1);
    // The unset normal, texcoord and tangent get fixed defaults, yet all four flags are raised.
    EXPECT_EQ(a.normal(2), 1);
    EXPECT_EQ(a.texcoord(3), 1);
    EXPECT_EQ(a.tangent(3), 0);
    EXPECT_TRUE(a.has_normal && a.has_texcoord && a.has_tangent && a.has_color);
}

// The split (0, 1, 2) + (0, 2, 3) fills this dented quadrilateral exactly; the other diagonal
// would also fill the dent at (0.1, -0.2).
TEST_F(ImmediateGLTest, QuadCoversItsTwoTriangles) {
    Vantor::color(1, 1, 1, 1);
    Vantor::begin(4, false);
    Vantor::vertex(-0.8f, -0.8f, 0, 1);
    Vantor::vertex(0.8f, -0.8f, 0, 1);
    Vantor::vertex(0.0f, -0.2f, 0, 1);
    Vantor::vertex(-0.8f, 0.8f, 0, 1);
    Vantor::end();
    EXPECT_EQ(pixel_at(0.5f, -0.7f), WHITE);
    EXPECT_EQ(pixel_at(-0.5f, 0.3f), WHITE);
    EXPECT_EQ(pixel_at(-0.7f, -0.7f), WHITE);
    EXPECT_EQ(pixel_at(0.1f, -0.2f), BLACK);
    EXPECT_EQ(pixel_at(0.5f, 0.5f), BLACK);
}

TEST_F(ImmediateGLTest, TriangleStripDrawsFaceByFaceInTheCurrentColour) {
    Vantor::color(0, 1, 1, 1);
    // Four stripped vertices make two triangles, with the second reusing vertices 1 and 2.
    Vantor::begin(3, true);
    Vantor::vertex(-0.8f, -0.5f, 0, 1);
    Vantor::vertex(-0.8f, 0.5f, 0, 1);
    Vantor::vertex(0.0f, -0.5f, 0, 1);
    Vantor::vertex(0.8f, 0.5f, 0, 1);
    Vantor::end();
    // The colour persists into the next pair.
    Vantor::begin(3, false);
    Vantor::vertex(0.5f, -0.9f, 0, 1);
    Vantor::vertex(0.9f, -0.9f, 0, 1);
    Vantor::vertex(0.9f, -0.6f, 0, 1);
    Vantor::end();
    EXPECT_EQ(pixel_at(-0.7f, 0.0f), CYAN);
    EXPECT_EQ(pixel_at(0.1f, 0.3f), CYAN);
    // (0.8, -0.8) lies inside the second, separate triangle; (0.5, -0.3) lies below the strip's
    // right edge, which runs from (0, -0.5) to (0.8, 0.5).
    EXPECT_EQ(pixel_at(0.8f, -0.8f), CYAN);
    EXPECT_EQ(pixel_at(0.5f, -0.3f), BLACK);
    EXPECT_EQ(pixel_at(-0.5f, 0.7f), BLACK);
}

// Points at distance 2 from the eye are discs 100 / 2 = 50 pixels across.
TEST_F(ImmediateGLTest, PointSpritesAreDiscsSizedByDistance) {
    auto point_program = build_point_program(gl.context());
    Vantor::Shading::ShaderProgram::use(point_program.get());
    // With identity view and model matrices, the point at z = -2 is 2 units in front of the eye.
    point_program->pass_matrices(projection(false, -0.1f, 0.1f, -0.1f, 0.1f, 0.1f, 100), identity(),
                                 identity());
    glEnable(GL_PROGRAM_POINT_SIZE);
    Vantor::color(1, 1, 1, 1);
    Vantor::begin(1, false);
    Vantor::vertex(0, 0, -2, 1);
    Vantor::end();
    // The point projects to pixel 128. A 50-pixel disc has radius 25, so offsets of 23 (diagonal
    // 16,16 ≈ 22.6) fall inside and 27 (diagonal 20,20 ≈ 28.3) fall outside.
    const int c = 128;
    EXPECT_EQ(pixel(c, c), WHITE);
    for (const auto& [dx, dy] : {std::pair{23, 0}, {-23, 0}, {0, 23}, {0, -23}, {16, 16}}) {
        EXPECT_EQ(pixel(c + dx, c + dy), WHITE) << dx << "," << dy;
    }
    for (const auto& [dx, dy] : {std::pair{27, 0}, {-27, 0}, {0, 27}, {0, -27}, {20, 20}}) {
        EXPECT_EQ(pixel(c + dx, c + dy), BLACK) << dx << "," << dy;
    }
}

TEST_F(ImmediateGLTest, UnmatchedCallsAreReported) {
    const std::string state =
        "Incorrect state!  Are your begin/end calls matched with the correct number of vertices?";
    // Each case runs a misuse sequence and lists the exact messages it must report.
    struct Case {
        const char* what;
        void (*calls)();
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"begin twice",
         [] {
             Vantor::begin(2, false);
             Vantor::begin(2, false);
             Vantor::end();
         },
         {state}},
        {"end outside a pair", [] { Vantor::end(); }, {state}},
        {"vertex outside a pair", [] { Vantor::vertex(0, 0, 0, 1); }, {state}},
        {"five per face",
         [] {
             Vantor::begin(5, false);
             Vantor::end();
         },
         {"Invalid number of vertices per face (5)!"}},
        {"stripped points",
         [] {
             Vantor::begin(1, true);
             Vantor::end();
         },
         {"Stripped single points don't make sense."}},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case keeps messages from piling up across cases.
        PreconditionRecorder recorder;
        c.calls();
        EXPECT_EQ(recorder.messages(), c.messages) << c.what;
    }
}

// Vertices that the four-record face buffer cannot take are ignored; a stripped point keeps no
// tail. Nothing is written past the buffer (the sanitizer build checks the memory).
TEST_F(ImmediateGLTest, VerticesNeverOverrunTheFaceBuffer) {
    BufferDataHook hook(__glewBufferData, record_buffer_data);
    PreconditionRecorder recorder;
    uploads.clear();
    // Outside a begin/end pair, so nothing is drawn.
    Vantor::vertex(0, 0, 0, 1);
    // None of these counts is a valid face size, so the twelve vertices per pair produce no
    // upload.
    for (int per_face : {0, 5, 9}) {
        Vantor::begin(per_face, false);
        for (int i = 0; i < 12; ++i) {
            Vantor::vertex(static_cast<float>(i), 0, 0, 1);
        }
        Vantor::end();
    }
    EXPECT_TRUE(uploads.empty());

    Vantor::begin(1, true);
    for (int i = 0; i < 6; ++i) {
        Vantor::vertex(static_cast<float>(i), 0, 0, 1);
    }
    Vantor::end();
    EXPECT_EQ(drawn_faces(), (std::vector<std::vector<int>>{{0}, {1}, {2}, {3}, {4}, {5}}));
    const auto& messages = recorder.messages();
    // Only the six implementation errors are counted, because the recorder also holds the other
    // misuse messages.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Implementation error!"), 6);
}

}  // namespace
