// The goal lines ik_solve reads and the error objects it answers bad ones with.

#include <gtest/gtest.h>

#include <cmath>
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
        {"1e39 0 0", 1, "'1e39' is beyond the solver's single precision", {}, {}},
        {"0 0 -3.5e38", 1, "'-3.5e38' is beyond", {}, {}},
        {"3.4e38 0 0", 1, "", {3.4e38, 0, 0}, {}},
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

// A word that is no number is echoed so that the user can find it, but no longer than a line
// can show, and cut between characters, not within one.
TEST(GoalLineTest, AnEchoedWordIsCutToAReadableLength) {
    std::string accented;
    for (int i = 0; i < 100; ++i) {
        accented += "\xc3\xa9";
    }
    for (const std::string& word : {std::string(300, 'x'), accented}) {
        GoalLine goal;
        const std::string error = parse_goal_line(word + " 0 0", 1, goal);
        EXPECT_EQ(error.rfind("'" + word.substr(0, 20), 0), 0u) << error;
        EXPECT_LT(error.size(), 100u) << error;
        EXPECT_NE(error.find("...' is not a finite number"), std::string::npos) << error;
        EXPECT_EQ(error_answer(error).find("\\x"), std::string::npos) << error_answer(error);
    }
}

// JSON text is UTF-8: a byte that does not belong to a well-formed character is written as a
// backslash, x and its two hexadecimal digits (the backslash escaped), a well-formed character
// as itself.
TEST(GoalLineTest, ErrorObjectsEscapeBytesThatAreNotUtf8) {
    const struct {
        const char* message;
        const char* escaped;
    } cases[] = {
        {"a\xff"
         "b",
         "a\\\\xffb"},
        {"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"cut \xc3", "cut \\\\xc3"},
        {"\xe2\x82 short", "\\\\xe2\\\\x82 short"},
        {"overlong \xc0\xaf", "overlong \\\\xc0\\\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\\\xed\\\\xa0\\\\x80"},
        {"beyond \xf4\x90\x80\x80", "beyond \\\\xf4\\\\x90\\\\x80\\\\x80"},
        {"lone \x80", "lone \\\\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(error_answer(c.message), std::string("{\"error\": \"") + c.escaped + "\"}")
            << c.message;
    }
}

// JSON has no NaN or infinity: a number that is not finite is written as null.
TEST(GoalLineTest, AnswersWriteNumbersThatAreNotFiniteAsNull) {
    Linkra::UrdfRobot robot;
    Linkra::GoalResult solution;
    solution.position_error = INFINITY;
    solution.has_orientation = true;
    solution.orientation_error = NAN;
    EXPECT_EQ(solution_answer(robot, solution, Linkra::GoalSolverSettings{}),
              "{\"status\": \"not reached\", \"iterations\": 0, \"restarts\": 0, "
              "\"position_error\": null, \"orientation_error\": null, \"joints\": {}}");
}

// Asked for several solutions, the answer lists those found, each with its own errors, after
// the chosen one's fields; none found is an empty list.
TEST(GoalLineTest, AnswersListTheSolutionsFoundWhenSeveralAreAskedFor) {
    Linkra::UrdfRobot robot;
    Linkra::GoalSolverSettings settings;
    settings.solutions = 3;
    Linkra::GoalResult result;
    EXPECT_EQ(solution_answer(robot, result, settings),
              "{\"status\": \"not reached\", \"iterations\": 0, \"restarts\": 0, "
              "\"position_error\": 0, \"orientation_error\": null, \"joints\": {}, "
              "\"solutions\": []}");
    result.reached = true;
    result.solutions.resize(2);
    result.solutions[0].position_error = 0.5;
    result.solutions[1].position_error = 0.25;
    EXPECT_EQ(
        solution_answer(robot, result, settings),
        "{\"status\": \"reached\", \"iterations\": 0, \"restarts\": 0, "
        "\"position_error\": 0, \"orientation_error\": null, \"joints\": {}, "
        "\"solutions\": [{\"joints\": {}, \"position_error\": 0.5, \"orientation_error\": null}, "
        "{\"joints\": {}, \"position_error\": 0.25, \"orientation_error\": null}]}");
}

}  // namespace
