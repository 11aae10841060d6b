// The ik_solve program end to end on dart-doc's KUKA-style six-joint arm: goals made by forward
// kinematics from random in-limit poses go in on standard input, and each answer's joints, put
// back into the arm, must bring its tip to that line's goal.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kinematics/orientation_error.h"
#include "kinematics/urdf/urdf_loader.h"
#include "tests/support/dart_arm_files.h"

using IkMath::length;
using IkMath::Mat3;
using IkMath::Vec3;

namespace {

const std::string kArm = dart_arm_path(KR5_FILE);

struct Outcome {
    int status;
    std::vector<std::string> lines;
    // What ik_solve wrote on its standard error.
    std::string error_output;
    // The file that holds its standard output.
    std::string output_file;
};

// The shell that std::system runs: sh here, cmd.exe in the Windows build (under wine).
#ifdef _WIN32
std::string quoted(const std::string& word) {
    return "\"" + word + "\"";
}

// cmd.exe drops the first and the last quote of a command line that starts with one.
std::string shell_command(const std::string& command) {
    return "\"" + command + "\"";
}

int exit_status(int result) {
    return result;
}
#else
std::string quoted(const std::string& word) {
    return "'" + word + "'";
}

std::string shell_command(const std::string& command) {
    return command;
}

int exit_status(int result) {
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}
#endif

// ik_solve with these arguments (each quoted) and this standard input.
Outcome run_ik_solve(const std::vector<std::string>& arguments, const std::string& input) {
    // Named after the test: ctest runs tests side by side, each in its own process.
    const std::string name =
        testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string in = name + "_in.txt";
    const std::string out = name + "_out.txt";
    const std::string err = name + "_err.txt";
    std::ofstream(in, std::ios::binary) << input;
    std::string command = quoted(IK_SOLVE);
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    command += " <" + quoted(in) + " >" + quoted(out) + " 2>" + quoted(err);
    Outcome run{exit_status(std::system(shell_command(command).c_str())), {}, "", out};
    std::ifstream output(out, std::ios::binary);
    for (std::string line; std::getline(output, line);) {
        run.lines.push_back(line);
    }
    std::ostringstream error_output;
    error_output << std::ifstream(err).rdbuf();
    run.error_output = error_output.str();
    return run;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The number after "key": in a one-line JSON object.
double number_after(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    return at == std::string::npos ? 0 : std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

std::string goal_line(const Vec3& goal) {
    std::ostringstream line;
    line.precision(9);
    line << goal(0) << " " << goal(1) << " " << goal(2);
    return line.str();
}

class IkSolveTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        arm_ = Linkra::load_urdf_file(kArm, {}, error);
        ASSERT_TRUE(arm_) << error;
    }

    // Where the tip is with a uniformly random pose within the limits.
    Vec3 random_reachable_goal(std::mt19937& random) {
        for (std::size_t j = 0; j < arm_->joints.size(); ++j) {
            const Linkra::UrdfJoint& joint = arm_->joints[j];
            arm_->set_joint_value(static_cast<int>(j), std::uniform_real_distribution<double>(
                                                           joint.lower, joint.upper)(random));
        }
        return arm_->tips[0].effector->world_position();
    }

    // The answer's joints are within the limits and bring the tip within `tolerance` of goal.
    void expect_reaches(const std::string& answer, const Vec3& goal, double tolerance) {
        EXPECT_NE(answer.find("\"status\": \"reached\""), std::string::npos) << answer;
        for (std::size_t j = 0; j < arm_->joints.size(); ++j) {
            const Linkra::UrdfJoint& joint = arm_->joints[j];
            const double value = number_after(answer, joint.name);
            EXPECT_GE(value, joint.lower) << joint.name;
            EXPECT_LE(value, joint.upper) << joint.name;
            arm_->set_joint_value(static_cast<int>(j), value);
        }
        EXPECT_LE(length(arm_->tips[0].effector->world_position() - goal), tolerance) << answer;
    }

    std::unique_ptr<Linkra::UrdfRobot> arm_;
};

TEST_F(IkSolveTest, AnswersEveryLineInOrderAndABadLineWithAnError) {
    std::mt19937 random(5);
    std::vector<Vec3> goals;
    std::string input;
    for (int i = 0; i < 6; ++i) {
        goals.push_back(random_reachable_goal(random));
        input += goal_line(goals.back()) + "\n";
        if (i == 2) {
            input += "0.1 zero 0.3\n";
        }
    }
    input += "0.3 0.1 0.4 0 0 0\n";
    // A budget that a loaded machine cannot use up: the answers do not depend on the timing.
    const Outcome run = run_ik_solve(
        {kArm, "--tolerance", "0.0002", "--restarts", "1000", "--time-budget", "60000"}, input);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), goals.size() + 2);
    std::size_t goal = 0;
    for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
        if (i == 3) {
            EXPECT_NE(run.lines[i].find("\"error\": \"line 4: 'zero'"), std::string::npos)
                << run.lines[i];
            continue;
        }
        SCOPED_TRACE("line " + std::to_string(i + 1));
        expect_reaches(run.lines[i], goals[goal++], 0.0002 + 1e-6);
    }
    // The last line is a pose goal: its answer carries an orientation error.
    EXPECT_EQ(run.lines.back().find("\"orientation_error\": null"), std::string::npos)
        << run.lines.back();
    EXPECT_GE(number_after(run.lines.back(), "orientation_error"), 0.0) << run.lines.back();
}

