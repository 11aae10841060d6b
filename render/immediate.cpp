#include "render/immediate.h"

#include "math/precondition.h"
#include "render/shading/shader_program.h"
#include "render/vertex.h"

using IkMath::check_precondition;
using IkMath::Vec3;
using IkMath::Vec4;

namespace Vantor {

namespace {

constexpr int FACE_BUFFER_SIZE = 4;

const char* const STATE_MESSAGE =
    "Incorrect state!  Are your begin/end calls matched with the correct number of vertices?";

struct ImmediateState {
    int face_size = -1;
    int buffered = 0;
    bool stripped = false;
    Vertex face_buffer[FACE_BUFFER_SIZE];
    Vec3 current_normal{0, 0, 1};
    Vec4 current_texcoord{0, 0, 0, 1};
    Vec4 current_tangent{0, 0, 0, 0};
    Vec4 current_color{1, 1, 1, 1};
};

ImmediateState state;

void draw_face() {
    Shading::ShaderProgram* program = Shading::ShaderProgram::current();
    // Nothing to draw with.
    if (program == nullptr) {
        return;
    }
    if (state.face_size == 4) {
        // A quadrilateral as the two triangles (0, 1, 2) and (0, 2, 3).
        const Vertex first[3] = {state.face_buffer[0], state.face_buffer[1], state.face_buffer[2]};
        const Vertex second[3] = {state.face_buffer[0], state.face_buffer[2], state.face_buffer[3]};
        program->draw_vertices(first, 3, 3, false);
        program->draw_vertices(second, 3, 3, false);
    } else {
        program->draw_vertices(state.face_buffer, state.face_size, state.face_size, false);
    }
}

}  // namespace

void begin(int vertices_per_face, bool stripped) {
    check_precondition(state.face_size == -1, "%s", STATE_MESSAGE);
    check_precondition(vertices_per_face >= 1 && vertices_per_face <= 4,
                       "Invalid number of vertices per face (%d)!", vertices_per_face);
    check_precondition(!(stripped && vertices_per_face == 1),
                       "Stripped single points don't make sense.");
    state.face_size = vertices_per_face;
    state.buffered = 0;
    state.stripped = stripped;
}

void color(float r, float g, float b, float a) {
    state.current_color = Vec4(r, g, b, a);
}

void color(const Vec3& rgb) {
    color(rgb(0), rgb(1), rgb(2), 1.0f);
}

void vertex(float x, float y, float z, float w) {
    check_precondition(state.face_size != -1, "%s", STATE_MESSAGE);
    // Outside a pair, or after a begin with a face size the buffer cannot hold, the vertex is
    // ignored: the face buffer has four records.
    if (state.face_size < 1 || state.face_size > FACE_BUFFER_SIZE) {
        return;
    }
    Vertex& record = state.face_buffer[state.buffered];
    record.set_position(x, y, z, w);
    const Vec3& n = state.current_normal;
    const Vec4& t = state.current_texcoord;
    const Vec4& g = state.current_tangent;
    const Vec4& c = state.current_color;
    record.set_normal(n(0), n(1), n(2));
    record.set_texcoord(t(0), t(1), t(2), t(3));
    record.set_tangent(g(0), g(1), g(2), g(3));
    record.set_color(c(0), c(1), c(2), c(3));
    ++state.buffered;
    if (state.buffered != state.face_size) {
        return;
    }
    draw_face();
    if (!state.stripped) {
        state.buffered = 0;
        return;
    }
    // Keep the tail that the next face of the strip shares.
    Vertex* buffer = state.face_buffer;
    switch (state.face_size) {
        case 2:
            buffer[0] = buffer[1];
            state.buffered = 1;
            break;
        case 3:
            buffer[0] = buffer[1];
            buffer[1] = buffer[2];
            state.buffered = 2;
            break;
        case 4:
            buffer[0] = buffer[2];
            buffer[1] = buffer[3];
            state.buffered = 2;
            break;
        default:
            check_precondition(false, "Implementation error!");
            // A stripped point (begin(1, true) was reported): nothing to keep, so the next
            // vertex starts a new face instead of writing past it.
            state.buffered = 0;
            break;
    }
}

void vertex(const Vec3& xyz) {
    vertex(xyz(0), xyz(1), xyz(2), 1.0f);
}

void end() {
    check_precondition(state.face_size != -1, "%s", STATE_MESSAGE);
    state.face_size = -1;
}

}  // namespace Vantor
