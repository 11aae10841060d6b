/*
 * Defines the demo's option table, where each row pairs a flag with a setter that checks its value
 * and stores it in CommandLine. parse_command_line reads argv against that table, returns the
 * first setter's refusal as the error, and then checks options that need one another.
 * answer_without_window turns an error, --help or --version into output and an exit status before
 * any window opens. usage_text combines the option rows with the controls table.
 */
#include "app/cli/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/cli/controls.h"
#include "app/cli/method_names.h"

namespace {

constexpr const char* PROGRAM = "ik_demo";
constexpr int MAX_SCREENSHOT_FRAMES = 1000000;

// Flag setters ignore their value, because their rows give no value name.
std::string set_help(CommandLine& command_line, const char*) {
    command_line.help = true;
    return "";
}

std::string set_version(CommandLine& command_line, const char*) {
    command_line.version = true;
    return "";
}

std::string set_overlay(CommandLine& command_line, const char*) {
    command_line.overlay = true;
    return "";
}

std::string set_screenshot(CommandLine& command_line, const char* file) {
    // An empty value, as from --screenshot=, is refused.
    if (file[0] == '\0') {
        return "--screenshot needs a file name";
    }
    command_line.screenshot_path = file;
    return "";
}

std::string set_frames(CommandLine& command_line, const char* count) {
    // errno is cleared first so that an out-of-range strtol can be told apart from a leftover
    // error.
    errno = 0;
    char* end = nullptr;
    const long frames = std::strtol(count, &end, 10);
    // Plain digits only: strtol alone would also take leading spaces and a sign.
    const bool digits = std::strspn(count, "0123456789") == std::strlen(count);
    // Example: "60" passes, while "+5", " 5", "5x", "0" and "1000001" are refused. The empty
    // string passes the digit test, but end == count refuses it; an overlong digit string sets
    // errno and is refused too.
    if (!digits || end == count || *end != '\0' || errno != 0 || frames < 1 ||
        frames > MAX_SCREENSHOT_FRAMES) {
        return std::string("--frames needs a whole number from 1 to ") +
               std::to_string(MAX_SCREENSHOT_FRAMES) + ", not '" + count + "'";
    }
    command_line.screenshot_frames = static_cast<int>(frames);
    command_line.frames_given = true;
    return "";
}

std::string set_method(CommandLine& command_line, const char* name) {
    if (!Linkra::method_from_name(name, command_line.method)) {
        // The message lists every valid name, taken from the method table.
        return "--method needs one of " + method_names(", ") + ", not '" + name + "'";
    }
    command_line.method_given = true;
    return "";
}

std::string set_race(CommandLine& command_line, const char*) {
    command_line.race = true;
    return "";
}

std::string set_arm(CommandLine& command_line, const char* file) {
    if (file[0] == '\0') {
        return "--arm needs a URDF file";
    }
    command_line.arm_path = file;
    return "";
}

std::string add_tip(CommandLine& command_line, const char* link) {
    if (link[0] == '\0') {
        return "--tip needs a link name";
    }
    command_line.tips.emplace_back(link);
    return "";
}

std::string add_package_path(CommandLine& command_line, const char* folder) {
    if (folder[0] == '\0') {
        return "--package-path needs a folder";
    }
    command_line.package_paths.emplace_back(folder);
    return "";
}

std::string set_up(CommandLine& command_line, const char* axis) {
    // up keeps automatic unless a name is accepted; parse_command_line reads any other value as
    // --up having been given.
    if (!up_axis_from_name(axis, command_line.up)) {
        return std::string("--up needs x, y or z, not '") + axis + "'";
    }
    return "";
}

}  // namespace

const std::vector<CommandLineOption>& command_line_options() {
    // Built on the first call, because the --method text is assembled at run time from the method
    // table. Rows with a letter also take -h and -V.
    static const std::vector<CommandLineOption> options = {
        {"--help", nullptr, "shows this help and ends", set_help, 'h'},
        {"--version", nullptr, "shows the version and ends", set_version, 'V'},
        {"--overlay", nullptr, "starts with the panel shown", set_overlay},
        {"--screenshot", "FILE",
         "runs a few frames, saves the window's picture as a PNG at FILE (a new or a "
         "regular file, not a device) and ends",
         set_screenshot},
        {"--frames", "N", "with --screenshot: how many frames run first (default 60)", set_frames},
        {"--method", "NAME",
         "solves with " + method_names(" or ", Linkra::SolverSettings().method, " (the default)"),
         set_method},
        {"--race", nullptr,
         "every method solves its own arm toward the goal; the panel shows the legend", set_race},
        {"--arm", "FILE",
         "shows the robot arm of the URDF file FILE instead of the demo arm, solved with sdls "
         "unless --method says otherwise",
         set_arm},
        {"--tip", "LINK",
         "with --arm: an effector at the link LINK, again for more tips (default: the end of "
         "the longest chain)",
         add_tip},
        {"--package-path", "DIR",
         "a folder where a robot file's package://NAME/PATH meshes are looked for, as "
         "DIR/NAME/PATH or DIR/PATH, before the file's own folder and its parents (repeatable)",
         add_package_path},
        {"--up", "AXIS",
         "with --arm: the file's axis that points up, x, y or z (default: z, as URDF has it, "
         "or y for a file that stands its robot on y)",
         set_up},
    };
    return options;
}

ParsedCommandLine parse_command_line(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    // The first refusal stops reading and is returned as it stands, without the checks below.
    parsed.error = read_options(command_line_options(), argc, argv, parsed.options);
    if (!parsed.error.empty()) {
        return parsed;
    }
    // Only one dependency problem is reported, the first in this order.
    if (parsed.options.frames_given && parsed.options.screenshot_path.empty()) {
        parsed.error = "--frames needs --screenshot";
    } else if (!parsed.options.tips.empty() && parsed.options.arm_path.empty()) {
        parsed.error = "--tip needs --arm";
    } else if (parsed.options.up != UpAxis::automatic && parsed.options.arm_path.empty()) {
        parsed.error = "--up needs --arm";
    }
    // A robot arm without --method gets kArmMethod in place of the field's default.
    if (!parsed.options.arm_path.empty() && !parsed.options.method_given) {
        parsed.options.method = kArmMethod;
    }
    return parsed;
}

std::string usage_text() {
    std::string text = std::string("Usage: ") + PROGRAM + " [OPTION]...\n" +
                       "An arm reaches for a goal you drag with the mouse.\n\nOptions:\n";
    text += option_usage(command_line_options());
    text += "\nControls:\n";
    for (const Control& control : demo_controls()) {
        text += usage_entry(control.input, control.effect);
    }
    return text;
}

const char* demo_version() {
    return IK_VERSION;
}

std::optional<int> answer_without_window(const ParsedCommandLine& parsed, std::FILE* out,
                                         std::FILE* err) {
    // Errors go to err with status 2, checked before anything else; help, which wins over version,
    // and version go to out with status 0. nullopt means the program goes on to open its window.
    if (!parsed.error.empty()) {
        std::fprintf(err, "%s: %s\nTry '%s --help'.\n", PROGRAM, parsed.error.c_str(), PROGRAM);
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(usage_text().c_str(), out);
        return 0;
    }
    if (parsed.options.version) {
        std::fprintf(out, "%s %s\n", PROGRAM, demo_version());
        return 0;
    }
    return std::nullopt;
}