// Pose goals made by forward kinematics: x y z and the tip's roll, pitch and yaw (fixed axes,
// R = Rz(yaw) Ry(pitch) Rx(roll)), read back here from its rotation matrix.
TEST_F(IkSolveTest, PoseGoalsAreReachedInPositionAndOrientation) {
    std::mt19937 random(23);
    std::vector<Vec3> positions;
    std::vector<Mat3> rotations;
    std::string input;
    for (int i = 0; i < 4; ++i) {
        positions.push_back(random_reachable_goal(random));
        const Mat3 r = arm_->tips[0].effector->world_rotation();
        rotations.push_back(r);
        std::ostringstream line;
        line.precision(9);
        line << goal_line(positions.back()) << " " << std::atan2(r(2, 1), r(2, 2)) << " "
             << std::atan2(-r(2, 0), std::hypot(r(0, 0), r(1, 0))) << " "
             << std::atan2(r(1, 0), r(0, 0)) << "\n";
        input += line.str();
    }
    const Outcome run = run_ik_solve({kArm, "--tolerance", "0.0002", "--angle-tolerance", "0.002",
                                      "--restarts", "1000", "--time-budget", "60000"},
                                     input);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        expect_reaches(run.lines[i], positions[i], 0.0002 + 1e-6);
        const Vec3 turn =
            Linkra::orientation_error(rotations[i], arm_->tips[0].effector->world_rotation());
        EXPECT_LE(length(turn), 0.002 + 1e-5) << run.lines[i];
        EXPECT_LE(number_after(run.lines[i], "orientation_error"), 0.002) << run.lines[i];
    }
}

TEST_F(IkSolveTest, EveryMethodReachesFromTheSeed) {
    std::mt19937 random(11);
    const Vec3 goal = random_reachable_goal(random);
    for (const char* method : {"pseudoinverse", "truncated", "dls", "sdls", "transpose"}) {
        SCOPED_TRACE(method);
        const Outcome run =
            run_ik_solve({kArm, "--method", method, "--seed", "0.1,0.2,-0.3,0.4,0.5,0",
                          "--time-budget", "60000", "--restarts", "1000", "--iterations", "300"},
                         goal_line(goal) + "\n");
        EXPECT_EQ(run.status, 0);
        ASSERT_EQ(run.lines.size(), 1u);
        expect_reaches(run.lines[0], goal, 1e-4 + 1e-6);
    }
}

TEST_F(IkSolveTest, AGoalOutOfReachIsAnsweredNotReached) {
    const Outcome run =
        run_ik_solve({kArm, "--restarts", "2", "--time-budget", "60000"}, "5 5 5\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.lines[0].find("\"status\": \"not reached\""), std::string::npos) << run.lines[0];
    EXPECT_EQ(number_after(run.lines[0], "restarts"), 2);
    EXPECT_GT(number_after(run.lines[0], "position_error"), 1);
}

TEST(IkSolveExitTest, StatusesSayWhatWentWrong) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    const Case cases[] = {
        {{"--help"}, 0},
        {{kArm}, 0},
        {{"/nonexistent/arm.urdf"}, 1},
        {{kArm, "--tip", "no_such_link"}, 1},
        {{}, 2},
        {{kArm, "--method", "newton"}, 2},
        {{kArm, "--iterations", "0"}, 2},
        {{kArm, "--tolerance", "-1"}, 2},
        {{kArm, "--seed", "1,2"}, 2},
        {{kArm, "--frobnicate"}, 2},
        {{kArm, kArm}, 2},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += argument + " ";
        }
        EXPECT_EQ(run_ik_solve(c.arguments, "").status, c.status) << shown;
    }
}

