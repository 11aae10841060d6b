/*
 * Turns one shader stage into an OpenGL shader object. A generated shader starts with
 * generate_header, which writes the version line and the Light, Material2D and Material3D
 * structures. A subclass then appends its stage text, using emit_varyings for the matrix uniforms
 * and the varyings; set_source instead takes a whole source. A shader must be generated once, then
 * compiled, then attached to its parent's program. It can be uncompiled only once that program is
 * no longer compiled.
 */
#include "render/shading/shader_base.h"

#include "render/gl_api.h"

#include "math/precondition.h"
#include "render/context.h"
#include "render/shading/shader_program.h"

using IkMath::check_precondition;

namespace Vantor::Shading {

namespace {

// Starts with a newline because it is appended right after the version number, which ends the
// #version line; e.g. "#version 330" followed by "\nstruct Light ...".
const char* const STRUCTURES =
    "\nstruct Light { vec3 pos; vec3 color; vec3 spot_dir; float spot_exp; float "
    "spot_coscutoff; vec3 atten; };\nstruct Material2D { vec3 ambient; vec3 refl_diff; vec3 "
    "refl_spec; float refl_exp; bool two_sided; };\nstruct Material3D { vec3 ambient; vec3 "
    "refl_diff; vec3 refl_spec; float refl_exp; vec3 trans_spec; float ior; float alpha; };\n";

const char* const MATRIX_UNIFORMS =
    "uniform mat4 mat_P; uniform mat4 mat_V; uniform mat4 mat_Vinv; uniform mat4 mat_M; uniform "
    "mat3 mat_N; uniform mat4 mat_VM; uniform mat4 mat_PVM;\nuniform mat4 "
    "mat_V_cubexn,mat_V_cubexp,mat_V_cubeyn,mat_V_cubeyp,mat_V_cubezn,mat_V_cubezp;\n";

}  // namespace

// Examples: 2.1 gives "120", 3.1 gives "1" + "4" + "0" = "140", 3.3 gives "330" and 4.5 gives
// "450"; 1.x, 3.4 or 4.6 give the empty string.
std::string glsl_version_number(int major, int minor) {
    if (major == 2 && (minor == 0 || minor == 1)) {
        return minor == 0 ? "110" : "120";
    }
    if (major == 3 && minor >= 0 && minor <= 2) {
        return "1" + std::to_string(3 + minor) + "0";
    }
    if (major == 3 && minor == 3) {
        return "330";
    }
    if (major == 4 && minor >= 0 && minor <= 5) {
        return "4" + std::to_string(minor) + "0";
    }
    return "";
}

ShaderBase::ShaderBase(Zeph::Context* context, unsigned shader_type, const std::string& name)
    : name_(name), shader_type_(shader_type), context_(context), varyings_(standard_varyings()) {
    check_precondition(context != nullptr, "Cannot create shader; context is null!");
}

// Only a compiled shader has an OpenGL object to delete. uncompile requires the parent program to
// be no longer compiled, which the program's destructor ensures by unlinking before it deletes its
// shaders.
ShaderBase::~ShaderBase() {
    if (compiled_) {
        uncompile();
    }
}

void ShaderBase::set_string(std::string& target, const std::string& text) {
    check_precondition(!generated_, "Cannot set string; shader is already generated!");
    target = text;
}

// Marks the shader generated, so ShaderProgram::generate_shaders skips it and generate_header
// refuses it.
void ShaderBase::set_source(const std::string& text) {
    check_precondition(!generated_, "Cannot set string; shader is already generated!");
    generated_ = true;
    check_precondition(!text.empty(), "Shader source must not be empty!");
    source_ = text;
}

void ShaderBase::generate() {
    generate_header();
}

bool ShaderBase::generate_header() {
    check_precondition(parent_ != nullptr,
                       "Shader must be attached to a parent program to be generated.");
    // The explicit returns stop generation when the precondition check returns instead of halting.
    if (parent_ == nullptr) {
        return false;
    }
    // Without a context there is no version to generate for.
    check_precondition(context_ != nullptr, "Cannot generate shader; context is null!");
    if (context_ == nullptr) {
        return false;
    }
    check_precondition(!generated_, "Cannot generate shader; shader is already generated!");
    generated_ = true;
    // OpenGL ES 3.0 reads GLSL ES 3.00, whose fragment shaders must be told floats' precision.
    if (context_->gl_version.es) {
        // ES contexts always get GLSL ES 3.00, whatever their minor version.
        source_ = std::string("#version 300 es\nprecision highp float;") + STRUCTURES;
        return true;
    }
    const std::string number =
        glsl_version_number(context_->gl_version.major, context_->gl_version.minor);
    check_precondition(!number.empty(), "Implementation error!");
    source_ = "#version " + number + STRUCTURES;
    return true;
}

Stage ShaderBase::stage() const {
    return shader_type_ == GL_VERTEX_SHADER ? Stage::VERTEX : Stage::FRAGMENT;
}

// The suffix applies to a fragment shader in a program with a vertex unit, which reads the vertex
// outputs under their suffixed names; a fragment shader alone in its program uses the plain names.
void ShaderBase::emit_varyings(VaryingMode mode, Space space, int newlines) {
    if (mode == VaryingMode::DECLARATION) {
        source_ += MATRIX_UNIFORMS;
    }
    // Fragment inputs carry the vertex outputs' suffix only when a vertex shader writes them.
    const bool suffixed =
        stage() == Stage::VERTEX ||
        (parent_ != nullptr && parent_->shader(ShaderProgram::VERTEX_UNIT) != nullptr);
    const std::string suffix = suffixed ? "_vf" : "";
    for (const Varying& varying : varyings_) {
        source_ += varying.text(stage(), mode, space, suffix);
    }
    source_.append(static_cast<std::size_t>(newlines), '\n');
}

// compiled_ records only that the object exists. Compile errors are not checked here and show only
// in ShaderProgram::compile_log.
void ShaderBase::compile() {
    check_precondition(generated_, "Cannot compile shader; shader source is not generated!");
    check_precondition(!compiled_, "Cannot compile shader; shader is already compiled!");
    check_precondition(!source_.empty(), "Implementation error: shader source empty!");
    check_precondition(source_.empty() || source_.back() == '\n',
                       "Each shader element should end with a newline character.");
    gl_name_ = glCreateShader(shader_type_);
    const char* text = source_.c_str();
    glShaderSource(gl_name_, 1, &text, nullptr);
    glCompileShader(gl_name_);
    compiled_ = true;
}

// Requires the parent program to be unlinked, since the object may still be attached to it.
void ShaderBase::uncompile() {
    check_precondition(compiled_, "Cannot decompile shader; shader is already not compiled!");
    check_precondition(parent_ == nullptr || !parent_->compiled(),
                       "Cannot decompile shader; shader is being used in a compiled program!");
    glDeleteShader(gl_name_);
    compiled_ = false;
}

// Called by ShaderProgram::compile_shaders after every unit is compiled.
void ShaderBase::attach_gl() {
    check_precondition(parent_ != nullptr, "Cannot attach shader to nullptr parent!");
    // Without a parent there is no program object to attach to.
    if (parent_ != nullptr) {
        glAttachShader(parent_->gl_name(), gl_name_);
    }
}

void ShaderBase::detach_gl() {
    check_precondition(parent_ != nullptr, "Cannot detach shader from nullptr parent!");
    if (parent_ != nullptr) {
        glDetachShader(parent_->gl_name(), gl_name_);
    }
}

}  // namespace Vantor::Shading
