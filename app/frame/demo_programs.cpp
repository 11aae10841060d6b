#include "app/frame/demo_programs.h"

#include "render/shading/shader_fragment.h"
#include "render/shading/shader_vertex.h"

using Vantor::Shading::ShaderFragment;
using Vantor::Shading::ShaderProgram;
using Vantor::Shading::ShaderVertex;

namespace {

std::unique_ptr<ShaderProgram> build(Zeph::Context& context, const char* eye_code,
                                     const char* fragment_main) {
    auto program = std::make_unique<ShaderProgram>();
    program->attach_vertex(new ShaderVertex(&context, "", "", eye_code));
    program->attach_fragment(new ShaderFragment(&context, fragment_main));
    program->build();
    return program;
}

}  // namespace

std::unique_ptr<ShaderProgram> build_color_program(Zeph::Context& context) {
    return build(context, "", "\tCOLOR(0) = color;\n");
}

std::unique_ptr<ShaderProgram> build_point_program(Zeph::Context& context) {
    return build(context, "point_size = 100.0 / length(vec_vert_eye.xyz);\n",
                 "\tvec2 del = gl_PointCoord - vec2(0.5);\n\tif (length(del)>0.5) discard;\n\n"
                 "\tCOLOR(0) = color;\n");
}

// The per-vertex colour lit by a light at the eye, from either side of a surface, with some
// ambient light so that edge-on faces still show.
std::unique_ptr<ShaderProgram> build_shaded_program(Zeph::Context& context) {
    return build(context, "",
                 "\tfloat facing = abs(dot(vec_norm_eye, normalize(-vec_vert_eye.xyz)));\n"
                 "\tCOLOR(0) = vec4(color.rgb * (0.3 + 0.7 * facing), 1.0);\n");
}