// Adversarial lines: coordinates beyond single precision, a goal far out that single precision
// can still hold, bytes that are not UTF-8 and a word too long to read. Each answer is a JSON
// object, read here by a strict reader that knows no NaN or infinity, with finite numbers, and
// a pose that is no answer stays within the limits.
TEST_F(IkSolveTest, EveryAnswerIsJsonWithFiniteNumbersWhateverTheLine) {
    const std::string input =
        "1e37 0 0.5\n"
        "1e308 0 0.5\n"
        "0.3 -1e300 0.4\n"
        "0.1 \xff\xfe\xc3 0.5\n" +
        std::string(300, '7') + "x 0 0\n" + "3 3 3\n";
    const Outcome run = run_ik_solve({kArm, "--restarts", "5", "--time-budget", "60000"}, input);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 6u);
    for (const int line : {1, 2}) {
        SCOPED_TRACE("line " + std::to_string(line + 1));
        EXPECT_TRUE(
            contains(run.lines[line], "\"error\": \"line " + std::to_string(line + 1) + ": '"))
            << run.lines[line];
        EXPECT_TRUE(contains(run.lines[line], "single precision")) << run.lines[line];
    }
    EXPECT_TRUE(contains(run.lines[3], "\\\\xff\\\\xfe\\\\xc3")) << run.lines[3];
    EXPECT_LT(run.lines[4].size(), 120u) << run.lines[4];
    for (const int line : {0, 5}) {
        SCOPED_TRACE("line " + std::to_string(line + 1));
        const std::string& answer = run.lines[line];
        EXPECT_TRUE(contains(answer, "\"status\": \"not reached\"")) << answer;
        EXPECT_GT(number_after(answer, "position_error"), line == 0 ? 1e36 : 1.0) << answer;
        for (const Linkra::UrdfJoint& joint : arm_->joints) {
            const double value = number_after(answer, joint.name);
            EXPECT_GE(value, joint.lower) << joint.name << " in " << answer;
            EXPECT_LE(value, joint.upper) << joint.name << " in " << answer;
        }
    }
#ifndef _WIN32
    // Python's reader, told to refuse NaN and the infinities it would otherwise take.
    const std::string check = run.output_file + "_check.py";
    std::ofstream(check) << "import json, sys\n"
                            "def refuse(word): raise ValueError(word)\n"
                            "for line in open(sys.argv[1], 'rb'):\n"
                            "    answer = json.loads(line.decode('utf-8'), parse_constant=refuse)\n"
                            "    assert isinstance(answer, dict), line\n";
    // The reader runs without the sanitizers' preloaded runtime, whose leak report of the
    // interpreter itself would fail the check.
    EXPECT_EQ(std::system(("env -u LD_PRELOAD ASAN_OPTIONS=detect_leaks=0 python3 " +
                           quoted(check) + " " + quoted(run.output_file))
                              .c_str()),
              0);
#endif
}

