// A link's visuals read from a small robot file: their shapes, sizes and colours, the files
// their meshes name, and where each one is as the joints move.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "kinematics/urdf/mesh_paths.h"
#include "kinematics/urdf/urdf_loader.h"

using IkMath::Mat4;
using IkMath::Vec3;
using Linkra::find_mesh_file;
using Linkra::UrdfVisual;

namespace {

// IK_URDF_VISUALS_DIR is defined at build time. kPart and kTool are where the two mesh names
// should resolve.
const std::string kFixtures = IK_URDF_VISUALS_DIR;
const std::string kUrdf = kFixtures + "/robot_pkg/urdf/visuals.urdf";
const std::string kPart = kFixtures + "/robot_pkg/meshes/part.stl";
const std::string kTool = kFixtures + "/elsewhere/other_pkg/meshes/tool.obj";

// The top three rows of column c. Columns 0 to 2 are the visual's axes scaled by its size, and
// column 3 is its origin.
Vec3 column(const Mat4& m, int c) {
    return Vec3(m(0, c), m(1, c), m(2, c));
}

void expect_near(const Vec3& actual, const Vec3& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual(i), expected(i), 1e-5f) << what << ", component " << i;
    }
}

class UrdfVisualsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        robot = Linkra::load_urdf_file(kUrdf, {}, error, {kFixtures + "/elsewhere"});
        ASSERT_NE(robot, nullptr) << error;
        ASSERT_EQ(robot->visuals.size(), 6u);
    }

    // The visual of the link with that shape.
    const UrdfVisual& visual(const std::string& link, UrdfVisual::Shape shape) const {
        // The first visual matching both the link and the shape is returned.
        for (const UrdfVisual& v : robot->visuals) {
            if (v.link == link && v.shape == shape) {
                return v;
            }
        }
        ADD_FAILURE() << "no such visual on " << link;
        // After recording the failure, a reference is still returned so the caller can go on.
        // front() is valid because SetUp asserted six visuals.
        return robot->visuals.front();
    }

    std::unique_ptr<Linkra::UrdfRobot> robot;
};

TEST_F(UrdfVisualsTest, ShapesSizesColoursAndMeshFilesAreTheFiles) {
    using Shape = UrdfVisual::Shape;
    struct Expected {
        const char* link;
        Shape shape;
        Vec3 scale;
        bool coloured;
        Vec3 colour;
        std::string mesh_path;
    };
    // The scale is a box's sizes, a cylinder's (radius, radius, length), a sphere's radius three
    // times, or a mesh's scale. The colour is checked only when coloured is true.
    const Expected expected[] = {
        {"base", Shape::BOX, Vec3(0.2f, 0.3f, 0.4f), true, Vec3(1, 0, 0), ""},
        // A material named in the visual and defined once for the robot.
        {"arm", Shape::CYLINDER, Vec3(0.05f, 0.05f, 0.5f), true, Vec3(0, 0, 1), ""},
        {"arm", Shape::MESH, Vec3(2, 2, 2), false, Vec3(0, 0, 0), kPart},
        {"hand", Shape::SPHERE, Vec3(0.05f, 0.05f, 0.05f), false, Vec3(0, 0, 0), ""},
        {"hand", Shape::MESH, Vec3(1, 1, 1), false, Vec3(0, 0, 0), kTool},
        // Named relative to the file's folder, where it is not.
        {"camera", Shape::MESH, Vec3(1, 1, 1), false, Vec3(0, 0, 0), ""},
    };
    for (const Expected& e : expected) {
        const UrdfVisual& v = visual(e.link, e.shape);
        const std::string what =
            std::string(e.link) + " visual " + std::to_string(static_cast<int>(e.shape));
        expect_near(v.scale, e.scale, what);
        EXPECT_EQ(v.coloured, e.coloured) << what;
        if (e.coloured) {
            expect_near(Vec3(v.colour(0), v.colour(1), v.colour(2)), e.colour, what);
            EXPECT_FLOAT_EQ(v.colour(3), 1) << what;
        }
        // An empty expected path means the mesh file was not found, or the visual is not a mesh.
        EXPECT_EQ(std::filesystem::path(v.mesh_path), std::filesystem::path(e.mesh_path)) << what;
    }
    // The mesh name is kept as the file wrote it, even when no file was found for it.
    EXPECT_EQ(visual("camera", Shape::MESH).mesh, "meshes/missing.stl");
}

