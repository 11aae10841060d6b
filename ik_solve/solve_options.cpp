/*
 * Reads ik_solve's command line into SolveOptions through one table of rows, each pairing an
 * option with its value's name, its help text and a lambda that stores the value and returns "" or
 * what is wrong with it. parse_solve_options hands the table to read_options and then takes the
 * single remaining word as the URDF path. solve_usage prints help from the same table, so an
 * option's check and its help stay in one row. The defaults shown in the help come from a default
 * GoalSolverSettings. seed_problem can only run once the robot is loaded, because it checks the
 * seed against the robot's movable joints.
 */
#include "ik_solve/solve_options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "app/cli/method_names.h"
#include "app/cli/option_table.h"

namespace {

// The longest time budget, a day a goal: a longer one means nothing that none (0) does not,
// and from about 1e13 ms on the clock's count of nanoseconds would overflow.
constexpr double kLongestTimeBudgetMs = 86400000;

// The most solutions an answer lists: each is kept while the search goes on.
constexpr int kMostSolutions = 1000;

// strtod must consume the whole text, so "1.5x" fails, and so does an empty text, because end
// stays at text. A nonzero errno refuses out-of-range input such as "1e999", and isfinite refuses
// "inf" and "nan".
bool read_number(const char* text, double& value) {
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0 && std::isfinite(value);
}

// Accepts whole numbers from lowest up to 1e9, a range that fits an int, so the cast is exact.
// "2.5" fails the floor test, while "1e3" passes and gives 1000.
bool read_count(const char* text, int lowest, int& value) {
    double number = 0;
    if (!read_number(text, number) || number != std::floor(number) || number < lowest ||
        number > 1e9) {
        return false;
    }
    // Only reached after every check has passed, so value is left unchanged on failure.
    value = static_cast<int>(number);
    return true;
}

// Numbers separated by single commas: an empty value, as a trailing comma leaves, is refused.
bool read_seed(const std::string& text, std::vector<double>& seed) {
    // Clearing first makes a repeated --seed replace the earlier list rather than extend it.
    seed.clear();
    for (std::size_t at = 0;;) {
        // find gives npos when no comma follows, and min turns that into text.size(), so the last
        // piece runs to the end. For "0.1,,2" the second piece is empty and is refused, and an
        // empty --seed is a single empty piece.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        double number = 0;
        if (!read_number(text.substr(at, comma - at).c_str(), number)) {
            return false;
        }
        seed.push_back(number);
        // Only the last piece has no comma after it, so the loop ends there.
        if (comma == text.size()) {
            return true;
        }
        at = comma + 1;
    }
}

// A number as --help shows it: 0.0001, 5, 86400000.
std::string shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// "speed, distance, manipulability" from Linkra's table, with last_separator before the last
// name, and " (the default)" after the name of `noted` when one is given.
std::string solve_type_names(const char* last_separator, const Linkra::SolveType* noted = nullptr) {
    std::string names;
    const std::size_t count = std::size(Linkra::kSolveTypes);
    for (std::size_t i = 0; i < count; ++i) {
        const Linkra::SolveType type = Linkra::kSolveTypes[i];
        // No separator goes before the first name, last_separator before the last and ", " between
        // the others. With three types and " or " this gives "speed, distance or manipulability".
        // With a single type the i == 0 test wins, so nothing is added.
        names += i == 0 ? "" : i + 1 == count ? last_separator : ", ";
        names += Linkra::solve_type_name(type);
        if (noted != nullptr && *noted == type) {
            names += " (the default)";
        }
    }
    return names;
}

std::string not_given(const char* value) {
    return std::string(", not '") + value + "'";
}

const std::vector<OptionRow<SolveOptions>>& solve_option_rows() {
    // Only the help strings read defaults, while the table is built once on the first call. The
    // lambdas capture nothing and read only their arguments.
    const Linkra::GoalSolverSettings defaults;
    static const std::vector<OptionRow<SolveOptions>> rows = {
        {"--tip", "LINK",
         "a tip link to solve for, again for more tips (default: the longest chain's leaf)",
         [](SolveOptions& options, const char* link) {
             // An empty link name is refused here. Each --tip appends, so tips keep their
             // command-line order.
             if (link[0] == '\0') {
                 return std::string("--tip needs a link name");
             }
             options.tips.emplace_back(link);
             return std::string();
         }},
        {"--method", "NAME",
         "solves with " + method_names(" or ", defaults.method, " (the default)"),
         [](SolveOptions& options, const char* name) {
             return Linkra::method_from_name(name, options.solver.method)
                        ? ""
                        : "--method needs one of " + method_names(", ") + not_given(name);
         }},
        {"--iterations", "N", "iterations per start (default " + shown(defaults.iterations) + ")",
         [](SolveOptions& options, const char* count) {
             return read_count(count, 1, options.solver.iterations)
                        ? ""
                        : "--iterations needs a whole number of at least 1" + not_given(count);
         }},
        {"--tolerance", "METRES",
         "reached within this distance (default " + shown(defaults.tolerance) + ")",
         [](SolveOptions& options, const char* metres) {
             // The tolerance is written before it is checked, so on failure it may hold a refused
             // value. The parse then returns the message, and the caller does not use the options.
             double& tolerance = options.solver.tolerance;
             return read_number(metres, tolerance) && tolerance > 0
                        ? ""
                        : "--tolerance needs a positive number of metres" + not_given(metres);
         }},
        {"--angle-tolerance", "RADIANS",
         "reached within this angle, for pose goals (default " + shown(defaults.angle_tolerance) +
             ")",
         [](SolveOptions& options, const char* radians) {
             double& tolerance = options.solver.angle_tolerance;
             return read_number(radians, tolerance) && tolerance > 0
                        ? ""
                        : "--angle-tolerance needs a positive number of radians" +
                              not_given(radians);
         }},
        {"--seed", "Q1,Q2,...",
         "start pose, one value per movable joint in the file's units, each within its limits "
         "(default: zero, clamped into the limits)",
         [](SolveOptions& options, const char* values) {
             return read_seed(values, options.seed)
                        ? ""
                        : "--seed needs numbers separated by commas" + not_given(values);
         }},
        {"--restarts", "N",
         "random in-limit starts after the first (default " + shown(defaults.restarts) + ")",
         [](SolveOptions& options, const char* count) {
             return read_count(count, 0, options.solver.restarts)
                        ? ""
                        : "--restarts needs a whole number of at least 0" + not_given(count);
         }},
        {"--time-budget", "MS",
         "time per goal in milliseconds, at most " + shown(kLongestTimeBudgetMs) +
             "; 0 for none: the restarts alone end the search, and the same input gives the "
             "same answers on every run (default " +
             shown(defaults.time_budget_ms) + ")",
         [](SolveOptions& options, const char* milliseconds) {
             double& budget = options.solver.time_budget_ms;
             // The range is inclusive: 0 means no budget, and 86400000 is accepted.
             return read_number(milliseconds, budget) && budget >= 0 &&
                            budget <= kLongestTimeBudgetMs
                        ? ""
                        : "--time-budget needs milliseconds from 0 (none) to " +
                              shown(kLongestTimeBudgetMs) + not_given(milliseconds);
         }},
        {"--solve-type", "NAME",
         "which reached solution: " + solve_type_names(" or ", &defaults.solve_type) +
             "; speed takes the first found, distance the nearest the seed, manipulability the "
             "farthest from a singularity, searching the whole time budget",
         [](SolveOptions& options, const char* name) {
             return Linkra::solve_type_from_name(name, options.solver.solve_type)
                        ? ""
                        : "--solve-type needs one of " + solve_type_names(", ") + not_given(name);
         }},
        {"--solutions", "K",
         "up to K distinct reached solutions, listed in the answer nearest the seed first, at "
         "most " +
             shown(kMostSolutions) + " (default " + shown(defaults.solutions) + ")",
         [](SolveOptions& options, const char* count) {
             // read_count already refuses 0. The upper bound is checked after the store, so "1001"
             // is read and then refused.
             return read_count(count, 1, options.solver.solutions) &&
                            options.solver.solutions <= kMostSolutions
                        ? ""
                        : "--solutions needs a whole number from 1 to " + shown(kMostSolutions) +
                              not_given(count);
         }},
        {"--help", nullptr, "shows this help and ends",
         [](SolveOptions& options, const char*) {
             options.help = true;
             return std::string();
         },
         'h'},
        {"--version", nullptr, "shows the version and ends",
         [](SolveOptions& options, const char*) {
             options.version = true;
             return std::string();
         },
         'V'},
    };
    return rows;
}

}  // namespace

