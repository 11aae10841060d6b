#include "app/cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/cli/controls.h"
#include "app/cli/method_names.h"

namespace {

constexpr const char* PROGRAM = "ik_demo";
constexpr int MAX_SCREENSHOT_FRAMES = 1000000;
// getopt_long reports a long option as this plus its row in the table, above any letter.
constexpr int FIRST_ROW_CODE = 256;
// --help's width, and the column its descriptions start at.
constexpr size_t HELP_WIDTH = 80;
constexpr size_t DESCRIPTION_COLUMN = 22;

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
    // Plain digits only: strtol alone would also take leading spaces and a sign.
    const bool digits = std::strspn(count, "0123456789") == std::strlen(count);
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

// The skeleton's capacity (six rows, two position effectors) allows two tips.
std::string add_tip(CommandLine& command_line, const char* link) {
    if (link[0] == '\0') {
        return "--tip needs a link name";
    }
    if (command_line.tips.size() == 2) {
        return std::string("--tip given more than twice: an arm has at most two tips, not '") +
               link + "'";
    }
    command_line.tips.emplace_back(link);
    return "";
}

// What getopt_long reads: the table's long names without their dashes, each reporting its row,
// and the one-letter forms. "+" stops at the first argument that is not an option, which the
// demo refuses, and ":" reports a missing value apart from an unknown option.
struct GetoptTable {
    std::vector<option> long_options;
    std::string short_options = "+:";
};

GetoptTable getopt_table(const std::vector<CommandLineOption>& rows) {
    GetoptTable table;
    for (size_t row = 0; row < rows.size(); ++row) {
        const int has_value = rows[row].value_name != nullptr ? required_argument : no_argument;
        table.long_options.push_back(
            {rows[row].name + 2, has_value, nullptr, FIRST_ROW_CODE + static_cast<int>(row)});
        if (rows[row].short_name != 0) {
            table.short_options += rows[row].short_name;
            table.short_options += has_value == required_argument ? ":" : "";
        }
    }
    table.long_options.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// The row that getopt_long's code (a row code or a letter) stands for, or nullptr.
const CommandLineOption* row_of(int code) {
    const std::vector<CommandLineOption>& rows = command_line_options();
    if (code >= FIRST_ROW_CODE && code - FIRST_ROW_CODE < static_cast<int>(rows.size())) {
        return &rows[static_cast<size_t>(code - FIRST_ROW_CODE)];
    }
    const auto letter = std::find_if(rows.begin(), rows.end(), [code](const auto& row) {
        return row.short_name != 0 && row.short_name == code;
    });
    return letter != rows.end() ? &*letter : nullptr;
}

// Why getopt_long refused the argument it has just read.
std::string refusal(int code, const char* argument) {
    // An option getopt_long knows has its row in optopt; a value missing for it, or given to
    // an option without one, is reported as ':' by glibc and as ':' or '?' by mingw-w64.
    if (const CommandLineOption* row = row_of(optopt); row != nullptr && optopt != 0) {
        return row->value_name != nullptr ? std::string(row->name) + " needs " + row->value_name
                                          : std::string(row->name) + " takes no value";
    }
    if (code == '?' && optopt != 0) {
        return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
    }
    const std::string given(argument);
    return "unknown option '" + given.substr(0, given.find('=')) + "'";
}

// Lines of at most HELP_WIDTH columns: left in the first line's indent, then the text from
// DESCRIPTION_COLUMN on, broken between words.
std::string help_entry(const std::string& left, const std::string& text) {
    std::string entry = "  " + left;
    entry.resize(std::max(entry.size() + 2, DESCRIPTION_COLUMN), ' ');
    size_t line_width = entry.size();
    bool line_empty = true;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(' ', at), text.size());
        const size_t length = end - at;
        if (!line_empty && line_width + 1 + length > HELP_WIDTH) {
            entry += "\n" + std::string(DESCRIPTION_COLUMN, ' ');
            line_width = DESCRIPTION_COLUMN;
            line_empty = true;
        }
        if (!line_empty) {
            entry += ' ';
            ++line_width;
        }
        entry.append(text, at, length);
        line_width += length;
        line_empty = false;
        at = end + 1;
    }
    return entry + "\n";
}

}  // namespace

