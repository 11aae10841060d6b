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

#ifdef __EMSCRIPTEN__
// Browsers that draw WebGL lines through an emulation which clips in the fragment shader drop a
// whole line when one of its ends lies behind the camera: at the start view that is every line
// toward the viewer on the left half of the ground. Drawn one cell at a time, only the cells
// behind the camera are lost, and those are out of view anyway.
constexpr int kSegmentsPerLine = 10;
#else
constexpr int kSegmentsPerLine = 1;
#endif

std::unique_ptr<Vantor::Objects::ObjectRaw> build_ground_grid() {
    constexpr int kLines = 22;
    constexpr int kSegments = kLines * kSegmentsPerLine;
    auto grid = std::make_unique<Vantor::Objects::ObjectRaw>(2 * kSegments, kSegments, 2, false);
    Vantor::Vertex vertex;
    vertex.set_color(0.2f, 0.2f, 0.2f, 1);
    const std::array<Vec3, 44> ends = ground_grid_line_ends();
    std::uint32_t next_index = 0;
    for (int line = 0; line < kLines; ++line) {
        const Vec3& from = ends[2 * line];
        const Vec3& to = ends[2 * line + 1];
        const auto at = [&](int step) {
            const float t = static_cast<float>(step) / kSegmentsPerLine;
            return Vec3(from(0) + (to(0) - from(0)) * t, from(1) + (to(1) - from(1)) * t,
                        from(2) + (to(2) - from(2)) * t);
        };
        for (int segment = 0; segment < kSegmentsPerLine; ++segment) {
            for (const Vec3& end : {at(segment), at(segment + 1)}) {
                vertex.set_position(end(0), end(1), end(2), 1);
                grid->add_vertex(vertex);
            }
            grid->add_index(next_index++);
            grid->add_index(next_index++);
        }
    }
    grid->update_vertex_buffer();
    grid->update_index_buffers();
    return grid;
}
