/*
 * Tests the demo's command-line parsing and its answers that need no window. parse puts the
 * program name ik_demo in front of the arguments, and each test checks the parsed options or the
 * exact error text. The usage tests flatten usage_text with as_one_line so that a description
 * wrapped over several lines can be found whole. answer captures what answer_without_window writes
 * to its two streams in temporary files and reads it back.
 */
#include "app/cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/controls.h"

namespace {

// The vector is taken by value, so inserting the program name changes only this copy. The later
// cases show that the first argument is never read as an option.
ParsedCommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "ik_demo");
    return parse_command_line(static_cast<int>(arguments.size()), arguments.data());
}

// Arguments that a parse must reject, with the exact error it must give.
struct RefusedCase {
    std::vector<const char*> arguments;
    const char* error;
};

TEST(CommandLineTest, RefusesWhatItDoesNotKnowNamingIt) {
    // An option's error names only the part before "=" ("--fullscreen=1"), and "--" turns the
    // options after it into unknown words. --frames refuses 0, trailing letters, a leading space
    // or plus sign and a number too large to hold.
    const RefusedCase cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"picture.png"}, "unknown option 'picture.png'"},
        {{"--overlay", "-x"}, "unknown option '-x'"},
        {{"--fullscreen=1"}, "unknown option '--fullscreen'"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--", "--overlay"}, "unknown option '--overlay'"},
        {{"--screenshot"}, "--screenshot needs FILE"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot", "a.png", "--frames"}, "--frames needs N"},
        {{"--screenshot", "a.png", "--frames", "0"},
         "--frames needs a whole number from 1 to 1000000, not '0'"},
        {{"--screenshot", "a.png", "--frames", "12x"},
         "--frames needs a whole number from 1 to 1000000, not '12x'"},
        {{"--screenshot", "a.png", "--frames", "99999999999999999999"},
         "--frames needs a whole number from 1 to 1000000, not '99999999999999999999'"},
        {{"--screenshot", "a.png", "--frames", " 5"},
         "--frames needs a whole number from 1 to 1000000, not ' 5'"},
        {{"--screenshot", "a.png", "--frames", "+3"},
         "--frames needs a whole number from 1 to 1000000, not '+3'"},
        {{"--frames", "5"}, "--frames needs --screenshot"},
        // An option where a value should be is a forgotten value, not a file named after it.
        {{"--screenshot", "--race"}, "--screenshot needs FILE, not '--race'"},
        {{"--screenshot=--race"}, "--screenshot needs FILE, not '--race'"},
        {{"--screenshot", "-"}, "--screenshot needs FILE, not '-'"},
    };
    for (const RefusedCase& refused : cases) {
        // EXPECT_EQ prints both error texts on failure, which tells apart the cases that share a
        // first argument.
        EXPECT_EQ(parse(refused.arguments).error, refused.error) << refused.arguments[0];
    }
}

TEST(CommandLineTest, StoresWhatTheOptionsAskFor) {
    const ParsedCommandLine none = parse({});
    EXPECT_EQ(none.error, "");
    // The defaults are no flags, no screenshot path and 60 frames.
    EXPECT_FALSE(none.options.help || none.options.version || none.options.overlay);
    EXPECT_EQ(none.options.screenshot_path, "");
    EXPECT_EQ(none.options.screenshot_frames, 60);

    // --frames comes before --screenshot here and is still accepted, while --frames alone is
    // refused. So the "--frames needs --screenshot" rule is judged after all arguments are read.
    const ParsedCommandLine all =
        parse({"--frames", "7", "--overlay", "--screenshot", "out.png", "--help", "--version"});
    EXPECT_EQ(all.error, "");
    EXPECT_TRUE(all.options.help && all.options.version && all.options.overlay);
    EXPECT_EQ(all.options.screenshot_path, "out.png");
    EXPECT_EQ(all.options.screenshot_frames, 7);
}