const std::vector<CommandLineOption>& command_line_options() {
    static const std::string method_description =
        "solves with " + method_names(" or ", " (the default)");
    static const std::vector<CommandLineOption> options = {
        {"--help", nullptr, "shows this help and ends", set_help, 'h'},
        {"--version", nullptr, "shows the version and ends", set_version, 'V'},
        {"--overlay", nullptr, "starts with the panel shown", set_overlay},
        {"--screenshot", "FILE",
         "runs a few frames, saves the window's picture as a PNG at FILE (a new or a "
         "regular file, not a device) and ends",
         set_screenshot},
        {"--frames", "N", "with --screenshot: how many frames run first (default 60)", set_frames},
        {"--method", "NAME", method_description.c_str(), set_method},
        {"--race", nullptr,
         "every method solves its own arm toward the goal; the panel shows the legend", set_race},
        {"--arm", "FILE",
         "shows the robot arm of the URDF file FILE instead of the demo arm, solved with sdls "
         "unless --method says otherwise",
         set_arm},
        {"--tip", "LINK",
         "with --arm: an effector at the link LINK (at most twice; default: the end of the "
         "longest chain)",
         add_tip},
    };
    return options;
}

ParsedCommandLine parse_command_line(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    const GetoptTable table = getopt_table(command_line_options());
    // getopt_long takes the arguments as modifiable (it may reorder them); a copy is given.
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(const_cast<char*>(argv[i]));
    }
    arguments.push_back(nullptr);
    // 0 restarts getopt_long from the first argument with its state cleared (glibc and
    // mingw-w64 both), so that every call parses afresh; the messages are the demo's own.
    optind = 0;
    opterr = 0;
    int code = 0;
    while ((code = getopt_long(argc, arguments.data(), table.short_options.c_str(),
                               table.long_options.data(), nullptr)) != -1) {
        const CommandLineOption* option = row_of(code);
        if (option == nullptr) {
            parsed.error = refusal(code, arguments[static_cast<size_t>(optind - 1)]);
            return parsed;
        }
        const char* value = optarg != nullptr ? optarg : "";
        // "--screenshot --race" means a forgotten value, not a file named "--race".
        if (option->value_name != nullptr &&
            (std::strncmp(value, "--", 2) == 0 || std::strcmp(value, "-") == 0)) {
            parsed.error = std::string(option->name) + " needs " + option->value_name + ", not '" +
                           value + "'";
            return parsed;
        }
        parsed.error = option->apply(parsed.options, value);
        if (!parsed.error.empty()) {
            return parsed;
        }
    }
    if (optind < argc) {
        parsed.error = std::string("unknown option '") + argv[optind] + "'";
        return parsed;
    }
    if (parsed.options.frames_given && parsed.options.screenshot_path.empty()) {
        parsed.error = "--frames needs --screenshot";
    } else if (!parsed.options.tips.empty() && parsed.options.arm_path.empty()) {
        parsed.error = "--tip needs --arm";
    }
    if (!parsed.options.arm_path.empty() && !parsed.options.method_given) {
        parsed.options.method = kArmMethod;
    }
    return parsed;
}

std::string usage_text() {
    std::string text = std::string("Usage: ") + PROGRAM + " [OPTION]...\n" +
                       "An arm reaches for a goal you drag with the mouse.\n\nOptions:\n";
    for (const CommandLineOption& option : command_line_options()) {
        std::string left = option.name;
        if (option.short_name != 0) {
            left = left + ", -" + option.short_name;
        }
        if (option.value_name != nullptr) {
            left = left + " " + option.value_name;
        }
        text += help_entry(left, option.description);
    }
    text += "\nControls:\n";
    for (const Control& control : demo_controls()) {
        text += help_entry(control.input, control.effect);
    }
    return text;
}

const char* demo_version() {
    return IK_VERSION;
}

std::optional<int> answer_without_window(const ParsedCommandLine& parsed, std::FILE* out,
                                         std::FILE* err) {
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
