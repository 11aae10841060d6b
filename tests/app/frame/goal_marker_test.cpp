/*
 * Checks the six points goal_marker_segments gives for a goal, read as three segments: one from
 * the goal's ground point to the goal itself, then two along the ground in x and in z between the
 * whole-numbered grid lines on either side.
 */
#include "app/frame/goal_marker.h"

#include <gtest/gtest.h>

#include <array>

using IkMath::Vec3;

namespace {

using Points = std::array<std::array<float, 3>, 6>;

// Copies each Vec3 into a plain float array, so that whole point lists compare with EXPECT_EQ and
// print on failure.
Points as_points(const std::array<Vec3, 6>& vectors) {
    Points points;
    for (int i = 0; i < 6; ++i) {
        points[i] = {vectors[i](0), vectors[i](1), vectors[i](2)};
    }
    return points;
}

TEST(GoalMarkerTest, SegmentsRunUpToTheGoalAndAlongTheGroundToTheNeighbouringGridLines) {
    // For goal (1.5, 2, -0.5), x lies between 1 and 2 and z between -1 and 0, which gives the
    // third to sixth points; a whole-numbered coordinate such as z = 3 gives both ends at 3.
    const struct {
        Vec3 goal;
        Points expected;
    } cases[] = {
        // On a grid crossing's axis: every segment has zero length.
        {Vec3(0, 0, 1), {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}}},
        {Vec3(1.5f, 2, -0.5f),
         {{{1.5f, 0, -0.5f},
           {1.5f, 2, -0.5f},
           {1, 0, -0.5f},
           {2, 0, -0.5f},
           {1.5f, 0, -1},
           {1.5f, 0, 0}}}},
        // Negative coordinates round toward minus and plus infinity, not toward zero.
        {Vec3(-2.25f, -1, 3),
         {{{-2.25f, 0, 3},
           {-2.25f, -1, 3},
           {-3, 0, 3},
           {-2, 0, 3},
           {-2.25f, 0, 3},
           {-2.25f, 0, 3}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(as_points(goal_marker_segments(c.goal)), c.expected)
            << "goal " << c.goal(0) << ", " << c.goal(1) << ", " << c.goal(2);
    }
}

}  // namespace
