#pragma once

// A set of faces over the vertices of an object: the index list, its GPU copy and the names of
// the materials it is drawn with.

#include <cstdint>
#include <string>
#include <vector>

#include "buffer_object.h"

namespace Vantor::Objects {

class ObjectBase;

class Mesh {
  public:
    Mesh(ObjectBase* object, const std::string& material_name, int vertices_per_face, bool stripped,
         int preallocated_indices);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Re-specifies the index buffer from the whole index list.
    void update_index_buffer();
    // Draws the faces with the current program; several instances through instanced drawing.
    void draw(int instances, bool with_adjacency);

    ObjectBase* object;
    int vertices_per_face;
    unsigned mode;
    std::vector<std::string> material_names;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> adjacency_indices;
    BufferObject index_buffer;
    BufferObject adjacency_index_buffer;
    // The number given to the constructor; adding past it is reported.
    int reserved_indices;

  private:
    void draw_indexed(unsigned draw_mode, const std::vector<std::uint32_t>& list,
                      const BufferObject& buffer, int instances);
};

}  // namespace Vantor::Objects
