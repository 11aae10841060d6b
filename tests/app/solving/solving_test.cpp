// The race and the workspace follow the shown arm: put back at its start it is the same build,
// replaced by a robot arm it is another.

#include "app/solving/solving.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/scene/demo_arm.h"
#include "app/scene/shown_arm.h"
#include "tests/app/demo_arm_fixture.h"
#include "tests/support/dart_arm_files.h"

namespace {

const std::string KR5 = dart_arm_path(KR5_FILE);

// Whether every sampled position lies in the demo arm's plane x = 0.
bool in_demo_arm_plane(const Linkra::ReachableWorkspace& workspace) {
    for (const IkMath::Vec3& point : workspace.points()) {
        if (std::fabs(point(0)) > 1e-6f) {
            return false;
        }
    }
    return true;
}

class DemoSolvingTest : public DemoArmFixture {
  protected:
    void TearDown() override {
        solving.race.stop();
        demo_shown_arm.delete_arm();
    }

    DemoSolving solving;
};

TEST_F(DemoSolvingTest, TheArmPutBackAtItsStartKeepsItsWorkspace) {
    const Linkra::ReachableWorkspace* sampled = &solving.workspace.sampled(0);
    solving.reset_arm();
    EXPECT_EQ(&solving.workspace.sampled(0), sampled);
}

TEST_F(DemoSolvingTest, ALoadedArmIsSampledAfreshAndRacedInCopies) {
    solving.race.start();
    ASSERT_TRUE(in_demo_arm_plane(solving.workspace.sampled(0)));

    ASSERT_EQ(solving.load_arm(KR5, {}), "");
    EXPECT_FALSE(in_demo_arm_plane(solving.workspace.sampled(0)));
    for (const RaceArm& arm : solving.race.get()->arms()) {
        EXPECT_NE(arm.skeleton, demo_skeleton);
        EXPECT_EQ(arm.skeleton->joints.size(), demo_skeleton->joints.size());
    }
}

}  // namespace
