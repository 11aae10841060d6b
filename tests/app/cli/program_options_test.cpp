// The real demo program asked for help, its version, or given an option it does not know: it
// answers on its standard output or error and ends without opening a window.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/dart_arm_files.h"

extern char** environ;

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_file(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the demo with the arguments and without a display, so that an answer that opened a
// window would fail instead.
ProgramRun run_demo(const std::vector<std::string>& arguments) {
    char out_path[] = "/tmp/ik_demo_out_XXXXXX";
    char err_path[] = "/tmp/ik_demo_err_XXXXXX";
    close(mkstemp(out_path));
    close(mkstemp(err_path));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_path, O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err_path, O_WRONLY | O_TRUNC, 0);
    std::vector<char*> argv{const_cast<char*>(IK_DEMO)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment_text;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string(*variable).rfind("DISPLAY=", 0) != 0) {
            environment_text.emplace_back(*variable);
        }
    }
    std::vector<char*> environment;
    for (std::string& variable : environment_text) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);

    ProgramRun run;
    pid_t pid;
    if (posix_spawn(&pid, IK_DEMO, &actions, nullptr, argv.data(), environment.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = read_file(out_path);
    run.err = read_file(err_path);
    std::remove(out_path);
    std::remove(err_path);
    return run;
}

TEST(ProgramOptionsTest, HelpPrintsUsageOptionsAndKeysAndEndsWithZero) {
    const ProgramRun run = run_demo({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: ik_demo [OPTION]...\n", 0), 0u) << run.out;
    for (const char* listed : {"--help", "--version", "--overlay", "--screenshot FILE",
                               "--frames N", "Space", "F12", "Escape"}) {
        EXPECT_NE(run.out.find(listed), std::string::npos) << listed;
    }
    EXPECT_EQ(run.err, "");
}

TEST(ProgramOptionsTest, VersionPrintsTheProjectVersionAndEndsWithZero) {
    const ProgramRun run = run_demo({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("ik_demo ") + IK_PROJECT_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

TEST(ProgramOptionsTest, UnknownOptionIsNamedOnOneLineWithWhereHelpIsAndEndsWithTwo) {
    const ProgramRun run = run_demo({"--overlay", "--fullscreen"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ik_demo: unknown option '--fullscreen'\nTry 'ik_demo --help'.\n");
}

// A picture that cannot be saved where asked is refused before any frame runs (there is no
// display here), with the absolute path and the reason; nothing is written.
TEST(ProgramOptionsTest, ScreenshotTargetThatCannotBeWrittenIsRefusedBeforeTheWindowWithOne) {
    char folder[] = "/tmp/ik_demo_target_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string missing = std::string(folder) + "/no such folder/shot.png";
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        // A device, not a file: a picture written there would be lost (or replace the device).
        {"/dev/full", "not a regular file"},
        {missing, "No such file or directory"},
        {folder, "not a regular file"},
    };
    for (const auto& target : cases) {
        const ProgramRun run = run_demo({"--screenshot", target.path, "--frames", "2"});
        EXPECT_EQ(run.status, 1) << target.path;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "ik_demo: cannot save the window's picture to " + target.path + ": " +
                               target.reason + "\n");
    }
    EXPECT_EQ(access(missing.c_str(), F_OK), -1);
    EXPECT_EQ(rmdir(folder), 0) << "the folder is left empty";
}

}  // namespace

// An arm's file that cannot be loaded ends the start-up with one line naming it and why, and
// status 1, before any window: the run has no display to open one on.
TEST(ProgramOptionsTest, ArmFileThatCannotBeLoadedIsNamedOnOneLineAndEndsWithOne) {
    char folder[] = "/tmp/ik_demo_arm_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string broken = std::string(folder) + "/broken arm.urdf";
    std::ofstream(broken) << "<robot name=\"broken\"><link name=\"a\">";
    const std::string two_roots = std::string(folder) + "/tip.urdf";
    std::ofstream(two_roots) << "<robot name=\"r\"><link name=\"a\"/><link name=\"b\"/>"
                                "<joint name=\"j\" type=\"revolute\"><parent link=\"a\"/>"
                                "<child link=\"b\"/><axis xyz=\"0 0 1\"/>"
                                "<limit lower=\"-1\" upper=\"1\" effort=\"1\" velocity=\"1\"/>"
                                "</joint></robot>";
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const std::string missing = std::string(folder) + "/missing.urdf";
    const Case cases[] = {
        {{"--arm", missing}, missing + ": no such file"},
        {{"--arm", broken}, broken + ": not a valid URDF robot"},
        {{"--arm", two_roots, "--tip", "nowhere"}, two_roots + ": "},
    };
    for (const Case& c : cases) {
        const ProgramRun run = run_demo(c.arguments);
        EXPECT_EQ(run.status, 1) << c.reason;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("ik_demo: " + c.reason, 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run_demo({"--tip", "palm"}).status, 2) << "a tip without an arm";
}

// A tip that nothing moves, the KR5's base link or the world link it hangs on, is refused with
// one line naming it and status 1, before any window.
TEST(ProgramOptionsTest, ATipThatNothingMovesIsNamedOnOneLineAndEndsWithOne) {
    const std::string kr5 = dart_arm_path(KR5_FILE);
    for (const char* tip : {"base_link", "world"}) {
        const ProgramRun run = run_demo({"--arm", kr5, "--tip", tip});
        EXPECT_EQ(run.status, 1) << tip;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("ik_demo: " + kr5 + ": link '" + tip + "'", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("no movable joint"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}
