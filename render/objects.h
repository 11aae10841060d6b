#pragma once

// Retained drawable objects: a vertex list with its GPU copy, named meshes over it and named
// materials, all owned by the object.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "buffer_object.h"
#include "materials.h"
#include "mesh.h"
#include "vertex.h"

namespace Vantor::Objects {

class ObjectBase {
  public:
    explicit ObjectBase(int preallocated_vertices);
    // Destroys the vertex buffer, then the meshes, then the materials.
    virtual ~ObjectBase();
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;

    // Re-specifies the vertex buffer from the whole vertex list.
    void update_vertex_buffer();
    void update_index_buffers();
    // Draws every mesh in name order with the current program.
    void draw(int instances, bool with_adjacency);

    std::vector<Vertex> vertices;
    std::map<std::string, std::unique_ptr<Mesh>> meshes;
    std::map<std::string, std::unique_ptr<Materials::MaterialBase>> materials;
    std::unique_ptr<BufferObject> vertex_buffer;
    // The number given to the constructor; adding past it is reported.
    int reserved_vertices;
};

// An object built by hand: one mesh "[RawMesh]" with the material "[RawMaterial]".
class ObjectRaw : public ObjectBase {
  public:
    ObjectRaw(int vertex_count, int face_count, int vertices_per_face, bool stripped);
    ~ObjectRaw() override;

    void add_vertex(const Vertex& vertex);
    void add_index(std::uint32_t index);
};

}  // namespace Vantor::Objects
