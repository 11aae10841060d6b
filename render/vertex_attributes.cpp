// The operations of ShaderProgram that bind Vertex records to the program's named attributes;
// they live with the vertex data because they follow the record's layout.

#include "render/gl_api.h"

#include <cstddef>

#include "render/buffer_object.h"
#include "render/primitive_mode.h"
#include "render/shading/shader_program.h"
#include "render/vertex.h"

namespace Vantor::Shading {

namespace {

// One attribute: its name in the generated shader, its float count and its byte offset inside the
// Vertex record.
struct AttributeField {
    const char* name;
    int components;
    std::size_t offset;
};

// In record order: position, normal, texture coordinate, tangent, colour.
const AttributeField attribute_fields[5] = {
    {"_vec_vert_a", 4, offsetof(Vertex, position)}, {"_vec_norm_a", 3, offsetof(Vertex, normal)},
    {"_texcoord_a", 4, offsetof(Vertex, texcoord)}, {"_vec_tang_a", 4, offsetof(Vertex, tangent)},
    {"_color_a", 4, offsetof(Vertex, color)},
};

}  // namespace

void ShaderProgram::set_attribute_pointer(const std::string& name, int components,
                                          std::size_t offset, int stride) {
    // enable_vertex_attributes calls this only for names that has_attribute finds in the program.
    const GLuint location = static_cast<GLuint>(attribute_location(name));
    glEnableVertexAttribArray(location);
    // With an array buffer bound, OpenGL reads the pointer argument as a byte offset into that
    // buffer.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

void ShaderProgram::enable_vertex_attributes(bool with_position, bool with_normal,
                                             bool with_texcoord, bool with_tangent,
                                             bool with_color) {
    // The flags follow the order of attribute_fields, so index i pairs a wish with its field. A
    // wished attribute the program lacks is skipped.
    const bool wanted[5] = {with_position, with_normal, with_texcoord, with_tangent, with_color};
    for (int i = 0; i < 5; ++i) {
        const AttributeField& field = attribute_fields[i];
        if (wanted[i] && has_attribute(field.name)) {
            // The stride is the whole record. The normal of vertex k, for example, is read at byte
            // 84k + 16.
            set_attribute_pointer(field.name, field.components, field.offset,
                                  static_cast<int>(sizeof(Vertex)));
        }
    }
}

void ShaderProgram::draw_vertices(const Vertex* vertices, int count, int vertices_per_face,
                                  bool stripped) {
    const GLenum mode = primitive_mode(vertices_per_face, stripped);
    // Nothing to draw, and no first record to choose the attributes from.
    if (count < 1) {
        return;
    }
    // A fresh vertex array holds this draw's attribute bindings and is deleted once the draw is
    // done.
    GLuint vertex_array = 0;
    glGenVertexArrays(1, &vertex_array);
    glBindVertexArray(vertex_array);
    {
        // The buffer is filled with count whole records; 3 vertices give 252 bytes. Its scope ends
        // right after the draw call.
        BufferObject buffer(0, 0);
        buffer.store(sizeof(Vertex) * static_cast<std::size_t>(count), vertices);
        // Only the first record's flags decide which attributes are bound; position is always
        // asked for.
        const Vertex& first = vertices[0];
        enable_vertex_attributes(true, first.has_normal, first.has_texcoord, first.has_tangent,
                                 first.has_color);
        glDrawArrays(mode, 0, count);
    }
    glDeleteVertexArrays(1, &vertex_array);
}

}  // namespace Vantor::Shading
