#include "app/solving/solver_race.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/scene/demo_arm.h"
#include "app/scene/shown_arm.h"
#include "app/solving/solve_step.h"
#include "app/solving/solving.h"
#include "tests/app/demo_arm_fixture.h"

using IkMath::length;
using IkMath::Vec3;

namespace {

float angle(const Linkra::Skeleton& skeleton, int joint) {
    return skeleton.joints[joint]->dof_x.value;
}

class SolverRaceTest : public DemoArmFixture {
  protected:
    void TearDown() override {
        solving.race.stop();
        DemoArmFixture::TearDown();
    }

    DemoSolving solving;
};

// Every race arm moves as an arm of its own with its method would under the solve step, toward
// the demo arm's goal, with the demo arm's damping.
TEST_F(SolverRaceTest, EveryMethodSolvesItsOwnArmTowardTheSameGoal) {
    solving.race.start();
    ASSERT_EQ(solving.race.get()->arms().size(), static_cast<size_t>(Linkra::kSolverMethodCount));
    demo_skeleton->solver_settings.method = Linkra::SolverMethod::sdls;
    demo_skeleton->solver_settings.damping = 0.8f;
    demo_effector->goal = Vec3(0, 0, -2.3f);

    for (int i = 0; i < Linkra::kSolverMethodCount; ++i) {
        const RaceArm& arm = solving.race.get()->arms()[i];
        EXPECT_EQ(arm.method, Linkra::kSolverMethods[i]);
    }
    std::unique_ptr<Linkra::Skeleton> twins[Linkra::kSolverMethodCount];
    Linkra::Effector* twin_effectors[Linkra::kSolverMethodCount];
    for (int i = 0; i < Linkra::kSolverMethodCount; ++i) {
        twins[i].reset(build_arm(twin_effectors[i]));
        twins[i]->solver_settings.method = Linkra::kSolverMethods[i];
        twins[i]->solver_settings.damping = 0.8f;
        twin_effectors[i]->goal = Vec3(0, 0, -2.3f);
    }
    for (int frame = 0; frame < 5; ++frame) {
        solving.control.solve_once();
        for (int i = 0; i < Linkra::kSolverMethodCount; ++i) {
            solve_step_of(*twins[i], {twin_effectors[i]});
            const RaceArm& arm = solving.race.get()->arms()[i];
            EXPECT_EQ(angle(*arm.skeleton, 0), angle(*twins[i], 0)) << i << " frame " << frame;
            EXPECT_EQ(angle(*arm.skeleton, 1), angle(*twins[i], 1)) << i << " frame " << frame;
            ASSERT_EQ(arm.distances.size(), static_cast<size_t>(frame + 1));
            EXPECT_FLOAT_EQ(
                arm.distances.back(),
                length(twin_effectors[i]->world_position_displayed() - twin_effectors[i]->goal));
        }
    }
    // The demo arm's own method is the sdls one: the same pose as the race's sdls arm.
    EXPECT_EQ(angle(*demo_skeleton, 0), angle(*solving.race.get()->arms()[3].skeleton, 0));
    // The methods do differ: the pseudoinverse whirls where sdls has stretched out.
    EXPECT_NE(angle(*solving.race.get()->arms()[0].skeleton, 0),
              angle(*solving.race.get()->arms()[3].skeleton, 0));
}

TEST_F(SolverRaceTest, HistoryKeepsTheLastFiveSecondsAndResetStartsAgain) {
    solving.race.start();
    demo_effector->goal = Vec3(0, 0, -2.3f);
    for (int frame = 0; frame < kPlotFrames + 20; ++frame) {
        solving.control.solve_once();
    }
    for (const RaceArm& arm : solving.race.get()->arms()) {
        EXPECT_EQ(arm.distances.size(), static_cast<size_t>(kPlotFrames));
    }
    EXPECT_EQ(solving.race.get()->drawn_distances().size(), static_cast<size_t>(kPlotFrames));

    // R: the arms go back to the start, the demo arm keeps its method.
    demo_skeleton->solver_settings.method = Linkra::SolverMethod::dls;
    solving.reset_arm();
    EXPECT_EQ(demo_skeleton->solver_settings.method, Linkra::SolverMethod::dls);
    EXPECT_TRUE(solving.race.get()->drawn_distances().empty());
    for (const RaceArm& arm : solving.race.get()->arms()) {
        EXPECT_TRUE(arm.distances.empty());
        EXPECT_EQ(angle(*arm.skeleton, 0), 10);
        EXPECT_EQ(angle(*arm.skeleton, 1), 30);
        EXPECT_EQ(arm.skeleton->solver_settings.method, arm.method);
    }
    solving.race.stop();
    EXPECT_EQ(solving.race.get(), nullptr);
    solving.control.solve_once();  // without a race nothing else is stepped
}

float distance_of(const Linkra::Effector& effector, const Vec3& goal) {
    return length(effector.world_position_displayed() - goal);
}

// The legend reads what the picture shows: the drawn row is the demo arm's, also after the
// method changed under way; every distance is to the goal where it is now, also while paused;
// a ghost that an arm drawn before it covers says which.
TEST_F(SolverRaceTest, LegendRowsReadTheArmsDrawnAtTheGoalWhereItIsNow) {
    solving.race.start();
    const SolverRace& race = *solving.race.get();
    const auto rows = [&race] {
        return race_rows(race, demo_skeleton->solver_settings.method, *demo_skeleton,
                         demo_shown_arm.effectors());
    };
    // At the start every arm is in the start pose: each ghost covers the drawn sdls arm.
    demo_skeleton->solver_settings.method = Linkra::SolverMethod::sdls;
    for (const RaceRow& row : rows()) {
        EXPECT_EQ(row.drawn, row.method == Linkra::SolverMethod::sdls);
        EXPECT_EQ(row.same_pose_as, row.drawn ? -1 : 3) << Linkra::method_name(row.method);
    }

    // Out of reach the pseudoinverse whirls; the demo arm, sdls at first, whirls too once it is
    // switched to the pseudoinverse, but out of step with the race's own pseudoinverse arm.
    demo_effector->goal = Vec3(0, 0, -2.3f);
    for (int frame = 0; frame < 30; ++frame) {
        solving.control.solve_once();
    }
    demo_skeleton->solver_settings.method = Linkra::SolverMethod::pseudoinverse;
    for (int frame = 0; frame < 7; ++frame) {
        solving.control.solve_once();
    }
    const float demo_distance = distance_of(*demo_effector, demo_effector->goal);
    ASSERT_GT(std::fabs(race.arms()[0].distances.back() - demo_distance), 0.01f);
    // The plot's line for the selected method is the drawn arm's too.
    ASSERT_EQ(race.drawn_distances().size(), 37u);
    EXPECT_EQ(race.drawn_distances().back(), demo_distance);
    std::vector<RaceRow> now = rows();
    ASSERT_EQ(now.size(), race.arms().size());
    EXPECT_TRUE(now[0].drawn);
    EXPECT_FLOAT_EQ(now[0].distance, demo_distance);
    EXPECT_EQ(now[0].same_pose_as, -1);
    for (std::size_t i = 1; i < now.size(); ++i) {
        EXPECT_FALSE(now[i].drawn);
        EXPECT_FLOAT_EQ(now[i].distance, race.arms()[i].distances.back());
    }

    // Paused, the goal dragged elsewhere: no arm moves, every distance follows the goal.
    solving.control.toggle_pause();
    demo_effector->goal = Vec3(0, 2.5f, 0.5f);
    solving.control.solve_frame();
    now = rows();
    EXPECT_FLOAT_EQ(now[0].distance, distance_of(*demo_effector, Vec3(0, 2.5f, 0.5f)));
    for (std::size_t i = 1; i < now.size(); ++i) {
        EXPECT_FLOAT_EQ(now[i].distance,
                        distance_of(*race.arms()[i].effectors[0], Vec3(0, 2.5f, 0.5f)));
        EXPECT_NE(now[i].distance, race.arms()[i].distances.back());
    }
}

TEST(SolverRaceColourTest, EveryMethodHasItsOwnColourUnlikeTheDrawnArm) {
    for (int i = 0; i < Linkra::kSolverMethodCount; ++i) {
        const Vec3 a = race_colour(Linkra::kSolverMethods[i]);
        EXPECT_GT(length(a - Vec3(0, 1, 1)), 0.3f) << "cyan is the drawn arm's";
        for (int j = 0; j < i; ++j) {
            EXPECT_GT(length(a - race_colour(Linkra::kSolverMethods[j])), 0.3f) << i << " " << j;
        }
    }
}

}  // namespace
