/*
 * Holds an object's vertices, their GPU copy, and the meshes and materials drawn from them.
 * Vertices and indices are appended to lists, update_vertex_buffer and update_index_buffers upload
 * the whole lists, and draw goes through the meshes in name order. ObjectRaw sets up one mesh and
 * one material under fixed names and appends within the counts it reserved.
 */
#include "render/objects.h"

#include <cstddef>

#include "math/precondition.h"

using IkMath::check_precondition;

namespace Vantor::Objects {

namespace {

const char* const RAW_MESH = "[RawMesh]";
const char* const RAW_MATERIAL = "[RawMaterial]";

}  // namespace

ObjectBase::ObjectBase(int preallocated_vertices) : reserved_vertices(preallocated_vertices) {
    check_precondition(preallocated_vertices >= 0,
                       "Cannot preallocate a negative number (%d) of vertices!",
                       preallocated_vertices);
    // Reserving ahead keeps the list from reallocating while vertices are added up to the reserved
    // count.
    if (preallocated_vertices > 0) {
        vertices.reserve(static_cast<std::size_t>(preallocated_vertices));
    }
    vertex_buffer = std::make_unique<BufferObject>(0, 2);
}

ObjectBase::~ObjectBase() {
    // Clearing explicitly destroys the meshes before the materials, where member order alone would
    // destroy the materials first.
    vertex_buffer.reset();
    meshes.clear();
    materials.clear();
}

void ObjectBase::update_vertex_buffer() {
    check_precondition(!vertices.empty(),
                       "Cannot update object VBOs if the object contains no vertices!");
    // Each upload sends the whole list, sizeof(Vertex) bytes per vertex.
    vertex_buffer->store(sizeof(Vertex) * vertices.size(), vertices.data());
}

void ObjectBase::update_index_buffers() {
    for (auto& [name, mesh] : meshes) {
        mesh->update_index_buffer();
    }
}

void ObjectBase::draw(int instances, bool with_adjacency) {
    check_precondition(instances > 0, "Number of instances to draw must be positive (got %d)!",
                       instances);
    for (auto& [name, mesh] : meshes) {
        mesh->draw(instances, with_adjacency);
    }
}

ObjectRaw::ObjectRaw(int vertex_count, int face_count, int vertices_per_face, bool stripped)
    : ObjectBase(vertex_count) {
    // The index reservation is faces times vertices per face: ten triangles reserve 30 indices.
    meshes[RAW_MESH] = std::make_unique<Mesh>(this, RAW_MATERIAL, vertices_per_face, stripped,
                                              face_count * vertices_per_face);
    materials[RAW_MATERIAL] = std::make_unique<Materials::Material2D>("[SphereMaterial]");
}

ObjectRaw::~ObjectRaw() = default;

void ObjectRaw::add_vertex(const Vertex& vertex) {
    check_precondition(static_cast<int>(vertices.size()) < reserved_vertices,
                       "Vertex exceeds the number of vertices reserved (%d)!", reserved_vertices);
    vertices.push_back(vertex);
}

void ObjectRaw::add_index(std::uint32_t index) {
    // at() finds the mesh that the constructor inserted under this name.
    Mesh& mesh = *meshes.at(RAW_MESH);
    check_precondition(static_cast<int>(mesh.indices.size()) < mesh.reserved_indices,
                       "Index (%u) exceeds the number of indices reserved (%d)!", index,
                       mesh.reserved_indices);
    mesh.indices.push_back(index);
}

}  // namespace Vantor::Objects
