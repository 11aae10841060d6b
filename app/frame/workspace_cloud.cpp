/*
 * Turns the points into one drawable object: each point becomes a vertex of the same colour with
 * its own index, and both buffers are uploaded before the object is returned.
 */
#include "app/frame/workspace_cloud.h"

#include <cstdint>

#include "render/objects.h"
#include "render/vertex.h"

using IkMath::Vec3;

std::unique_ptr<Vantor::Objects::ObjectRaw> build_workspace_cloud(const std::vector<Vec3>& points) {
    const int count = static_cast<int>(points.size());
    auto cloud = std::make_unique<Vantor::Objects::ObjectRaw>(count, count, 1, false);
    Vantor::Vertex vertex;
    vertex.set_color(0.12f, 0.16f, 0.35f, 1);
    std::uint32_t next_index = 0;
    for (const Vec3& point : points) {
        vertex.set_position(point(0), point(1), point(2), 1);
        cloud->add_vertex(vertex);
        // Indices run 0 to count − 1, one per point, in the points' order.
        cloud->add_index(next_index++);
    }
    cloud->update_vertex_buffer();
    cloud->update_index_buffers();
    return cloud;
}