// Short forms, values after "=", "--" ending the options and unambiguous abbreviations, each
// parse starting afresh.
TEST(CommandLineTest, ReadsTheGnuForms) {
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_TRUE(parse({"-V"}).options.version);
    // Two short flags can share one dash.
    const ParsedCommandLine short_together = parse({"-hV"});
    EXPECT_TRUE(short_together.options.help && short_together.options.version);

    // --over is accepted as an abbreviation of --overlay, and a final "--" with nothing after it
    // ends the options without error.
    const ParsedCommandLine equals =
        parse({"--screenshot=out.png", "--frames=7", "--method=dls", "--over", "--"});
    EXPECT_EQ(equals.error, "");
    EXPECT_EQ(equals.options.screenshot_path, "out.png");
    EXPECT_EQ(equals.options.screenshot_frames, 7);
    EXPECT_EQ(equals.options.method, Linkra::SolverMethod::dls);
    EXPECT_TRUE(equals.options.overlay);
    // The -h parsed earlier leaves no trace, because each parse starts from the defaults.
    EXPECT_FALSE(equals.options.help);
}

TEST(CommandLineTest, MethodAndRaceChooseTheSolver) {
    const ParsedCommandLine none = parse({});
    // pseudoinverse is the default only without --arm; with an arm the default becomes sdls.
    EXPECT_EQ(none.options.method, Linkra::SolverMethod::pseudoinverse);
    EXPECT_FALSE(none.options.race);
    for (Linkra::SolverMethod method : Linkra::kSolverMethods) {
        // method_name's text is exactly what --method accepts, so every method in kSolverMethods
        // round-trips.
        const ParsedCommandLine parsed = parse({"--method", Linkra::method_name(method), "--race"});
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.method, method);
        EXPECT_TRUE(parsed.options.race);
    }
    const RefusedCase cases[] = {
        {{"--method"}, "--method needs NAME"},
        {{"--method", "damped"},
         "--method needs one of pseudoinverse, truncated, dls, sdls, transpose, not 'damped'"},
    };
    for (const RefusedCase& refused : cases) {
        // Both cases begin with --method, so the last argument is streamed to tell them apart.
        EXPECT_EQ(parse(refused.arguments).error, refused.error) << refused.arguments.back();
    }
    // --help names every method.
    const std::string usage = usage_text();
    for (Linkra::SolverMethod method : Linkra::kSolverMethods) {
        EXPECT_NE(usage.find(Linkra::method_name(method)), std::string::npos)
            << Linkra::method_name(method);
    }
}

// The text with every line break and the indent after it read as one space.
std::string as_one_line(const std::string& text) {
    // For "a\n    b" this gives "a b": the break becomes one space and the indent after it is
    // skipped.
    std::string line;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\n') {
            line += text[at];
            continue;
        }
        line += ' ';
        // Only the spaces right after a break are dropped, so a line break inside a description
        // leaves exactly one space between words.
        while (at + 1 < text.size() && text[at + 1] == ' ') {
            ++at;
        }
    }
    return line;
}

// The option's and the keys' lines name the methods in their table's order, the default marked.
TEST(CommandLineTest, UsageListsTheMethodsInTheirOrder) {
    const std::string descriptions = as_one_line(usage_text());
    for (const char* text :
         {"solves with pseudoinverse (the default), truncated, dls, sdls or transpose",
          "solves with pseudoinverse, truncated, dls, sdls or transpose"}) {
        EXPECT_NE(descriptions.find(text), std::string::npos) << text;
    }
}

// Descriptions may go on over several lines, each within 80 columns.
TEST(CommandLineTest, UsageListsEveryOptionAndEveryControlWithinEightyColumns) {
    const std::string usage = usage_text();
    const std::string descriptions = as_one_line(usage);
    // rfind with position 0 only matches at the start, so this checks that the usage begins with
    // that line.
    EXPECT_EQ(usage.rfind("Usage: ik_demo [OPTION]...\n", 0), 0u);
    for (const CommandLineOption& option : command_line_options()) {
        // Each option name must appear after two spaces, the indent the listing uses.
        EXPECT_NE(usage.find(std::string("  ") + option.name), std::string::npos) << option.name;
        EXPECT_NE(descriptions.find(option.description), std::string::npos) << option.name;
    }
    for (const Control& control : demo_controls()) {
        EXPECT_NE(usage.find(std::string("  ") + control.input), std::string::npos)
            << control.input;
        EXPECT_NE(descriptions.find(control.effect), std::string::npos) << control.input;
    }
    // Each line is measured without its newline, so 80 characters is the most allowed. The loop
    // stops when the last '\n' makes end + 1 equal the size.
    for (size_t start = 0, end; start < usage.size(); start = end + 1) {
        end = usage.find('\n', start);
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    }
}

