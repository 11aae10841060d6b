// ik_solve's command line: what its options store, what they refuse, and the usage that lists
// them with the solver's own defaults.

#include "ik_solve/solve_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kinematics/urdf/urdf_loader.h"

namespace {

// One parse's outcome: the options filled in and the error text, which is empty when the arguments
// were accepted.
struct Parsed {
    SolveOptions options;
    std::string error;
};

// Prepends "ik_solve" as argv[0] so the test's arguments begin at argv[1]. The vector is taken by
// value, so the insertion never touches the caller's list.
Parsed parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "ik_solve");
    Parsed parsed;
    parsed.error =
        parse_solve_options(static_cast<int>(arguments.size()), arguments.data(), parsed.options);
    return parsed;
}

// Options and the file may come in any order. Both "--opt value" and "--opt=value" forms are read,
// repeated --tip values collect in order, the seed reads a negative value and an exponent, and a
// time budget of 0 is kept.
TEST(SolveOptionsTest, StoresTheFileAndWhatTheOptionsAskForInAnyOrder) {
    const Parsed parsed =
        parse({"--tip", "palm", "arm.urdf", "--method=sdls", "--seed", "-0.5,0,1e-3",
               "--time-budget", "0", "--restarts=7", "--tip", "wrist"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.urdf_path, "arm.urdf");
    EXPECT_EQ(parsed.options.tips, (std::vector<std::string>{"palm", "wrist"}));
    EXPECT_EQ(parsed.options.solver.method, Linkra::SolverMethod::sdls);
    EXPECT_EQ(parsed.options.seed, (std::vector<double>{-0.5, 0, 1e-3}));
    EXPECT_EQ(parsed.options.solver.time_budget_ms, 0);
    EXPECT_EQ(parsed.options.solver.restarts, 7);
    // Short flags set help and version with no file given; the error text is not checked here.
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_TRUE(parse({"-V"}).options.version);
}

// Each row pairs arguments with the exact message, which quotes the refused value. Covered are a
// missing or second file, an option standing where a value belongs, an empty link name, empty seed
// fields and a time budget outside 0..86400000.
TEST(SolveOptionsTest, RefusesWhatCannotBeMeantNamingIt) {
    const struct {
        std::vector<const char*> arguments;
        const char* error;
    } cases[] = {
        {{}, "no URDF file given"},
        {{"a.urdf", "b.urdf"}, "more than one URDF file given"},
        {{"a.urdf", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"a.urdf", "--tip"}, "--tip needs LINK"},
        {{"a.urdf", "--tip", "--method"}, "--tip needs LINK, not '--method'"},
        {{"a.urdf", "--tip", ""}, "--tip needs a link name"},
        {{"a.urdf", "--method", "newton"},
         "--method needs one of pseudoinverse, truncated, dls, sdls, transpose, not 'newton'"},
        {{"a.urdf", "--iterations", "0"},
         "--iterations needs a whole number of at least 1, not '0'"},
        {{"a.urdf", "--seed", "0.1,0.2,"},
         "--seed needs numbers separated by commas, not '0.1,0.2,'"},
        {{"a.urdf", "--seed", "0.1,,0.2"},
         "--seed needs numbers separated by commas, not '0.1,,0.2'"},
        {{"a.urdf", "--time-budget", "1e17"},
         "--time-budget needs milliseconds from 0 (none) to 86400000, not '1e17'"},
        {{"a.urdf", "--time-budget", "-5"},
         "--time-budget needs milliseconds from 0 (none) to 86400000, not '-5'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.arguments).error, c.error);
    }
}

// The text with every line break and the indent after it read as one space.
std::string as_one_line(const std::string& text) {
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\n') {
            line += text[at];
            continue;
        }
        line += ' ';
        // Skips the spaces after each newline so that a wrapped phrase matches: "a\n    b" becomes
        // "a b". Only spaces are skipped.
        while (at + 1 < text.size() && text[at + 1] == ' ') {
            ++at;
        }
    }
    return line;
}

// The defaults shown are the solver's, the methods those of Linkra's table; within 80 columns.
TEST(SolveOptionsTest, UsageShowsTheSolversDefaultsWithinEightyColumns) {
    // Phrases may wrap across usage lines, so they are searched for in the one-line form.
    const std::string usage = solve_usage();
    const std::string one_line = as_one_line(usage);
    for (const char* shown :
         {"solves with pseudoinverse, truncated, dls (the default), sdls or transpose",
          "iterations per start (default 30)", "reached within this distance (default 0.0001)",
          "for pose goals (default 0.001)", "after the first (default 1000)", "0 for none",
          "(default 5)", "--help, -h", "--version, -V", "--seed Q1,Q2,..."}) {
        EXPECT_NE(one_line.find(shown), std::string::npos) << shown;
    }
    // Each line is measured up to its newline, and start then steps past it. A last line without a
    // newline would give npos as its end, so the check also requires the usage to end in a
    // newline.
    for (std::size_t start = 0, end; start < usage.size(); start = end + 1) {
        end = usage.find('\n', start);
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    }
}

// A seed must give every movable joint a value within its limits; a continuous joint has none.
TEST(SolveOptionsTest, ASeedOutsideItsJointsLimitsIsNamed) {
    // lift is revolute with limits [-1, 1.5], and spin is continuous with no limits. The seed
    // values follow that joint order.
    const std::string text =
        "<robot name=\"r\"><link name=\"a\"/><link name=\"b\"/><link name=\"c\"/>"
        "<joint name=\"lift\" type=\"revolute\"><parent link=\"a\"/><child link=\"b\"/>"
        "<axis xyz=\"0 0 1\"/><limit lower=\"-1\" upper=\"1.5\" effort=\"1\" velocity=\"1\"/>"
        "</joint><joint name=\"spin\" type=\"continuous\"><parent link=\"b\"/>"
        "<child link=\"c\"/><axis xyz=\"0 0 1\"/></joint></robot>";
    std::string error;
    const std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_text(text, "r.urdf", {}, error);
    ASSERT_TRUE(robot) << error;
    // The limits are inclusive: 1.5 and -1 are accepted, and ±40 on the continuous joint pass
    // because it has no limits.
    EXPECT_EQ(seed_problem({1.5, 40}, *robot), "");
    EXPECT_EQ(seed_problem({-1, -40}, *robot), "");
    EXPECT_EQ(seed_problem({1.6, 0}, *robot),
              "--seed value 1.6 for joint 'lift' is outside its limits [-1, 1.5]");
    // The count of seed values is checked against the movable joints.
    EXPECT_EQ(seed_problem({0}, *robot), "--seed gives 1 value for 2 movable joints");
}

}  // namespace
