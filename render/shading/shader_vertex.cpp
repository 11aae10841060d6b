/*
 * Builds a vertex shader's source text after the base class's header. It defines ATTR for the GL
 * version and declares the varyings. In main it computes them one space at a time (object, world,
 * then eye) and pastes the caller's code after each space. It then copies the locals into the
 * outputs and writes the clip position and point size. The three code strings are stored at
 * construction and read only by generate.
 */
#include "render/shading/shader_vertex.h"

#include "render/gl_api.h"

#include "render/context.h"

namespace Vantor::Shading {

ShaderVertex::ShaderVertex(Zeph::Context* context, const std::string& object_code,
                           const std::string& world_code, const std::string& eye_code)
    : ShaderBase(context, GL_VERTEX_SHADER, "vertex") {
    set_string(object_code_, object_code);
    set_string(world_code_, world_code);
    set_string(eye_code_, eye_code);
}

void ShaderVertex::generate() {
    // A failed header leaves the source without a body; nothing after it is appended.
    if (!generate_header()) {
        return;
    }
    std::string& source = source_text();
    // Vertex inputs are declared with the keyword `attribute` before GL major version 3 and with
    // `in` from then on. The varyings' declarations write ATTR, so one text serves both.
    source += context()->gl_version.major < 3 ? "#define ATTR attribute\n" : "#define ATTR in\n";
    source += "\n";
    emit_varyings(VaryingMode::DECLARATION, Space::NONE, 1);
    source += "void main(void) {\n\t";
    emit_varyings(VaryingMode::COMPUTATION, Space::OBJECT, 1);
    if (!object_code_.empty()) {
        source += "\n" + object_code_ + "\n";
    }
    source += "\t";
    emit_varyings(VaryingMode::COMPUTATION, Space::WORLD, 1);
    if (!world_code_.empty()) {
        source += "\n" + world_code_ + "\n";
    }
    source += "\t";
    emit_varyings(VaryingMode::COMPUTATION, Space::EYE, 1);
    // Unlike the two spaces before it, an empty eye code still ends the line, so the output copies
    // start on a line of their own.
    source += eye_code_.empty() ? "\n" : "\n" + eye_code_ + "\n";
    source += "\t";
    emit_varyings(VaryingMode::OUTPUT, Space::NONE, 1);
    // The position comes from vec_vert_eye, so eye code that changes it moves the vertex before
    // projection.
    source += "\n\tgl_Position = mat_P * vec_vert_eye;\n\tgl_PointSize = point_size;\n}\n";
}

}  // namespace Vantor::Shading
