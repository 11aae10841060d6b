// A robot's visuals made on a real context: every mesh file that cannot be found is named once,
// however many links name it, and nothing else is.

#include "app/frame/robot_visuals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kinematics/urdf/urdf_loader.h"
#include "tests/render/render_gl_fixture.h"

namespace {

const std::string kUrdfFolder = std::string(IK_URDF_VISUALS_DIR) + "/robot_pkg/urdf";

// What the visuals of the robot in text, read as a file in the fixture's folder, write to the
// error stream as they are made.
std::string messages_for(const std::string& text) {
    std::string error;
    const std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_text(text, kUrdfFolder + "/robot.urdf", {}, error);
    EXPECT_NE(robot, nullptr) << error;
    if (robot == nullptr) {
        return "";
    }
    std::FILE* err = std::tmpfile();
    { const RobotVisuals visuals(*robot, err); }
    std::rewind(err);
    std::string written;
    for (int c; (c = std::fgetc(err)) != EOF;) {
        written += static_cast<char>(c);
    }
    std::fclose(err);
    return written;
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

using RobotVisualsGLTest = RenderGLTest;

TEST_F(RobotVisualsGLTest, EveryMissingMeshIsNamedOnce) {
    std::string error;
    std::string fixture;
    ASSERT_TRUE(Linkra::read_urdf_file(kUrdfFolder + "/visuals.urdf", fixture, error)) << error;
    // Without the package path, the hand's mesh is missing too.
    const std::string fixture_messages = messages_for(fixture);
    EXPECT_EQ(occurrences(fixture_messages, "\n"), 2) << fixture_messages;
    EXPECT_EQ(occurrences(fixture_messages, "link 'camera': mesh meshes/missing.stl"), 1)
        << fixture_messages;
    EXPECT_EQ(
        occurrences(fixture_messages, "link 'hand': mesh package://other_pkg/meshes/tool.obj"), 1)
        << fixture_messages;

    const std::string link_with_missing_mesh =
        "<visual><geometry><mesh filename=\"nowhere.stl\"/></geometry></visual>";
    const std::string shared = "<?xml version=\"1.0\"?><robot name=\"shared\"><link name=\"a\">" +
                               link_with_missing_mesh + "</link><link name=\"b\">" +
                               link_with_missing_mesh +
                               "</link><joint name=\"j\" type=\"continuous\"><parent "
                               "link=\"a\"/><child link=\"b\"/><axis xyz=\"0 0 1\"/></joint>"
                               "</robot>";
    const std::string shared_messages = messages_for(shared);
    EXPECT_EQ(occurrences(shared_messages, "nowhere.stl"), 1) << shared_messages;
}

}  // namespace
