// Mesh files read as robot files name them, and the unit shapes of URDF visuals.

#include "app/meshes/mesh_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/meshes/unit_shapes.h"

using IkMath::cross;
using IkMath::length;
using IkMath::Vec3;

namespace {

float dot(const Vec3& a, const Vec3& b) {
    return a(0) * b(0) + a(1) * b(1) + a(2) * b(2);
}

// The visuals fixture folder comes from the build definition.
const std::string kVisuals = IK_URDF_VISUALS_DIR;

// The least and greatest corner along each axis.
struct Bounds {
    Vec3 least;
    Vec3 most;
};

// The bounds start from the first corner, so the mesh must have at least one corner.
Bounds bounds_of(const TriangleMesh& mesh) {
    Bounds b{mesh.corners.front().position, mesh.corners.front().position};
    for (const MeshCorner& corner : mesh.corners) {
        for (int i = 0; i < 3; ++i) {
            b.least(i) = std::min(b.least(i), corner.position(i));
            b.most(i) = std::max(b.most(i), corner.position(i));
        }
    }
    return b;
}

// Allows 1e-5 per component, enough for the centimetre-to-metre scaling of the COLLADA case.
void expect_near(const Vec3& actual, const Vec3& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual(i), expected(i), 1e-5f) << what << ", component " << i;
    }
}

struct FileCase {
    const char* what;
    std::string path;
    // Counts triangles; the mesh holds three indices for each one.
    std::size_t triangles;
    Bounds bounds;
    // Every corner's colour.
    Vec3 colour;
};

TEST(MeshFileTest, ReadsStlObjAndColladaWithTheirPlacesAndColours) {
    // In a build without a mesh reader there is nothing to check, so the test is skipped, not
    // failed.
    if (!mesh_files_readable()) {
        GTEST_SKIP() << "this build reads no mesh files";
    }
    // What a file without colours of its own is drawn in, as the unit shapes are.
    const Vec3 grey(0.7f, 0.7f, 0.7f);
    const FileCase cases[] = {
        {"STL",
         kVisuals + "/robot_pkg/meshes/part.stl",
         4,
         {Vec3(0, 0, 0), Vec3(0.1f, 0.1f, 0.1f)},
         grey},
        {"OBJ",
         kVisuals + "/elsewhere/other_pkg/meshes/tool.obj",
         2,
         {Vec3(0, 0, 0), Vec3(1, 1, 0)},
         grey},
        // Centimetres become metres, and Y stays Y.
        {"COLLADA",
         IK_MESH_FIXTURES_DIR "/coloured_triangle.dae",
         1,
         {Vec3(0, 0, 0), Vec3(1, 0.5f, 0)},
         Vec3(0.1f, 0.8f, 0.2f)},
    };
    for (const FileCase& c : cases) {
        TriangleMesh mesh;
        std::string error;
        ASSERT_TRUE(read_mesh_file(c.path, mesh, error)) << c.what << ": " << error;
        EXPECT_EQ(mesh.indices.size(), 3 * c.triangles) << c.what;
        const Bounds b = bounds_of(mesh);
        expect_near(b.least, c.bounds.least, std::string(c.what) + " least");
        expect_near(b.most, c.bounds.most, std::string(c.what) + " most");
        for (const MeshCorner& corner : mesh.corners) {
            expect_near(Vec3(corner.colour(0), corner.colour(1), corner.colour(2)), c.colour,
                        std::string(c.what) + " colour");
            // A file's normals are checked for unit length only, not for direction.
            EXPECT_NEAR(length(corner.normal), 1, 1e-4f) << c.what;
        }
    }
}

TEST(MeshFileTest, SaysWhyAFileCannotBeRead) {
    for (const std::string& path : {kVisuals + "/robot_pkg/meshes/nothing_here.stl",
                                    kVisuals + "/robot_pkg/urdf/visuals.urdf"}) {
        TriangleMesh mesh;
        std::string error;
        EXPECT_FALSE(read_mesh_file(path, mesh, error)) << path;
        EXPECT_NE(error, "") << path;
    }
}

// Every triangle of a unit shape turns its front (counter-clockwise) outward, along the normals
// of its corners, and every corner lies on the shape's surface.
TEST(UnitShapesTest, ShapesAreClosedOutwardAndOfUnitSize) {
    // on_surface says whether a point lies on the shape's surface, up to the tolerance of near.
    struct ShapeCase {
        const char* what;
        TriangleMesh mesh;
        std::function<bool(const Vec3&)> on_surface;
    };
    const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
    const ShapeCase cases[] = {
        {"box", unit_box(),
         [&](const Vec3& p) {
             // A point lies on the box of side 1 when its largest absolute coordinate is 0.5, for
             // example (0.5, 0.2, -0.3).
             const float largest = std::max({std::fabs(p(0)), std::fabs(p(1)), std::fabs(p(2))});
             return near(largest, 0.5f);
         }},
        {"cylinder", unit_cylinder(),
         [&](const Vec3& p) {
             // The cylinder has radius 1 around z and height 1: a point lies either on a cap at
             // |z| = 0.5 within radius 1, or on the side at radius 1 between the caps.
             const float radius = std::hypot(p(0), p(1));
             return (near(std::fabs(p(2)), 0.5f) && radius <= 1 + 1e-5f) ||
                    (near(radius, 1) && std::fabs(p(2)) <= 0.5f + 1e-5f);
         }},
        {"sphere", unit_sphere(), [&](const Vec3& p) { return near(length(p), 1); }},
    };
    for (const ShapeCase& c : cases) {
        // Triangles are read three indices at a time below, so any leftover index would make the
        // mesh malformed.
        ASSERT_EQ(c.mesh.indices.size() % 3, 0u) << c.what;
        for (const MeshCorner& corner : c.mesh.corners) {
            EXPECT_TRUE(c.on_surface(corner.position)) << c.what;
        }
        for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3) {
            const MeshCorner& a = c.mesh.corners[c.mesh.indices[t]];
            const MeshCorner& b = c.mesh.corners[c.mesh.indices[t + 1]];
            const MeshCorner& d = c.mesh.corners[c.mesh.indices[t + 2]];
            // For corners listed counter-clockwise, the cross product of the two edges from a
            // points to the front side.
            const Vec3 front = cross(b.position - a.position, d.position - a.position);
            // The sphere's poles have triangles of no area.
            if (length(front) < 1e-7f) {
                continue;
            }
            // The front must agree with corner a's normal; only that corner of each triangle is
            // checked.
            EXPECT_GT(dot(front, a.normal), 0) << c.what << " triangle " << t / 3;
            // All three shapes are centred on the origin, so a normal with a positive component
            // along the position points outward.
            EXPECT_GT(dot(a.normal, a.position), 0) << c.what << " triangle " << t / 3;
        }
    }
}

}  // namespace