// Three tips of dart-doc's Atlas, named in an order of their own: one line of position goals
// and one of pose goals, each tip's numbers in the order named. Every answer's joints, put back
// into the robot, bring each tip to its goal.
TEST(IkSolveManyTipsTest, ThreeTipsTakeTheirGoalsInTheOrderNamed) {
    const std::string atlas = std::string(IK_DART_URDF_DIR) + "/../sdf/atlas/atlas_v3_no_head.urdf";
    const std::vector<std::string> tips = {"r_foot", "l_hand", "r_hand"};
    std::string error;
    const std::unique_ptr<Linkra::UrdfRobot> robot = Linkra::load_urdf_file(atlas, tips, error);
    ASSERT_TRUE(robot) << error;
    std::mt19937 random(8);
    std::vector<std::vector<Vec3>> positions;
    std::string input;
    for (const bool pose : {false, true}) {
        for (std::size_t j = 0; j < robot->joints.size(); ++j) {
            const Linkra::UrdfJoint& joint = robot->joints[j];
            robot->set_joint_value(static_cast<int>(j), std::uniform_real_distribution<double>(
                                                            joint.lower, joint.upper)(random));
        }
        positions.emplace_back();
        std::ostringstream line;
        line.precision(9);
        for (const Linkra::UrdfTip& tip : robot->tips) {
            positions.back().push_back(tip.effector->world_position());
            line << goal_line(positions.back().back()) << " ";
            if (pose) {
                const Mat3 r = tip.effector->world_rotation();
                line << std::atan2(r(2, 1), r(2, 2)) << " "
                     << std::atan2(-r(2, 0), std::hypot(r(0, 0), r(1, 0))) << " "
                     << std::atan2(r(1, 0), r(0, 0)) << " ";
            }
        }
        input += line.str() + "\n";
    }
    std::vector<std::string> arguments = {atlas, "--restarts", "200", "--time-budget", "60000"};
    for (const std::string& tip : tips) {
        arguments.insert(arguments.end(), {"--tip", tip});
    }
    const Outcome run = run_ik_solve(arguments, input);
    EXPECT_EQ(run.status, 0) << run.error_output;
    ASSERT_EQ(run.lines.size(), 2u);
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_TRUE(contains(run.lines[i], "\"status\": \"reached\"")) << run.lines[i];
        for (std::size_t j = 0; j < robot->joints.size(); ++j) {
            robot->set_joint_value(static_cast<int>(j),
                                   number_after(run.lines[i], robot->joints[j].name));
        }
        for (std::size_t t = 0; t < tips.size(); ++t) {
            EXPECT_LE(length(robot->tips[t].effector->world_position() - positions[i][t]),
                      1e-4 + 1e-6)
                << tips[t];
        }
    }
}

// A tip that nothing moves, the file's base link or the world link above it, is refused as the
// file is loaded: one line that names it, and status 1.
TEST(IkSolveExitTest, ATipThatNothingMovesIsRefusedNamingIt) {
    for (const char* tip : {"base_link", "world"}) {
        const Outcome run = run_ik_solve({kArm, "--tip", tip}, "0.3 0.1 0.4\n");
        EXPECT_EQ(run.status, 1) << tip;
        EXPECT_TRUE(run.lines.empty()) << tip;
        EXPECT_EQ(run.error_output.rfind("ik_solve: " + kArm + ": link '" + tip + "'", 0), 0u)
            << run.error_output;
        EXPECT_TRUE(contains(run.error_output, "no movable joint")) << run.error_output;
        EXPECT_EQ(run.error_output.find('\n'), run.error_output.size() - 1) << run.error_output;
    }
}

// Options that would be taken wrongly without a word: a budget too long to count, a seed outside
// its joint's limits or with an empty value.
TEST(IkSolveExitTest, OptionValuesThatCannotBeMeantAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    const Case cases[] = {
        {{kArm, "--time-budget", "1e17"}, "--time-budget needs"},
        {{kArm, "--time-budget", "-1"}, "--time-budget needs"},
        {{kArm, "--seed", "0.1,0.2,-0.3,0.4,0.5,0,"}, "--seed needs"},
        {{kArm, "--seed", ",0.1,0.2,-0.3,0.4,0.5,0"}, "--seed needs"},
        {{kArm, "--seed", "0.1,0.2,-0.3,4,0.5,0"}, "outside its limits"},
    };
    for (const Case& c : cases) {
        const Outcome run = run_ik_solve(c.arguments, "0.3 0.1 0.4\n");
        EXPECT_EQ(run.status, 2) << c.arguments[2];
        EXPECT_TRUE(run.lines.empty()) << c.arguments[2];
        EXPECT_TRUE(contains(run.error_output, c.says)) << run.error_output;
    }
}

// With no time budget only the restarts end the search: the same lines give the same answers,
// and an unreachable goal uses every restart however long that takes.
TEST_F(IkSolveTest, WithoutATimeBudgetRestartsAloneEndTheSearch) {
    std::mt19937 random(3);
    std::string input;
    for (int i = 0; i < 5; ++i) {
        input += goal_line(random_reachable_goal(random)) + "\n";
    }
    input += "5 5 5\n";
    const std::vector<std::string> arguments = {kArm, "--time-budget", "0", "--restarts", "300"};
    const Outcome first = run_ik_solve(arguments, input);
    EXPECT_EQ(first.status, 0) << first.error_output;
    ASSERT_EQ(first.lines.size(), 6u);
    EXPECT_EQ(number_after(first.lines.back(), "restarts"), 300) << first.lines.back();
    EXPECT_EQ(run_ik_solve(arguments, input).lines, first.lines);
}

}  // namespace
