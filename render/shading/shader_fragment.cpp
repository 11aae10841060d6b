/*
 * Generates a fragment shader from the header, the COLOR and DEPTH macros and the declared
 * varyings, then the library functions the main code names. It ends with a main that reads the
 * inputs, sets colour 0 to opaque black and runs the user code.
 */
#include "render/shading/shader_fragment.h"

#include "render/gl_api.h"

#include "render/context.h"
#include "render/shading/glsl_library.h"

namespace Vantor::Shading {

ShaderFragment::ShaderFragment(Zeph::Context* context, const std::string& main_code)
    : ShaderBase(context, GL_FRAGMENT_SHADER, "fragment") {
    set_string(main_code_, main_code);
}

void ShaderFragment::generate() {
    if (!generate_header()) {
        return;
    }
    std::string& source = source_text();
    // Below OpenGL 3, COLOR(i) writes gl_FragData; otherwise it writes one of eight declared
    // outputs.
    source += context()->gl_version.major < 3
                  ? "#define COLOR(I) gl_FragData[I]\n"
                  : "#define COLOR(I) out_color[I]\nout vec4 out_color[8];\n";
    source += "#define DEPTH gl_FragDepth\n\n";
    emit_varyings(VaryingMode::DECLARATION, Space::NONE, 1);
    source += glsl_library_functions(main_code_);
    source += "void main(void) {\n\t";
    emit_varyings(VaryingMode::INPUT, Space::NONE, 0);
    source += "\n\tCOLOR(0) = vec4(0.0,0.0,0.0,1.0);\n";
    if (!main_code_.empty()) {
        source += "\n" + main_code_;
    }
    source += "}\n";
}

}  // namespace Vantor::Shading
