#include "app/frame/ground_grid.h"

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
