#include "ik_solve/solve_options.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

enum OptionId {
    kTip = 1,
    kMethod,
    kIterations,
    kTolerance,
    kAngleTolerance,
    kSeed,
    kRestarts,
    kTimeBudget,
    kHelp = 'h',
    kVersion = 'V'
};

// One table feeds getopt_long and the usage text.
struct OptionRow {
    const char* name;
    const char* argument;
    OptionId id;
    const char* help;
};

const OptionRow kOptions[] = {
    {"tip", "LINK", kTip, "a tip link to solve for (up to two; default: the longest chain's leaf)"},
    {"method", "NAME", kMethod, "pseudoinverse, truncated, dls, sdls or transpose (default dls)"},
    {"iterations", "N", kIterations, "iterations per start (default 15)"},
    {"tolerance", "METRES", kTolerance, "reached within this distance (default 0.0001)"},
    {"angle-tolerance", "RADIANS", kAngleTolerance,
     "reached within this angle, for pose goals (default 0.001)"},
    {"seed", "Q1,Q2,...", kSeed,
     "start pose, one value per movable joint in the file's units (default: zero, clamped)"},
    {"restarts", "N", kRestarts, "random in-limit starts after the first (default 1000)"},
    {"time-budget", "MS", kTimeBudget, "time per goal in milliseconds (default 5)"},
    {"help", nullptr, kHelp, "shows this help and ends (also -h)"},
    {"version", nullptr, kVersion, "shows the version and ends (also -V)"},
};

bool read_number(const char* text, double& value) {
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0 && std::isfinite(value);
}

bool read_count(const char* text, int lowest, int& value) {
    double number = 0;
    if (!read_number(text, number) || number != std::floor(number) || number < lowest ||
        number > 1e9) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool read_seed(const char* text, std::vector<double>& seed) {
    std::istringstream values(text);
    std::string value;
    seed.clear();
    while (std::getline(values, value, ',')) {
        double number = 0;
        if (!read_number(value.c_str(), number)) {
            return false;
        }
        seed.push_back(number);
    }
    return !seed.empty();
}

// "" when the option's argument is good.
std::string apply_option(OptionId id, const char* argument, SolveOptions& options) {
    GoalSolverSettings& solver = options.solver;
    const std::string given = argument ? std::string(", not '") + argument + "'" : "";
    switch (id) {
        case kTip:
            options.tips.emplace_back(argument);
            return "";
        case kMethod:
            return Linkra::method_from_name(argument, solver.method)
                       ? ""
                       : "--method needs pseudoinverse, truncated, dls, sdls or transpose" + given;
        case kIterations:
            return read_count(argument, 1, solver.iterations)
                       ? ""
                       : "--iterations needs a whole number of at least 1" + given;
        case kTolerance:
            return read_number(argument, solver.tolerance) && solver.tolerance > 0
                       ? ""
                       : "--tolerance needs a positive number of metres" + given;
        case kAngleTolerance:
            return read_number(argument, solver.angle_tolerance) && solver.angle_tolerance > 0
                       ? ""
                       : "--angle-tolerance needs a positive number of radians" + given;
        case kSeed:
            return read_seed(argument, options.seed)
                       ? ""
                       : "--seed needs numbers separated by commas" + given;
        case kRestarts:
            return read_count(argument, 0, solver.restarts)
                       ? ""
                       : "--restarts needs a whole number of at least 0" + given;
        case kTimeBudget:
            return read_number(argument, solver.time_budget_ms) && solver.time_budget_ms > 0
                       ? ""
                       : "--time-budget needs a positive number of milliseconds" + given;
        case kHelp:
            options.help = true;
            return "";
        case kVersion:
            options.version = true;
            return "";
    }
    return "unknown option";
}

}  // namespace

std::string parse_solve_options(int argc, char** argv, SolveOptions& options) {
    std::vector<option> long_options;
    for (const OptionRow& row : kOptions) {
        long_options.push_back(
            {row.name, row.argument ? required_argument : no_argument, nullptr, row.id});
    }
    long_options.push_back({nullptr, 0, nullptr, 0});
    optind = 1;
    opterr = 0;
    int id = 0;
    while ((id = getopt_long(argc, argv, "hV", long_options.data(), nullptr)) != -1) {
        if (id == '?' || id == ':') {
            const char* word = argv[optind - 1];
            return std::string("unknown option or missing value: ") + word;
        }
        std::string error = apply_option(static_cast<OptionId>(id), optarg, options);
        if (!error.empty()) {
            return error;
        }
    }
    if (options.help || options.version) {
        return "";
    }
    if (optind + 1 != argc) {
        return optind == argc ? "no URDF file given" : "more than one URDF file given";
    }
    options.urdf_path = argv[optind];
    return "";
}

std::string solve_usage() {
    std::string text =
        "usage: ik_solve ARM.urdf [OPTION]...\n"
        "Reads goals from standard input, one a line, in the URDF's base frame and units: x y z\n"
        "or x y z roll pitch yaw per tip, the first tip's first. Prints one JSON object a line.\n"
        "Exit status: 0 every line answered, 1 the file cannot be loaded, 2 a usage error.\n\n";
    for (const OptionRow& row : kOptions) {
        std::string name = std::string("  --") + row.name;
        if (row.argument) {
            name += std::string(" ") + row.argument;
        }
        name.resize(std::max<std::size_t>(name.size() + 2, 30), ' ');
        text += name + row.help + "\n";
    }
    return text;
}
