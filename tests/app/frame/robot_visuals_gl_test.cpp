// A robot's visuals made on a real context: every mesh file that cannot be found is named once,
// however many links name it, and nothing else is; a box shows lit whether its scale mirrors it
// or not.

#include "app/frame/robot_visuals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/frame/demo_programs.h"
#include "kinematics/urdf/urdf_loader.h"
#include "math/transforms.h"
#include "render/shading/shader_program.h"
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

// The box's picture seen down the z axis from 3 away, its scale's x as given: the front faces
// of a box mirrored in x turn clockwise, and culling the wrong ones would leave only its inside.
TEST_F(RobotVisualsGLTest, MirroredAndPlainBoxesShowTheirNearFace) {
    using Vantor::Shading::ShaderProgram;
    const std::unique_ptr<ShaderProgram> shaded = build_shaded_program(gl.context());
    ShaderProgram& program = *shaded;
    ASSERT_TRUE(program.valid());
    for (const char* scale_x : {"1", "-1"}) {
        const std::string text =
            std::string(
                "<?xml version=\"1.0\"?><robot name=\"box\"><link name=\"a\"><visual>"
                "<geometry><box size=\"") +
            scale_x +
            " 1 1\"/></geometry><material name=\"white\"><color rgba=\"1 1 1 1\"/>"
            "</material></visual></link><link name=\"b\"/><joint name=\"j\" "
            "type=\"continuous\"><parent link=\"a\"/><child link=\"b\"/><axis "
            "xyz=\"0 0 1\"/></joint></robot>";
        std::string error;
        const std::unique_ptr<Linkra::UrdfRobot> robot =
            Linkra::load_urdf_text(text, kUrdfFolder + "/box.urdf", {}, error);
        ASSERT_NE(robot, nullptr) << error;
        const RobotVisuals visuals(*robot, stderr);
        glViewport(0, 0, 256, 256);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        ShaderProgram::use(&program);
        program.pass_projection(IkMath::projection(false, -1, 1, -1, 1, 1, 10));
        program.pass_view(
            IkMath::look_at(IkMath::Vec3(0, 0, 3), IkMath::Vec3(0, 0, 0), IkMath::Vec3(0, 1, 0)));
        visuals.draw(program);
        ShaderProgram::use(nullptr);
        glDisable(GL_DEPTH_TEST);
        // The near face at z = 0.5 faces the eye, fully lit, out to 25.6 pixels from the
        // centre; the far face reaches 18. Between them, with the wrong faces culled, the inside
        // of a side face would show, seen almost edge-on and so dim.
        EXPECT_GT(pixel(128, 128)[0], 240) << "scale x " << scale_x;
        EXPECT_GT(pixel(128 + 22, 128)[0], 240) << "scale x " << scale_x << ": the near face";
    }
}

}  // namespace
