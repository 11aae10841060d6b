#pragma once

// Triangles to draw a robot's link with: corners with their normals and colours, and three
// corner indices per triangle.

#include <cstdint>
#include <vector>

#include "math/matrix.h"

struct MeshCorner {
    IkMath::Vec3 position;
    IkMath::Vec3 normal;
    IkMath::Vec4 colour;
};

struct TriangleMesh {
    std::vector<MeshCorner> corners;
    std::vector<std::uint32_t> indices;
};