TEST_F(UrdfVisualsTest, VisualsFollowTheirLinksAsTheJointsTurn) {
    using Shape = UrdfVisual::Shape;
    // The expected columns imply the shoulder turns about z and the elbow about the arm's y axis.
    // For example, the tool's x axis becomes Rz(shoulder) · Ry(elbow) applied to (1, 0, 0).
    const float shoulder = 0.7f;
    const float elbow = -0.4f;
    robot->set_joint_value(robot->joint_index("shoulder"), shoulder);
    robot->set_joint_value(robot->joint_index("elbow"), elbow);
    const float c = std::cos(shoulder);
    const float s = std::sin(shoulder);

    // The base moves with no joint. A box 0.4 high has its centre at half that height, and its z
    // column carries the full 0.4.
    const Mat4 box = visual_transform_displayed(visual("base", Shape::BOX));
    expect_near(column(box, 3), Vec3(0, 0, 0.2f), "box centre");
    expect_near(column(box, 2), Vec3(0, 0, 0.4f), "box's z side");

    // The cylinder lies along the arm: its z axis turned onto the arm's x.
    const Mat4 cylinder = visual_transform_displayed(visual("arm", Shape::CYLINDER));
    // The arm is 0.5 long and starts at height 0.4, so the cylinder's centre is halfway along it,
    // at 0.25 (c, s), and its z column is 0.5 (c, s, 0).
    expect_near(column(cylinder, 3), Vec3(0.25f * c, 0.25f * s, 0.4f), "cylinder centre");
    expect_near(column(cylinder, 2), Vec3(0.5f * c, 0.5f * s, 0), "cylinder's length");

    const Mat4 part = visual_transform_displayed(visual("arm", Shape::MESH));
    expect_near(column(part, 3), Vec3(0, 0, 0.4f), "part origin");
    expect_near(column(part, 0), Vec3(2 * c, 2 * s, 0), "part's scaled x");

    const Mat4 tool = visual_transform_displayed(visual("hand", Shape::MESH));
    // The hand starts at the arm's end, at 0.5 (c, s, 0.4). The elbow turns the tool's axes but
    // leaves its origin where it is.
    expect_near(column(tool, 3), Vec3(0.5f * c, 0.5f * s, 0.4f), "tool origin");
    expect_near(column(tool, 0), Vec3(c * std::cos(elbow), s * std::cos(elbow), -std::sin(elbow)),
                "tool's x after the elbow");

    // Off the solved chain, on its fixed joint from the arm.
    const Mat4 camera = visual_transform_displayed(visual("camera", Shape::MESH));
    // The camera sits 0.1 along the arm and 0.05 above it, so it turns with the shoulder alone.
    expect_near(column(camera, 3), Vec3(0.1f * c, 0.1f * s, 0.45f), "camera origin");
}

TEST(MeshPathsTest, FindsMeshFilesWhereRobotFilesKeepThem) {
    const std::string urdf_folder = kFixtures + "/robot_pkg/urdf";
    const std::string elsewhere = kFixtures + "/elsewhere";
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> package_paths;
        std::string found;
    };
    const Case cases[] = {
        {"package in a parent of the file's folder",
         "package://robot_pkg/meshes/part.stl",
         {},
         kPart},
        {"any package name, the path found the same",
         "package://renamed/meshes/part.stl",
         {},
         kPart},
        {"package under a package path", "package://other_pkg/meshes/tool.obj", {elsewhere}, kTool},
        {"a package path that is the package itself",
         "package://other_pkg/meshes/tool.obj",
         {"/nonexistent", elsewhere + "/other_pkg"},
         kTool},
        {"package nowhere", "package://other_pkg/meshes/tool.obj", {}, ""},
        {"package with no path", "package://robot_pkg", {}, ""},
        {"package with a folder for a path", "package://robot_pkg/meshes", {}, ""},
        {"relative to the file's folder", "../meshes/part.stl", {}, kPart},
        {"absolute", kPart, {}, kPart},
        {"file URI", "file://" + kPart, {}, kPart},
        {"missing", "meshes/missing.stl", {}, ""},
        {"empty", "", {}, ""},
    };
    for (const Case& c : cases) {
        const std::string found = find_mesh_file(c.name, urdf_folder, c.package_paths);
        if (c.found.empty()) {
            EXPECT_EQ(found, "") << c.what;
        } else {
            // std::filesystem::equivalent compares the files themselves, so spellings such as a
            // path through ../ still match. It requires that both paths exist.
            EXPECT_TRUE(std::filesystem::equivalent(found, c.found)) << c.what << ": " << found;
        }
    }
}

}  // namespace