std::string contents(std::FILE* file) {
    // The position is at the end after writing, so the file is rewound before it is read back byte
    // by byte.
    std::rewind(file);
    std::string text;
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        text += static_cast<char>(c);
    }
    return text;
}

struct Answer {
    // Empty when the command line asks for nothing that can be answered without a window.
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Two temporary files receive what the answer writes; they are read back and then closed.
Answer answer(std::vector<const char*> arguments) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Answer result;
    result.status = answer_without_window(parse(std::move(arguments)), out, err);
    result.out = contents(out);
    result.err = contents(err);
    std::fclose(out);
    std::fclose(err);
    return result;
}

TEST(CommandLineTest, HelpVersionAndErrorsAnswerWithoutAWindow) {
    const Answer help = answer({"--help"});
    // Help answers with status 0 and exactly the usage text on the output stream.
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usage_text());
    EXPECT_EQ(help.err, "");

    const Answer version = answer({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("ik_demo ") + IK_PROJECT_VERSION + "\n");
    EXPECT_EQ(version.err, "");

    const Answer unknown = answer({"--overlay", "--nope"});
    // An error answers with status 2 and writes only to the error stream: the program name, the
    // error and a hint.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "ik_demo: unknown option '--nope'\nTry 'ik_demo --help'.\n");

    const Answer run = answer({"--overlay"});
    // No status and no text: the program goes on to its window.
    EXPECT_FALSE(run.status.has_value());
    EXPECT_EQ(run.out + run.err, "");
}

}  // namespace

// --tip and --up are accepted only after --arm. --tip repeats and keeps its order, and giving an
// arm changes the default method unless --method names one.
TEST(CommandLineTest, ArmAndTipsNameTheRobotToShow) {
    const ParsedCommandLine none = parse({});
    EXPECT_EQ(none.options.arm_path, "");
    EXPECT_TRUE(none.options.tips.empty());
    // A file name holding a space is kept whole.
    const ParsedCommandLine two = parse({"--arm", "a b.urdf", "--tip", "left", "--tip=right"});
    EXPECT_EQ(two.error, "");
    EXPECT_EQ(two.options.arm_path, "a b.urdf");
    EXPECT_EQ(two.options.tips, (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(two.options.method, Linkra::SolverMethod::sdls) << "an arm's default";
    EXPECT_EQ(parse({"--arm", "a.urdf", "--tip", "a", "--tip", "b", "--tip", "c"}).options.tips,
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(parse({"--arm", "a.urdf", "--method", "pseudoinverse"}).options.method,
              Linkra::SolverMethod::pseudoinverse);
    EXPECT_EQ(two.options.up, UpAxis::automatic) << "the file's rule";
    EXPECT_EQ(parse({"--arm", "a.urdf", "--up", "x"}).options.up, UpAxis::x);
    EXPECT_EQ(parse({"--arm", "a.urdf", "--up=y"}).options.up, UpAxis::y);
    const RefusedCase cases[] = {
        {{"--arm"}, "--arm needs FILE"},
        {{"--arm", ""}, "--arm needs a URDF file"},
        {{"--tip", "palm"}, "--tip needs --arm"},
        {{"--arm", "a.urdf", "--tip", ""}, "--tip needs a link name"},
        {{"--up", "z"}, "--up needs --arm"},
        {{"--arm", "a.urdf", "--up", "Z"}, "--up needs x, y or z, not 'Z'"},
        {{"--arm", "a.urdf", "--up", "automatic"}, "--up needs x, y or z, not 'automatic'"},
    };
    for (const RefusedCase& refused : cases) {
        EXPECT_EQ(parse(refused.arguments).error, refused.error) << refused.arguments.back();
    }
}

TEST(CommandLineTest, PackagePathsAreKeptInTheirOrder) {
    const ParsedCommandLine two =
        parse({"--arm", "a.urdf", "--package-path", "one", "--package-path=two words"});
    EXPECT_EQ(two.error, "");
    EXPECT_EQ(two.options.package_paths, (std::vector<std::string>{"one", "two words"}));
    // An empty folder and a missing value get different errors.
    EXPECT_EQ(parse({"--package-path", ""}).error, "--package-path needs a folder");
    EXPECT_EQ(parse({"--package-path"}).error, "--package-path needs DIR");
}
