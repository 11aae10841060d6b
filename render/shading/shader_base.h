#pragma once

#include <string>
#include <vector>

#include "varying.h"

namespace Zeph {
class Context;
}

namespace Vantor::Shading {

class ShaderProgram;

// A shader whose GLSL source is generated around small pieces of user code (or given whole)
// and compiled into an OpenGL shader object. Owned by the program it is attached to.
class ShaderBase {
  public:
    virtual ~ShaderBase();
    ShaderBase(const ShaderBase&) = delete;
    ShaderBase& operator=(const ShaderBase&) = delete;

    // Supplies a complete source instead of a generated one; nothing is added to it.
    virtual void set_source(const std::string& text);
    // Builds the source; the owning program calls it once for a shader not yet generated.
    virtual void generate();

    void compile();
    void uncompile();
    void attach_gl();
    void detach_gl();
    // Appends the text of every varying for one section, then `newlines` newline characters.
    void emit_varyings(VaryingMode mode, Space space, int newlines);

    const std::string& name() const { return name_; }
    unsigned shader_type() const { return shader_type_; }
    const std::string& source() const { return source_; }
    unsigned gl_name() const { return gl_name_; }
    bool generated() const { return generated_; }
    bool compiled() const { return compiled_; }
    ShaderProgram* parent() const { return parent_; }
    Zeph::Context* context() const { return context_; }
    const std::vector<Varying>& varyings() const { return varyings_; }

  protected:
    ShaderBase(Zeph::Context* context, unsigned shader_type, const std::string& name);

    // Replaces the source by the version line and the structure declarations. False when the
    // shader has no parent: the stage text is then not written either.
    bool generate_header();
    // Stores user code; code can only be given before generation.
    void set_string(std::string& target, const std::string& text);
    Stage stage() const;
    std::string& source_text() { return source_; }

  private:
    friend class ShaderProgram;  // sets the parent when the shader is attached

    std::string name_;
    unsigned shader_type_;
    std::string source_;
    unsigned gl_name_ = 0;
    bool generated_ = false;
    bool compiled_ = false;
    ShaderProgram* parent_ = nullptr;
    Zeph::Context* context_;
    std::vector<Varying> varyings_;
};

// The GLSL version number for an OpenGL version, e.g. "400" for 4.0; empty when the version
// has no matching GLSL version.
std::string glsl_version_number(int major, int minor);

}  // namespace Vantor::Shading
