// What the status reads for the demo arm: paused, the watch's word, and for a goal out of reach
// how far it lies outside the ring the arm reaches (0.8 to 2.2 around (0, 1, 0) in x = 0).

#include "app/analysis/solving.h"

#include <gtest/gtest.h>

#include <string>

#include "app/demo/demo_arm.h"
#include "tests/app/demo_arm_fixture.h"

namespace {

using IkMath::Vec3;
constexpr double FRAME = 1.0 / 60;

// A watch that has judged the goal out of reach: the same distance for over a second.
SolverWatch stuck_at(const Vec3& goal) {
    SolverWatch watch;
    for (int i = 0; i < 70; ++i) {
        watch.record(FRAME, 1.0f, goal, 10);
    }
    return watch;
}

class DemoSolvingTest : public DemoArmFixture {
  protected:
    DemoSolving solving;
};

TEST_F(DemoSolvingTest, OutOfReachTheStatusSaysHowFarTheGoalLiesOutsideWhatTheArmReaches) {
    const struct {
        Vec3 goal;
        const char* line;
    } cases[] = {
        {Vec3(0, 1, 3), "cannot reach: 0.8000 outside what the arm reaches"},
        {Vec3(0.42f, 1, 1.5f), "cannot reach: 0.4200 outside what the arm reaches"},
        {Vec3(0, 1.5f, 0), "cannot reach: 0.3000 outside what the arm reaches"},
        {Vec3(0, 1, 1.5f), "cannot reach: stuck, though the arm can reach the goal"},
    };
    for (const auto& c : cases) {
        demo_effector->goal = c.goal;
        EXPECT_EQ(solving.status_line(stuck_at(c.goal)), c.line);
    }
    // The arm left as it was, and sampled once: a new arm at its start keeps the samples.
    EXPECT_EQ(demo_skeleton->joints[0]->dof_x.value, 10);
    EXPECT_EQ(demo_skeleton->joints[1]->dof_x.value, 30);
    const Linkra::ReachableWorkspace* sampled = &solving.workspace();
    solving.reset_arm();
    EXPECT_EQ(&solving.workspace(), sampled);
}

TEST_F(DemoSolvingTest, PausedReadsPausedAndOtherwiseTheWatchSpeaks) {
    SolverWatch watch;
    watch.record(FRAME, 0.5f, Vec3(0, 0, 1), 10);
    EXPECT_EQ(solving.status_line(watch), "moving");
    EXPECT_STREQ(solving.status_word(watch), "moving");
    watch.record(FRAME, 0.0001f, Vec3(0, 0, 1), 10);
    EXPECT_EQ(solving.status_line(watch), "reached");

    solving.toggle_pause();
    const SolverWatch stuck = stuck_at(Vec3(0, 1, 3));
    EXPECT_EQ(solving.status_line(stuck), "paused");
    EXPECT_STREQ(solving.status_word(stuck), "paused");
    solving.toggle_pause();
    EXPECT_STREQ(solving.status_word(stuck), "cannot reach");
}

}  // namespace
