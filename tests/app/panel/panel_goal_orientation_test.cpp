// What the panel's orientation section does to an effector's goal.

#include "app/panel/panel_goal_orientation.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>

#include "app/scene/demo_arm.h"
#include "math/transforms.h"

using IkMath::Vec3;

namespace {

class GoalOrientationTest : public ::testing::Test {
  protected:
    Linkra::Effector* effector = nullptr;
    std::unique_ptr<Linkra::Skeleton> arm{build_arm(effector)};
};

// The angles set come back as set, and they are URDF's: a yaw turns x toward y, a pitch z
// toward x and a roll y toward z, about the fixed axes in that order.
TEST_F(GoalOrientationTest, RollPitchYawInDegreesSetTheGoalTheWayUrdfReadsThem) {
    const struct {
        Vec3 rpy;
        Vec3 axis, image;
    } turns[] = {
        {Vec3(0, 0, 90), Vec3(1, 0, 0), Vec3(0, 1, 0)},
        {Vec3(0, 90, 0), Vec3(0, 0, 1), Vec3(1, 0, 0)},
        {Vec3(90, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)},
        {Vec3(90, 0, 90), Vec3(1, 0, 0), Vec3(0, 1, 0)},
        {Vec3(90, 0, 90), Vec3(0, 1, 0), Vec3(0, 0, 1)},
    };
    for (const auto& c : turns) {
        SCOPED_TRACE(testing::Message() << c.rpy(0) << " " << c.rpy(1) << " " << c.rpy(2));
        set_goal_rpy_degrees(*effector, c.rpy);
        ASSERT_TRUE(effector->has_orientation_goal());
        const Vec3 image = effector->orientation_goal() * c.axis;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(image(i), c.image(i), 1e-6) << "component " << i;
        }
    }
    for (const Vec3& rpy : {Vec3(-30, 45, 170), Vec3(12.5f, -80, -135), Vec3(179, 0.5f, -179)}) {
        set_goal_rpy_degrees(*effector, rpy);
        const Vec3 shown = goal_rpy_degrees(*effector);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(shown(i), rpy(i), 1e-3) << rpy(0) << " " << rpy(1) << " " << rpy(2);
        }
    }
}

// Position only drops the orientation goal; switching back takes the effector's rotation, which
// for the demo arm's bent hinges is no identity, so the tool is left where it stands.
TEST_F(GoalOrientationTest, PositionOnlyDropsTheGoalAndSwitchingBackTakesTheEffectorsRotation) {
    set_goal_rpy_degrees(*effector, Vec3(10, 20, 30));
    set_position_only(*effector, true);
    EXPECT_FALSE(effector->has_orientation_goal());

    set_position_only(*effector, false);
    ASSERT_TRUE(effector->has_orientation_goal());
    EXPECT_EQ(effector->angle_to_orientation_goal(), 0.0f);
    EXPECT_GT(goal_rpy_degrees(*effector)(0), 30.0f) << "the hinges' 40 degrees about x";

    set_goal_rpy_degrees(*effector, Vec3(10, 20, 30));
    set_position_only(*effector, false);
    EXPECT_NEAR(goal_rpy_degrees(*effector)(2), 30.0f, 1e-3) << "a pose goal keeps its angles";
}

// The room the section takes in one ImGui frame, on an ImGui context without a renderer.
float section_height(GoalOrientationSection& section, Linkra::Skeleton& arm,
                     bool always_shown = false) {
    ImGui::NewFrame();
    ImGui::Begin("panel");
    const float top = ImGui::GetCursorPosY();
    section.draw(arm, always_shown);
    const float height = ImGui::GetCursorPosY() - top;
    ImGui::End();
    ImGui::EndFrame();
    return height;
}

// An arm whose goals never had an orientation, as the demo's, keeps the panel as it was; once a
// goal has one the section shows, and stays, without the angles, when it is position only.
TEST_F(GoalOrientationTest, SectionShowsOnceAGoalHasAnOrientationAndStays) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(640, 480);
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);

    GoalOrientationSection section;
    EXPECT_EQ(section_height(section, *arm), 0.0f) << "never turned";
    set_goal_rpy_degrees(*effector, Vec3(0, 0, 45));
    const float with_angles = section_height(section, *arm);
    set_position_only(*effector, true);
    const float position_only = section_height(section, *arm);
    EXPECT_GT(position_only, 0.0f) << "the switch stays to turn the goal back";
    EXPECT_GT(with_angles, position_only) << "the angles show for a pose goal only";

    // A robot arm read from a file offers the switch from the start.
    GoalOrientationSection robot_section;
    EXPECT_EQ(section_height(robot_section, *arm, true), position_only);
    ImGui::DestroyContext();
}

}  // namespace