std::string parse_solve_options(int argc, const char* const* argv, SolveOptions& options) {
    std::vector<std::string> words;
    // Words that are not options are collected into words, in order.
    const std::string error = read_options(solve_option_rows(), argc, argv, options, &words);
    // Help and version end the parse before a URDF file is required, so "ik_solve --help" needs no
    // file. Any error from read_options is returned as it stands.
    if (!error.empty() || options.help || options.version) {
        return error;
    }
    // Exactly one word is the URDF path. None and two or more each get their own message.
    if (words.size() != 1) {
        return words.empty() ? "no URDF file given" : "more than one URDF file given";
    }
    options.urdf_path = words.front();
    return "";
}

std::string solve_usage() {
    return "Usage: ik_solve ARM.urdf [OPTION]...\n"
           "Reads goals from standard input, one a line, in the URDF's base frame and units:\n"
           "x y z, or x y z roll pitch yaw, per tip, in the order the tips are named.\n"
           "Prints one JSON object a line.\n"
           "Exit status: 0 all lines answered, 1 the file cannot be loaded, 2 a usage error.\n\n"
           "Options:\n" +
           option_usage(solve_option_rows());
}

std::string seed_problem(const std::vector<double>& seed, const Linkra::UrdfRobot& robot) {
    std::ostringstream problem;
    // The count is checked first, so the loop below indexes robot.joints only when both sizes
    // match.
    if (seed.size() != robot.joints.size()) {
        problem << "--seed gives " << seed.size() << (seed.size() == 1 ? " value" : " values")
                << " for " << robot.joints.size() << " movable joints";
        return problem.str();
    }
    for (std::size_t i = 0; i < seed.size(); ++i) {
        const Linkra::UrdfJoint& joint = robot.joints[i];
        // Only limited joints are checked, with bounds inclusive. Any value is accepted for an
        // unlimited joint.
        if (joint.limited && (seed[i] < joint.lower || seed[i] > joint.upper)) {
            problem << "--seed value " << seed[i] << " for joint '" << joint.name
                    << "' is outside its limits [" << joint.lower << ", " << joint.upper << "]";
            return problem.str();
        }
    }
    return "";
}
