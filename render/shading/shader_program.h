#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "../../math/matrix.h"

namespace Vantor {
struct Vertex;
}

namespace Vantor::Shading {

class ShaderBase;
class ShaderVertex;
class ShaderFragment;

// One OpenGL program object with the shaders it owns: drives their generation and
// compilation, links, reports logs, becomes current, caches uniform and attribute locations
// and uploads the model, view and projection matrices together with the matrices derived
// from them (mat_VM, mat_PVM, mat_Vinv, mat_N).
class ShaderProgram {
  public:
    static constexpr int UNIT_COUNT = 5;
    static constexpr int VERTEX_UNIT = 0;
    static constexpr int FRAGMENT_UNIT = 4;

    // Creates the OpenGL program; M, V and P start as the identity.
    ShaderProgram();
    // Unlinks if needed, deletes the shaders of all units, then the OpenGL program.
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Takes ownership of the shader and becomes its parent. Does nothing when the unit is
    // taken or the shader already belongs to a program.
    void attach(ShaderBase* shader, int unit);
    void attach_vertex(ShaderVertex* shader);
    void attach_fragment(ShaderFragment* shader);

    void generate_shaders();
    void compile_shaders();
    void link();
    // generate_shaders, compile_shaders and link.
    void build();
    void unlink();

    std::string compile_log() const;
    std::string link_log() const;
    // The information log of a shader or program object; empty when there is none.
    static std::string info_log(unsigned object);

    // Makes the program (or none) current; the only caller of glUseProgram in the system.
    static void use(ShaderProgram* program);
    static ShaderProgram* current();

    // Cached lookups that report a missing name through a precondition; -1 when missing.
    int uniform_location(const std::string& name);
    int attribute_location(const std::string& name);
    // Cached lookups that report nothing; a missing name is not cached.
    bool has_uniform(const std::string& name);
    bool has_attribute(const std::string& name);

    // Upload one matrix uniform (transposed to column order unless already column-major);
    // a uniform the program lacks is skipped.
    void pass_mat3(const std::string& name, const IkMath::Mat3& matrix, bool column_major = false);
    void pass_mat4(const std::string& name, const IkMath::Mat4& matrix, bool column_major = false);
    // Store the matrix and upload it with the matrices derived from it.
    void pass_model(const IkMath::Mat4& model);
    void pass_view(const IkMath::Mat4& view);
    void pass_projection(const IkMath::Mat4& projection);
    // pass_model(M), pass_view(V), pass_projection(P), in that order.
    void pass_matrices(const IkMath::Mat4& projection, const IkMath::Mat4& view,
                       const IkMath::Mat4& model);

    // Binding of vertex records to the named attributes; defined with the vertex data
    // (render/), which knows the record's layout.
    void set_attribute_pointer(const std::string& name, int components, std::size_t offset,
                               int stride);
    void enable_vertex_attributes(bool with_position, bool with_normal, bool with_texcoord,
                                  bool with_tangent, bool with_color);
    // Draws count records from memory as faces of vertices_per_face (one temporary buffer).
    void draw_vertices(const Vertex* vertices, int count, int vertices_per_face, bool stripped);

    bool compiled() const { return compiled_; }
    bool linked() const { return linked_; }
    bool valid() const { return valid_; }
    unsigned gl_name() const { return gl_name_; }
    ShaderBase* shader(int unit) const { return units_[unit]; }
    const IkMath::Mat4& model() const { return model_; }
    const IkMath::Mat4& view() const { return view_; }
    const IkMath::Mat4& projection() const { return projection_; }

  private:
    int lookup(const std::string& name, bool uniform);
    bool has(const std::string& name, bool uniform);
    // Uploads the matrix only when the program has the uniform, so nothing is reported.
    void pass_mat4_if_present(const char* name, const IkMath::Mat4& matrix);
    // Uploads mat_VM and mat_PVM from the stored M, V and P.
    void pass_products();

    bool compiled_ = false;
    bool linked_ = false;
    bool valid_ = false;
    unsigned gl_name_ = 0;
    std::map<std::string, int> locations_;
    ShaderBase* units_[UNIT_COUNT] = {};
    IkMath::Mat4 model_;
    IkMath::Mat4 view_;
    IkMath::Mat4 projection_;
};

}  // namespace Vantor::Shading
