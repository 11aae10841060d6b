#include "app/frame/ground_grid.h"

#include <cstdint>

#include "render/objects.h"
#include "render/vertex.h"

using IkMath::Vec3;

std::array<Vec3, 44> ground_grid_line_ends() {
    std::array<Vec3, 44> ends;
    int next = 0;
    for (int i = -5; i <= 5; ++i) {
        ends[next++] = Vec3(-5, 0, i);
        ends[next++] = Vec3(5, 0, i);
    }
    for (int j = -5; j <= 5; ++j) {
        ends[next++] = Vec3(j, 0, -5);
        ends[next++] = Vec3(j, 0, 5);
    }
    return ends;
}

std::unique_ptr<Vantor::Objects::ObjectRaw> build_ground_grid() {
    auto grid = std::make_unique<Vantor::Objects::ObjectRaw>(44, 22, 2, false);
    Vantor::Vertex vertex;
    vertex.set_color(0.2f, 0.2f, 0.2f, 1);
    const std::array<Vec3, 44> ends = ground_grid_line_ends();
    std::uint32_t next_index = 0;
    for (size_t line = 0; line < 22; ++line) {
        for (const Vec3& end : {ends[2 * line], ends[2 * line + 1]}) {
            vertex.set_position(end(0), end(1), end(2), 1);
            grid->add_vertex(vertex);
        }
        grid->add_index(next_index++);
        grid->add_index(next_index++);
    }
    grid->update_vertex_buffer();
    grid->update_index_buffers();
    return grid;
}
