#include "app/cli/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/cli/controls.h"
#include "app/cli/method_names.h"

namespace {

constexpr const char* PROGRAM = "ik_demo";
constexpr int MAX_SCREENSHOT_FRAMES = 1000000;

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
    if (file[0] == '\0') {
        return "--screenshot needs a file name";
    }
    command_line.screenshot_path = file;
    return "";
}

std::string set_frames(CommandLine& command_line, const char* count) {
    errno = 0;
    char* end = nullptr;
    const long frames = std::strtol(count, &end, 10);
    if (end == count || *end != '\0' || errno != 0 || frames < 1 ||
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
        return "--method needs one of " + method_names(", ") + ", not '" + name + "'";
    }
    return "";
}

std::string set_race(CommandLine& command_line, const char*) {
    command_line.race = true;
    return "";
}

const CommandLineOption* find_option(const char* name) {
    for (const CommandLineOption& option : command_line_options()) {
        if (std::strcmp(option.name, name) == 0) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<CommandLineOption>& command_line_options() {
    static const std::string method_description =
        "solves with " + method_names(" or ", " (the default)");
    static const std::vector<CommandLineOption> options = {
        {"--help", nullptr, "shows this help and ends", set_help},
        {"--version", nullptr, "shows the version and ends", set_version},
        {"--overlay", nullptr, "starts with the panel shown", set_overlay},
        {"--screenshot", "FILE",
         "runs a few frames, saves the window's picture as a PNG at FILE "
         "and ends",
         set_screenshot},
        {"--frames", "N", "with --screenshot: how many frames run first (default 60)", set_frames},
        {"--method", "NAME", method_description.c_str(), set_method},
        {"--race", nullptr,
         "every method solves its own arm toward the goal; the panel shows the legend", set_race},
    };
    return options;
}

ParsedCommandLine parse_command_line(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    for (int i = 1; i < argc; ++i) {
        const CommandLineOption* option = find_option(argv[i]);
        if (option == nullptr) {
            parsed.error = std::string("unknown option '") + argv[i] + "'";
            return parsed;
        }
        const char* value = "";
        if (option->value_name != nullptr) {
            if (i + 1 >= argc) {
                parsed.error = std::string(option->name) + " needs " + option->value_name;
                return parsed;
            }
            value = argv[++i];
        }
        parsed.error = option->apply(parsed.options, value);
        if (!parsed.error.empty()) {
            return parsed;
        }
    }
    if (parsed.options.frames_given && parsed.options.screenshot_path.empty()) {
        parsed.error = "--frames needs --screenshot";
    }
    return parsed;
}

std::string usage_text() {
    std::string text = std::string("Usage: ") + PROGRAM + " [OPTION]...\n" +
                       "An arm reaches for a goal you drag with the mouse.\n\nOptions:\n";
    for (const CommandLineOption& option : command_line_options()) {
        std::string left = option.name;
        if (option.value_name != nullptr) {
            left = left + " " + option.value_name;
        }
        left.resize(std::max<size_t>(left.size() + 2, 20), ' ');
        text += "  " + left + option.description + "\n";
    }
    text += "\nControls:\n";
    for (const Control& control : demo_controls()) {
        std::string left = control.input;
        left.resize(std::max<size_t>(left.size() + 2, 20), ' ');
        text += "  " + left + control.effect + "\n";
    }
    return text;
}

const char* demo_version() {
    return IK_VERSION;
}

std::optional<int> answer_without_window(const ParsedCommandLine& parsed, std::FILE* out,
                                         std::FILE* err) {
    if (!parsed.error.empty()) {
        std::fprintf(err, "%s: %s\n%s", PROGRAM, parsed.error.c_str(), usage_text().c_str());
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
