// The goal lines ik_solve reads and the error objects it answers bad ones with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ik_solve/goal_answer.h"
#include "ik_solve/goal_line.h"

namespace {

struct LineCase {
    const char* line;
    int tips;
    const char* error;  // a part of the reason, or "" when the line is good
    std::vector<double> positions;
    std::vector<double> orientations;
};

TEST(GoalLineTest, ReadsPositionAndPoseGoalsPerTipAndNamesWhatIsWrong) {
    const LineCase cases[] = {
        {"0.1 -2 3e-1", 1, "", {0.1, -2, 0.3}, {}},
        {"  1 2 3\t", 1, "", {1, 2, 3}, {}},
        {"1 2 3 0.1 0.2 0.3", 1, "", {1, 2, 3}, {0.1, 0.2, 0.3}},
        {"1 2 3 4 5 6", 2, "", {1, 2, 3, 4, 5, 6}, {}},
        {"1 2 3 4 5 6 7 8 9 10 11 12", 2, "", {1, 2, 3, 7, 8, 9}, {4, 5, 6, 10, 11, 12}},
        {"", 1, "got 0", {}, {}},
        {"1 2", 1, "expected 3 numbers (x y z per tip) or 6", {}, {}},
        {"1 2 3 4", 1, "got 4", {}, {}},
        {"1 2 3", 2, "expected 6 numbers", {}, {}},
        {"1 nan 3", 1, "'nan' is not a finite number", {}, {}},
        {"1e400 0 0", 1, "'1e400'", {}, {}},
        {"1 2 3,", 1, "'3,'", {}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        GoalLine goal;
        const std::string error = parse_goal_line(c.line, c.tips, goal);
        if (c.error[0] == '\0') {
            EXPECT_EQ(error, "");
            EXPECT_EQ(goal.positions, c.positions);
            EXPECT_EQ(goal.orientations, c.orientations);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(GoalLineTest, ErrorObjectsEscapeTheMessage) {
    EXPECT_EQ(error_answer("line 2: 'a\"b\\c' is\tbad"),
              "{\"error\": \"line 2: 'a\\\"b\\\\c' is\\u0009bad\"}");
}

}  // namespace
