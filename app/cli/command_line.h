#pragma once

// The demo's command line: a table of options (option_table.h), each storing what it asks for
// in CommandLine. An option is added with a field here and one row in the table.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/option_table.h"
#include "app/scene/up_axis.h"
#include "kinematics/solver_method.h"

struct CommandLine {
    bool help = false;
    bool version = false;
    // The panel is shown from the start.
    bool overlay = false;
    // Where to save the window's picture before ending; empty for an interactive run.
    std::string screenshot_path;
    // How many frames run before that picture is taken.
    int screenshot_frames = 60;
    // --frames was given: it means nothing without --screenshot.
    bool frames_given = false;
    // The demo arm's solver method.
    Linkra::SolverMethod method = Linkra::SolverMethod::pseudoinverse;
    // --method was given: without it a robot arm is solved with kArmMethod.
    bool method_given = false;
    // Every method solves its own arm beside the demo arm.
    bool race = false;
    // A robot arm's URDF file shown instead of the demo arm; empty for the demo arm.
    std::string arm_path;
    // The arm's tip links, any number; none: the file's default tip.
    std::vector<std::string> tips;
    // Folders where robot files' package:// meshes are looked for, besides the files' own.
    std::vector<std::string> package_paths;
    // The file's axis the arm stands along.
    UpAxis up = UpAxis::automatic;
};

// A robot arm's method unless --method names another: the pseudoinverse steps by the inverse of
// the tiny singular values of an arm near a singular pose, such as the KR5's straight wrist at
// its zero pose, and the selectively damped step is the best measured on real arms.
constexpr Linkra::SolverMethod kArmMethod = Linkra::SolverMethod::sdls;

using CommandLineOption = OptionRow<CommandLine>;

const std::vector<CommandLineOption>& command_line_options();

struct ParsedCommandLine {
    CommandLine options;
    // One line naming what is wrong; empty when the command line is valid.
    std::string error;
};

ParsedCommandLine parse_command_line(int argc, const char* const* argv);

// The usage, every option and every control, one per line.
std::string usage_text();

// The project's version, as the build states it.
const char* demo_version();

// Answers --help, --version and an invalid command line (one line naming the problem and where
// help is) on out or err. Returns the exit status when the program ends here, without opening
// its window.
std::optional<int> answer_without_window(const ParsedCommandLine& parsed, std::FILE* out,
                                         std::FILE* err);
