/*
 * Builds the grey unit box, cylinder and sphere as indexed triangles. Faces with different normals
 * do not share corners: each box face has its own four, and each cap triangle of the cylinder has
 * its own three. Each triangle with area winds counter-clockwise seen from outside.
 */
#include "app/meshes/unit_shapes.h"

#include <cmath>

using IkMath::Vec3;
using IkMath::Vec4;

namespace {

const Vec4 GREY(0.7f, 0.7f, 0.7f, 1);
constexpr int ROUND_SEGMENTS = 32;
constexpr int SPHERE_RINGS = 16;

void add_corner(TriangleMesh& mesh, const Vec3& position, const Vec3& normal) {
    mesh.corners.push_back({position, normal, GREY});
}

// The quad of the last four corners added, counter-clockwise seen from outside.
void add_quad(TriangleMesh& mesh) {
    // Needs at least four corners already added; the pairs 0, 1, 2 and 0, 2, 3 split the quad
    // along its diagonal from the first corner to the third.
    const auto first = static_cast<std::uint32_t>(mesh.corners.size() - 4);
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
        mesh.indices.push_back(first + corner);
    }
}

// IkMath has no vector sum: a plus b times factor.
Vec3 along(const Vec3& a, const Vec3& b, float factor) {
    return Vec3(a(0) + factor * b(0), a(1) + factor * b(1), a(2) + factor * b(2));
}

// Segment 8 of 32 is at π/2, giving (0, 1, 0); segment 32 comes back to (1, 0, 0), which closes
// the cylinder's last segment.
Vec3 round_direction(int segment) {
    const float angle = 2 * static_cast<float>(M_PI) * static_cast<float>(segment) / ROUND_SEGMENTS;
    return Vec3(std::cos(angle), std::sin(angle), 0);
}

}  // namespace

TriangleMesh unit_box() {
    TriangleMesh mesh;
    // Each face: its outward axis, and two axes along it whose cross product is that axis.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            Vec3 normal(0, 0, 0);
            normal(axis) = side;
            Vec3 u(0, 0, 0);
            Vec3 v(0, 0, 0);
            // Flipping u with side keeps u × v along the outward normal: for axis 0 and side −1, u
            // = (0, −0.5, 0) and v = (0, 0, 0.5) give −x.
            u((axis + 1) % 3) = 0.5f * side;
            v((axis + 2) % 3) = 0.5f;
            const Vec3 centre = 0.5f * normal;
            add_corner(mesh, centre - u - v, normal);
            add_corner(mesh, along(centre, u, 1) - v, normal);
            add_corner(mesh, along(along(centre, u, 1), v, 1), normal);
            add_corner(mesh, along(centre - u, v, 1), normal);
            add_quad(mesh);
        }
    }
    return mesh;
}

TriangleMesh unit_cylinder() {
    TriangleMesh mesh;
    const Vec3 half(0, 0, 0.5f);
    for (int s = 0; s < ROUND_SEGMENTS; ++s) {
        const Vec3 a = round_direction(s);
        const Vec3 b = round_direction(s + 1);
        add_corner(mesh, a - half, a);
        add_corner(mesh, b - half, b);
        add_corner(mesh, along(b, half, 1), b);
        add_corner(mesh, along(a, half, 1), a);
        add_quad(mesh);
        // The caps as fans of triangles around their centres.
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 normal(0, 0, side);
            const auto first = static_cast<std::uint32_t>(mesh.corners.size());
            add_corner(mesh, side * half, normal);
            // The bottom cap takes its rim corners in the reverse order of the top, so it too
            // winds counter-clockwise, seen from below.
            add_corner(mesh, along(side > 0 ? a : b, half, side), normal);
            add_corner(mesh, along(side > 0 ? b : a, half, side), normal);
            mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
        }
    }
    return mesh;
}

TriangleMesh unit_sphere() {
    TriangleMesh mesh;
    // Rings from the south pole to the north, each with one corner more than it has segments.
    for (int ring = 0; ring <= SPHERE_RINGS; ++ring) {
        const float polar = static_cast<float>(M_PI) * static_cast<float>(ring) / SPHERE_RINGS;
        for (int s = 0; s <= ROUND_SEGMENTS; ++s) {
            const Vec3 around = round_direction(s);
            // Ring 0 (polar 0) puts every corner at (0, 0, −1) and ring 16 puts every corner at
            // (0, 0, 1); a direction of length 1 is its own normal.
            const Vec3 direction = along(std::sin(polar) * around, Vec3(0, 0, 1), -std::cos(polar));
            add_corner(mesh, direction, direction);
        }
    }
    // With 33 corners per ring, the corner above index a is a + 33: ring 0, segment 0 gives
    // triangles 0, 1, 34 and 0, 34, 33, and at the poles one triangle of each pair has no area.
    const std::uint32_t row = ROUND_SEGMENTS + 1;
    for (std::uint32_t ring = 0; ring < SPHERE_RINGS; ++ring) {
        for (std::uint32_t s = 0; s < ROUND_SEGMENTS; ++s) {
            const std::uint32_t a = ring * row + s;
            const std::uint32_t b = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    return mesh;
}
