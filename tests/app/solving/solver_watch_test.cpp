/*
 * Tests SolverWatch, which takes one record per frame (the frame's time, the distance to the goal,
 * the goal and the iterations run) and judges a REACHED, MOVING or CANNOT_REACH status from the
 * recent distances. The helpers `after` and `frames` build a fresh watch fed a distance series one
 * frame apart at a fixed goal. The tests check the verdict for such series, and that a moved goal
 * or a resume after a pause starts the judgement over. They also check that the distance and
 * frame-time plots keep only the last kPlotFrames records.
 */
#include "app/solving/solver_watch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/solving/solve_step.h"

using IkMath::Vec3;

namespace {

// One frame at 60 frames per second, so 60 records span one second: 50 flat records fall short of
// a second and 70 exceed it.
constexpr double FRAME = 1.0 / 60;
const Vec3 GOAL(0, 0, 1);

// Records the distances one frame apart, each frame running ten iterations at the same goal.
SolverStatus after(const std::vector<float>& distances) {
    SolverWatch watch;
    for (float distance : distances) {
        watch.record(FRAME, distance, GOAL, 10);
    }
    return watch.status();
}

// n frames of the distance given by f(frame).
template <typename F>
std::vector<float> frames(int n, F f) {
    std::vector<float> distances;
    for (int i = 0; i < n; ++i) {
        distances.push_back(f(i));
    }
    return distances;
}

TEST(SolverWatchTest, StatusFollowsTheDistanceOverTheLastSecond) {
    struct Case {
        const char* what;
        std::vector<float> distances;
        SolverStatus status;
    };
    // The threshold is strict: kReachedDistance itself stays MOVING. A drop of 0.001 per frame
    // (0.06 per second) still counts as moving after two seconds, while 0.00005 per second is
    // judged stuck. The sine series swings between 0.5 and 2.5 and never beats its first dip.
    const Case cases[] = {
        {"within 0.001", {2.8f, 0.5f, 0.0009f}, SolverStatus::REACHED},
        {"exactly 0.001 is not reached", {kReachedDistance}, SolverStatus::MOVING},
        {"flat, but for less than a second", frames(50, [](int) { return 1.0f; }),
         SolverStatus::MOVING},
        {"flat for over a second", frames(70, [](int) { return 1.0f; }),
         SolverStatus::CANNOT_REACH},
        {"still shrinking slowly after two seconds",
         frames(120, [](int i) { return 1.0f - 0.001f * i; }), SolverStatus::MOVING},
        {"whirling: up and down, never lower than its first dip",
         frames(200, [](int i) { return 1.5f + std::sin(0.3f * i); }), SolverStatus::CANNOT_REACH},
        {"improving by less than the step over a second",
         frames(130, [](int i) { return 1.0f - 0.00005f * i / 60; }), SolverStatus::CANNOT_REACH},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(after(c.distances), c.status) << c.what;
    }
}

TEST(SolverWatchTest, AMovedGoalOrAPauseStartsTheJudgementAfresh) {
    SolverWatch watch;
    for (int i = 0; i < 70; ++i) {
        watch.record(FRAME, 1.0f, GOAL, 10);
    }
    ASSERT_EQ(watch.status(), SolverStatus::CANNOT_REACH);

    // A single record at a different goal discards the CANNOT_REACH verdict at once.
    watch.record(FRAME, 1.0f, Vec3(0, 0, 2), 10);
    EXPECT_EQ(watch.status(), SolverStatus::MOVING) << "goal moved";
    for (int i = 0; i < 70; ++i) {
        watch.record(FRAME, 1.0f, Vec3(0, 0, 2), 10);
    }
    ASSERT_EQ(watch.status(), SolverStatus::CANNOT_REACH);

    // Paused frames run no iterations: the judgement stands, then starts again on resuming.
    for (int i = 0; i < 100; ++i) {
        // Zero iterations marks a paused frame; more than a second of them leaves the earlier
        // verdict standing.
        watch.record(FRAME, 1.0f, Vec3(0, 0, 2), 0);
    }
    EXPECT_EQ(watch.status(), SolverStatus::CANNOT_REACH) << "while paused";
    for (int i = 0; i < 30; ++i) {
        // Thirty frames after resuming is half a second of fresh history, too little to judge
        // stuck again.
        watch.record(FRAME, 1.0f, Vec3(0, 0, 2), 10);
    }
    EXPECT_EQ(watch.status(), SolverStatus::MOVING) << "half a second after resuming";

    watch.restart();
    EXPECT_EQ(watch.status(), SolverStatus::MOVING);
    EXPECT_TRUE(watch.distances().empty() && watch.frame_milliseconds().empty());
}

TEST(SolverWatchTest, KeepsTheFrameAndItsPlotsOfTheLastFrames) {
    SolverWatch watch;
    for (int i = 0; i < kPlotFrames + 5; ++i) {
        // Record i has distance i, so after kPlotFrames + 6 records in all, the six oldest (0 to
        // 5) have been dropped and the front is 6.
        watch.record(0.001 * static_cast<double>(i), static_cast<float>(i), GOAL, 10);
    }
    // The frame time is given in seconds: 0.02 reads back as 20 milliseconds. iterations() and
    // distance() report this last record.
    watch.record(0.02, 0.5f, GOAL, 20);
    EXPECT_EQ(watch.iterations(), 20);
    EXPECT_EQ(watch.distance(), 0.5f);
    ASSERT_EQ(watch.distances().size(), static_cast<size_t>(kPlotFrames));
    EXPECT_EQ(watch.distances().back(), 0.5f);
    EXPECT_EQ(watch.distances().front(), 6.0f) << "oldest kept";
    EXPECT_FLOAT_EQ(watch.frame_milliseconds().back(), 20.0f);
    EXPECT_STREQ(status_text(SolverStatus::REACHED), "reached");
    EXPECT_STREQ(status_text(SolverStatus::MOVING), "moving");
    EXPECT_STREQ(status_text(SolverStatus::CANNOT_REACH), "cannot reach");
}

}  // namespace
