/*
 * Manages an OpenGL program object and the shaders attached to its five units. build runs
 * generate_shaders, then compile_shaders, which compiles every unit before attaching each object,
 * then link; unlink detaches the objects so the shaders can be deleted. One file-level pointer
 * tracks the current program, and uniform uploads require this program to be that one. Locations
 * are cached per name. The stored model, view and projection matrices feed the derived products on
 * every pass.
 */
#include "render/shading/shader_program.h"

#include "render/gl_api.h"

#include <vector>

#include "math/precondition.h"
#include "math/transforms.h"
#include "render/shading/shader_base.h"
#include "render/shading/shader_fragment.h"
#include "render/shading/shader_vertex.h"

using IkMath::check_precondition;
using IkMath::INIT_IDENTITY;
using IkMath::inverse;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::Matrix;
using IkMath::transpose;

namespace Vantor::Shading {

namespace {

// Mirrors the last program given to use. use skips glUseProgram when the pointer matches, so the
// two must stay in step.
ShaderProgram* current_program = nullptr;

// Every upload transposes through this one buffer, so uploads allocate nothing; it holds a
// matrix only until the next upload.
float transpose_buffer[16];

// Matrices are stored row by row; OpenGL reads column by column, hence the transpose unless
// the caller already holds column-major elements.
template <int N>
const float* column_major_elements(const Matrix<float, N, N>& matrix, bool column_major) {
    // The matrix's own storage, starting at matrix[0], is passed unchanged.
    if (column_major) {
        return matrix[0];
    }
    for (int row = 0; row < N; ++row) {
        for (int column = 0; column < N; ++column) {
            // E.g. for N = 3, element (0, 1) lands at index 1 * 3 + 0 = 3, the first slot of
            // column 1.
            transpose_buffer[column * N + row] = matrix(row, column);
        }
    }
    return transpose_buffer;
}

}  // namespace

// glCreateProgram runs in the initializer, so an OpenGL context must be current when a program is
// constructed.
ShaderProgram::ShaderProgram()
    : gl_name_(glCreateProgram()),
      model_(INIT_IDENTITY),
      view_(INIT_IDENTITY),
      projection_(INIT_IDENTITY) {}

ShaderProgram::~ShaderProgram() {
    // A destroyed program must not stay the current one: a later program at the same address
    // would be taken for it, and readers of `current` would reach freed memory.
    if (current_program == this) {
        use(nullptr);
    }
    if (linked_ || compiled_) {
        unlink();
    }
    // Each shader's destructor deletes its compiled object, which requires this program to be
    // uncompiled, hence the unlink above.
    for (ShaderBase*& shader : units_) {
        delete shader;
        shader = nullptr;
    }
    glDeleteProgram(gl_name_);
}

void ShaderProgram::attach(ShaderBase* shader, int unit) {
    // A unit outside the five would be written past the end of the unit table.
    if (unit < 0 || unit >= UNIT_COUNT) {
        return;
    }
    const bool unit_free = units_[unit] == nullptr;
    check_precondition(unit_free,
                       "Cannot add shader; this program already has a shader defined for this "
                       "unit.");
    const bool shader_free = shader->parent_ == nullptr;
    check_precondition(shader_free, "Cannot add shader to more than one program");
    // On refusal nothing changes, so ownership stays with the caller.
    if (!unit_free || !shader_free) {
        return;
    }
    units_[unit] = shader;
    shader->parent_ = this;
}

void ShaderProgram::attach_vertex(ShaderVertex* shader) {
    attach(shader, VERTEX_UNIT);
}

void ShaderProgram::attach_fragment(ShaderFragment* shader) {
    attach(shader, FRAGMENT_UNIT);
}

void ShaderProgram::generate_shaders() {
    // Units go in order, so vertex unit 0 is generated before fragment unit 4. Shaders given a
    // whole source are already generated and are skipped.
    for (ShaderBase* shader : units_) {
        if (shader != nullptr && !shader->generated()) {
            shader->generate();
        }
    }
}

void ShaderProgram::compile_shaders() {
    for (ShaderBase* shader : units_) {
        if (shader != nullptr && !shader->compiled()) {
            shader->compile();
        }
    }
    // Attaching comes after all compiles. compiled_ is set whether or not the shaders compiled
    // without errors, which only compile_log reveals.
    for (ShaderBase* shader : units_) {
        if (shader != nullptr) {
            shader->attach_gl();
        }
    }
    compiled_ = true;
}

void ShaderProgram::link() {
    check_precondition(compiled_, "Cannot link program; program not compiled!");
    check_precondition(!linked_, "Cannot link program; program already linked!");
    glLinkProgram(gl_name_);
    // linked_ marks that linking ran, not that it succeeded; valid_ holds whether validation
    // against the current OpenGL state reported GL_TRUE.
    linked_ = true;
    glValidateProgram(gl_name_);
    GLint status = 0;
    glGetProgramiv(gl_name_, GL_VALIDATE_STATUS, &status);
    valid_ = status == 1;
}

void ShaderProgram::build() {
    generate_shaders();
    compile_shaders();
    link();
}

// Detaches but does not delete the shader objects. They stay compiled, so a later compile_shaders
// reattaches them without recompiling.
void ShaderProgram::unlink() {
    check_precondition(compiled_, "Cannot unlink/decompile program; program already not compiled!");
    for (ShaderBase* shader : units_) {
        if (shader != nullptr) {
            shader->detach_gl();
        }
    }
    compiled_ = false;
    linked_ = false;
    valid_ = false;
}

std::string ShaderProgram::info_log(unsigned object) {
    const bool shader = glIsShader(object) == GL_TRUE;
    GLint length = 0;
    if (shader) {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the terminating null, so any log is at least 1 long; the returned
    // string is cut at the first null.
    check_precondition(length >= 1, "Info log length is 0!");
    if (length < 1) {
        return "";
    }
    std::vector<char> buffer(static_cast<std::size_t>(length));
    if (shader) {
        glGetShaderInfoLog(object, length, nullptr, buffer.data());
    } else {
        glGetProgramInfoLog(object, length, nullptr, buffer.data());
    }
    return std::string(buffer.data());
}

std::string ShaderProgram::compile_log() const {
    std::string log = "#### Vantor Compile Log ####\n";
    // One section per attached unit, in unit order.
    for (const ShaderBase* shader : units_) {
        if (shader != nullptr) {
            log += "#### " + shader->name() + " shader ####\n";
            log += info_log(shader->gl_name());
        }
    }
    return log + "\n";
}

std::string ShaderProgram::link_log() const {
    return "#### Vantor Link Log ####\n" + info_log(gl_name_) + "\n";
}

void ShaderProgram::use(ShaderProgram* program) {
    // Returning before the checks keeps a repeated use of the current program free of OpenGL
    // calls.
    if (program == current_program) {
        return;
    }
    // The pointer is updated before the checks, so it follows the request even if they fail.
    current_program = program;
    if (program == nullptr) {
        glUseProgram(0);
        return;
    }
    check_precondition(program->compiled_, "Cannot use program; program is not compiled!");
    check_precondition(program->linked_, "Cannot use program; program is not linked!");
    check_precondition(program->valid_, "Cannot use program; program is not valid!");
    glUseProgram(program->gl_name_);
}

ShaderProgram* ShaderProgram::current() {
    return current_program;
}

int ShaderProgram::lookup(const std::string& name, bool uniform) {
    const auto cached = locations_.find(name);
    // A cached -1 is returned too, so a missing name is reported only on its first lookup.
    if (cached != locations_.end()) {
        return cached->second;
    }
    const GLint location = uniform ? glGetUniformLocation(gl_name_, name.c_str())
                                   : glGetAttribLocation(gl_name_, name.c_str());
    check_precondition(location != -1, "Could not get the location of the %s \"%s\"!",
                       uniform ? "uniform" : "attribute", name.c_str());
    check_precondition(location == -1 || location >= 0, "Invalid location %d!", location);
    locations_.emplace(name, location);
    return location;
}

bool ShaderProgram::has(const std::string& name, bool uniform) {
    if (locations_.count(name) == 0) {
        const GLint location = uniform ? glGetUniformLocation(gl_name_, name.c_str())
                                       : glGetAttribLocation(gl_name_, name.c_str());
        if (location == -1) {
            return false;
        }
        // A found name is cached, so a later uniform_location or attribute_location skips the
        // OpenGL query.
        locations_.emplace(name, location);
    }
    return true;
}

int ShaderProgram::uniform_location(const std::string& name) {
    return lookup(name, true);
}

int ShaderProgram::attribute_location(const std::string& name) {
    return lookup(name, false);
}

bool ShaderProgram::has_uniform(const std::string& name) {
    return has(name, true);
}

bool ShaderProgram::has_attribute(const std::string& name) {
    return has(name, false);
}

void ShaderProgram::pass_mat3(const std::string& name, const Mat3& matrix, bool column_major) {
    const int location = uniform_location(name);
    if (location == -1) {
        return;
    }
    // glUniform* writes to the current program, so this one must be current.
    check_precondition(current_program == this, "Program must be current to pass uniform!");
    glUniformMatrix3fv(location, 1, GL_FALSE, column_major_elements(matrix, column_major));
}

void ShaderProgram::pass_mat4(const std::string& name, const Mat4& matrix, bool column_major) {
    const int location = uniform_location(name);
    if (location == -1) {
        return;
    }
    check_precondition(current_program == this, "Program must be current to pass uniform!");
    glUniformMatrix4fv(location, 1, GL_FALSE, column_major_elements(matrix, column_major));
}

void ShaderProgram::pass_model(const Mat4& model) {
    model_ = model;
    // Normals transform with the inverse transpose of the model matrix, which keeps them
    // perpendicular to surfaces under non-uniform scaling.
    const Mat3 normal(inverse(transpose(model_)));
    pass_mat4_if_present("mat_M", model_);
    if (has_uniform("mat_N")) {
        pass_mat3("mat_N", normal);
    }
    pass_products();
}

void ShaderProgram::pass_view(const Mat4& view) {
    view_ = view;
    pass_mat4_if_present("mat_V", view_);
    if (has_uniform("mat_Vinv")) {
        // The inverse view is computed only when the program uses mat_Vinv.
        pass_mat4("mat_Vinv", inverse(view_));
    }
    pass_products();
}

void ShaderProgram::pass_projection(const Mat4& projection) {
    projection_ = projection;
    pass_mat4_if_present("mat_P", projection_);
    pass_products();
}

void ShaderProgram::pass_mat4_if_present(const char* name, const Mat4& matrix) {
    if (has_uniform(name)) {
        pass_mat4(name, matrix);
    }
}

// Every change of M, V or P changes the products, so each of the three passes ends here.
void ShaderProgram::pass_products() {
    // mat_PVM = P * V * M, so a column vector is multiplied by M first and by P last.
    const Mat4 view_model = view_ * model_;
    pass_mat4_if_present("mat_VM", view_model);
    pass_mat4_if_present("mat_PVM", projection_ * view_model);
}

void ShaderProgram::pass_matrices(const Mat4& projection, const Mat4& view, const Mat4& model) {
    // Each pass ends in pass_products, so the products are uploaded three times. The intermediate
    // uploads mix new and old matrices; the last one, after P, holds all three new values.
    pass_model(model);
    pass_view(view);
    pass_projection(projection);
}

}  // namespace Vantor::Shading
