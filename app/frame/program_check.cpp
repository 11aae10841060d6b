/*
 * Turns a built shader program's GL status into one readable failure line. program_failure returns
 * empty at once when the program linked and its own valid() check passes. Otherwise it first asks
 * compile_error for the first attached unit that did not compile. Failing that, it uses the link
 * log, or a validation message when linking succeeded.
 */
#include "app/frame/program_check.h"

#include "render/gl_api.h"

#include "render/shading/shader_base.h"
#include "render/shading/shader_program.h"

using Vantor::Shading::ShaderProgram;

namespace {

std::string first_line(const std::string& text) {
    // When the text has no newline, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\n'));
}

// What OpenGL said about the first shader that did not compile, or an empty string.
std::string compile_error(const ShaderProgram& program) {
    for (int unit = 0; unit < ShaderProgram::UNIT_COUNT; ++unit) {
        const Vantor::Shading::ShaderBase* shader = program.shader(unit);
        if (shader == nullptr) {
            continue;
        }
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader->gl_name(), GL_COMPILE_STATUS, &compiled);
        if (compiled != GL_TRUE) {
            return shader->name() +
                   " shader: " + first_line(ShaderProgram::info_log(shader->gl_name()));
        }
    }
    return "";
}

}  // namespace

std::string program_failure(const ShaderProgram& program, const char* name) {
    GLint linked = GL_FALSE;
    glGetProgramiv(program.gl_name(), GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE && program.valid()) {
        return "";
    }
    std::string reason = compile_error(program);
    if (reason.empty()) {
        // Linked but not valid: the link log would say nothing useful, so the validation failure
        // is named instead.
        reason = linked == GL_TRUE ? "it does not validate"
                                   : first_line(ShaderProgram::info_log(program.gl_name()));
    }
    return std::string("the ") + name + " shader program cannot draw: " + reason;
}
