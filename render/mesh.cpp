/*
 * Draws a mesh's index list over its object's vertex buffer. The constructor fixes the primitive
 * mode from the face size, update_index_buffer uploads the indices, and draw binds a temporary
 * vertex array, the object's vertex buffer and one of the two index buffers, then hands the
 * uploaded part of the list to draw_indexed. Adjacency drawing uses the separate adjacency list
 * and swaps the mode for its adjacency form.
 */
#include "render/mesh.h"

#include "render/gl_api.h"

#include <algorithm>
#include <cstddef>

#include "math/precondition.h"
#include "render/objects.h"
#include "render/primitive_mode.h"
#include "render/shading/shader_program.h"

using IkMath::check_precondition;

namespace Vantor::Objects {

namespace {

// The adjacency primitive for a mesh mode, or 0 with the text naming a refused mode.
GLenum adjacency_mode(GLenum mode, const char** refusal) {
    // Only the four line and triangle modes have adjacency forms; each refused mode leaves its own
    // text for the report, and any other mode is named as unknown.
    switch (mode) {
        case GL_LINES:
            return GL_LINES_ADJACENCY;
        case GL_LINE_STRIP:
            return GL_LINE_STRIP_ADJACENCY;
        case GL_TRIANGLES:
            return GL_TRIANGLES_ADJACENCY;
        case GL_TRIANGLE_STRIP:
            return GL_TRIANGLE_STRIP_ADJACENCY;
        case GL_POINTS:
            *refusal = "0x0000";
            return 0;
        case GL_LINE_LOOP:
            *refusal = "0x0002";
            return 0;
        case GL_TRIANGLE_FAN:
            *refusal = "0x0006";
            return 0;
        case GL_QUADS:
            *refusal = "0x0007";
            return 0;
        case GL_QUAD_STRIP:
            *refusal = "0x0008";
            return 0;
        case GL_PATCHES:
            *refusal = "0xE";
            return 0;
        default:
            *refusal = "<unknown type>";
            return 0;
    }
}

}  // namespace

Mesh::Mesh(ObjectBase* object, const std::string& material_name, int vertices_per_face,
           bool stripped, int preallocated_indices)
    : object(object),
      vertices_per_face(vertices_per_face),
      mode(primitive_mode(vertices_per_face, stripped)),
      material_names{material_name},
      index_buffer(1, 2),
      adjacency_index_buffer(1, 2),
      reserved_indices(preallocated_indices) {
    check_precondition(preallocated_indices >= 0,
                       "Cannot preallocate a negative number (%d) of indices!",
                       preallocated_indices);
    // With zero the list starts empty and grows on demand, but reserved_indices still records
    // zero, so ObjectRaw::add_index reports the first index.
    if (preallocated_indices > 0) {
        indices.reserve(static_cast<std::size_t>(preallocated_indices));
    }
}

void Mesh::update_index_buffer() {
    check_precondition(!indices.empty(),
                       "Cannot update mesh VBOs if the mesh contains no indices!");
    // The size is in bytes, four per index: the 30 indices of ten triangles store 120 bytes.
    index_buffer.store(sizeof(std::uint32_t) * indices.size(), indices.data());
}

void Mesh::draw(int instances, bool with_adjacency) {
    GLuint vertex_array = 0;
    // The vertex array is made and deleted within each call, so the vertex array state that the
    // binds and attribute setup below leave belongs to this draw only.
    glGenVertexArrays(1, &vertex_array);
    glBindVertexArray(vertex_array);
    const BufferObject& vertex_buffer = *object->vertex_buffer;
    vertex_buffer.bind(true);
    check_precondition(vertex_buffer.uploaded(), "Invalid vertex VBO; %s", "VBO was not updated.");
    if (!with_adjacency) {
        index_buffer.bind(true);
        check_precondition(index_buffer.uploaded(), "Invalid index IBO; %s",
                           "IBO was not updated.");
        draw_indexed(mode, indices, index_buffer, instances);
    } else {
        adjacency_index_buffer.bind(true);
        check_precondition(adjacency_index_buffer.uploaded(), "Invalid index adjacency IBO; %s",
                           "IBO was not updated.");
        const char* refusal = "";
        // The refusal text is read only when the mode comes back as 0.
        const GLenum draw_mode = adjacency_mode(mode, &refusal);
        if (draw_mode == 0) {
            // A mode without an adjacency form is reported and nothing is drawn, but the vertex
            // array is still deleted below.
            check_precondition(false, "Cannot draw adjacency information for a mesh of type %s!",
                               refusal);
        } else {
            draw_indexed(draw_mode, adjacency_indices, adjacency_index_buffer, instances);
        }
    }
    glDeleteVertexArrays(1, &vertex_array);
}

void Mesh::draw_indexed(unsigned draw_mode, const std::vector<std::uint32_t>& list,
                        const BufferObject& buffer, int instances) {
    const BufferObject& vertex_buffer = *object->vertex_buffer;
    const std::vector<Vertex>& vertices = object->vertices;
    Shading::ShaderProgram* program = Shading::ShaderProgram::current();
    // Skipped: a buffer never stored, an empty list (there is no first index to choose the
    // attributes from), a first index past the vertex list, and no program to draw with.
    if (!vertex_buffer.uploaded() || !buffer.uploaded() || list.empty() ||
        list[0] >= vertices.size() || program == nullptr) {
        return;
    }
    const Vertex& first = vertices[list[0]];
    // The first vertex's flags choose the attributes for the whole draw, so the vertices of one
    // mesh are expected to carry the same attributes.
    program->enable_vertex_attributes(true, first.has_normal, first.has_texcoord, first.has_tangent,
                                      first.has_color);
    // Indices added since the last upload are not on the GPU; OpenGL must not read past the
    // stored buffer.
    const std::size_t stored = buffer.stored_bytes() / sizeof(std::uint32_t);
    // For example, a list of 36 indices with 96 bytes stored draws 24 indices; after a fresh
    // upload the two counts are equal.
    const GLsizei count = static_cast<GLsizei>(std::min(list.size(), stored));
    // ObjectBase::draw lets only positive instance counts through; one instance takes the plain
    // draw call.
    if (instances == 1) {
        glDrawElements(draw_mode, count, GL_UNSIGNED_INT, nullptr);
    } else {
        glDrawElementsInstanced(draw_mode, count, GL_UNSIGNED_INT, nullptr, instances);
    }
}

}  // namespace Vantor::Objects
