/*
 * Wraps four GLEW entry points with static forwarders. Each forwarder appends its call's arguments
 * to the live GlCallLog and then calls the saved driver function. The constructor saves the
 * current pointers before installing the forwarders, and the destructor puts them back. Because
 * active_ holds a single instance, only one log should be alive at a time.
 */
#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

// Records the OpenGL calls that programs make for use, location lookup and matrix upload,
// by swapping GLEW's function pointers while it lives; every call still reaches OpenGL.
class GlCallLog {
  public:
    // One matrix upload, where size is 3 or 4 and values holds the first size × size floats read
    // from the uploaded pointer.
    struct Upload {
        GLint location;
        int size;  // 3 or 4
        std::vector<float> values;
    };

    GlCallLog() {
        active_ = this;
        use_program_ = __glewUseProgram;
        uniform_location_ = __glewGetUniformLocation;
        matrix3_ = __glewUniformMatrix3fv;
        matrix4_ = __glewUniformMatrix4fv;
        __glewUseProgram = &use_program;
        __glewGetUniformLocation = &get_uniform_location;
        __glewUniformMatrix3fv = &uniform_matrix3;
        __glewUniformMatrix4fv = &uniform_matrix4;
    }
    ~GlCallLog() {
        __glewUseProgram = use_program_;
        __glewGetUniformLocation = uniform_location_;
        __glewUniformMatrix3fv = matrix3_;
        __glewUniformMatrix4fv = matrix4_;
        // It is cleared only after the pointers are restored, so no forwarder can reach this
        // instance once it is gone.
        active_ = nullptr;
    }
    GlCallLog(const GlCallLog&) = delete;
    GlCallLog& operator=(const GlCallLog&) = delete;

    std::vector<GLuint> used_programs;
    std::vector<std::string> uniform_lookups;
    std::vector<Upload> uploads;

  private:
    static void GLAPIENTRY use_program(GLuint program) {
        active_->used_programs.push_back(program);
        active_->use_program_(program);
    }
    static GLint GLAPIENTRY get_uniform_location(GLuint program, const GLchar* name) {
        // A copy of the name is stored, since the caller's string need not outlive the call.
        active_->uniform_lookups.push_back(name);
        return active_->uniform_location_(program, name);
    }
    static void GLAPIENTRY uniform_matrix3(GLint location, GLsizei count, GLboolean transpose,
                                           const GLfloat* value) {
        // Only the first 3 × 3 matrix is recorded, whatever count says, while count and transpose
        // are passed on unchanged.
        active_->uploads.push_back({location, 3, std::vector<float>(value, value + 9)});
        active_->matrix3_(location, count, transpose, value);
    }
    static void GLAPIENTRY uniform_matrix4(GLint location, GLsizei count, GLboolean transpose,
                                           const GLfloat* value) {
        active_->uploads.push_back({location, 4, std::vector<float>(value, value + 16)});
        active_->matrix4_(location, count, transpose, value);
    }

    // It is static because the forwarders are plain function pointers with no object argument; it
    // points at the one instance that records.
    static inline GlCallLog* active_ = nullptr;
    PFNGLUSEPROGRAMPROC use_program_;
    PFNGLGETUNIFORMLOCATIONPROC uniform_location_;
    PFNGLUNIFORMMATRIX3FVPROC matrix3_;
    PFNGLUNIFORMMATRIX4FVPROC matrix4_;
};
