#include "app/cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/controls.h"

namespace {

ParsedCommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "ik_demo");
    return parse_command_line(static_cast<int>(arguments.size()), arguments.data());
}

struct RefusedCase {
    std::vector<const char*> arguments;
    const char* error;
};

TEST(CommandLineTest, RefusesWhatItDoesNotKnowNamingIt) {
    const RefusedCase cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"picture.png"}, "unknown option 'picture.png'"},
        {{"--overlay", "-h"}, "unknown option '-h'"},
        {{"--screenshot"}, "--screenshot needs FILE"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot", "a.png", "--frames"}, "--frames needs N"},
        {{"--screenshot", "a.png", "--frames", "0"},
         "--frames needs a whole number from 1 to 1000000, not '0'"},
        {{"--screenshot", "a.png", "--frames", "12x"},
         "--frames needs a whole number from 1 to 1000000, not '12x'"},
        {{"--screenshot", "a.png", "--frames", "99999999999999999999"},
         "--frames needs a whole number from 1 to 1000000, not '99999999999999999999'"},
        {{"--frames", "5"}, "--frames needs --screenshot"},
    };
    for (const RefusedCase& refused : cases) {
        EXPECT_EQ(parse(refused.arguments).error, refused.error) << refused.arguments[0];
    }
}

TEST(CommandLineTest, StoresWhatTheOptionsAskFor) {
    const ParsedCommandLine none = parse({});
    EXPECT_EQ(none.error, "");
    EXPECT_FALSE(none.options.help || none.options.version || none.options.overlay);
    EXPECT_EQ(none.options.screenshot_path, "");
    EXPECT_EQ(none.options.screenshot_frames, 60);

    const ParsedCommandLine all =
        parse({"--frames", "7", "--overlay", "--screenshot", "out.png", "--help", "--version"});
    EXPECT_EQ(all.error, "");
    EXPECT_TRUE(all.options.help && all.options.version && all.options.overlay);
    EXPECT_EQ(all.options.screenshot_path, "out.png");
    EXPECT_EQ(all.options.screenshot_frames, 7);
}

TEST(CommandLineTest, MethodAndRaceChooseTheSolver) {
    const ParsedCommandLine none = parse({});
    EXPECT_EQ(none.options.method, Linkra::SolverMethod::pseudoinverse);
    EXPECT_FALSE(none.options.race);
    for (Linkra::SolverMethod method : Linkra::kSolverMethods) {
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
        EXPECT_EQ(parse(refused.arguments).error, refused.error) << refused.arguments.back();
    }
    // --help names every method.
    const std::string usage = usage_text();
    for (Linkra::SolverMethod method : Linkra::kSolverMethods) {
        EXPECT_NE(usage.find(Linkra::method_name(method)), std::string::npos)
            << Linkra::method_name(method);
    }
}

// The option's and the keys' lines name the methods in their table's order, the default marked.
TEST(CommandLineTest, UsageListsTheMethodsInTheirOrder) {
    const std::string usage = usage_text();
    for (const char* line :
         {"  --method NAME       solves with pseudoinverse (the default), truncated, dls, sdls "
          "or transpose\n",
          "  1 to 5              solves with pseudoinverse, truncated, dls, sdls or transpose\n"}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
}

TEST(CommandLineTest, UsageListsEveryOptionAndEveryControl) {
    const std::string usage = usage_text();
    EXPECT_EQ(usage.rfind("Usage: ik_demo [OPTION]...\n", 0), 0u);
    for (const CommandLineOption& option : command_line_options()) {
        EXPECT_NE(usage.find(std::string("  ") + option.name), std::string::npos) << option.name;
        EXPECT_NE(usage.find(option.description), std::string::npos) << option.name;
    }
    for (const Control& control : demo_controls()) {
        EXPECT_NE(usage.find(std::string("  ") + control.input), std::string::npos)
            << control.input;
        EXPECT_NE(usage.find(control.effect), std::string::npos) << control.input;
    }
}

std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        text += static_cast<char>(c);
    }
    return text;
}

struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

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
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usage_text());
    EXPECT_EQ(help.err, "");

    const Answer version = answer({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("ik_demo ") + IK_PROJECT_VERSION + "\n");
    EXPECT_EQ(version.err, "");

    const Answer unknown = answer({"--overlay", "--nope"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "ik_demo: unknown option '--nope'\n" + usage_text());

    const Answer run = answer({"--overlay"});
    EXPECT_FALSE(run.status.has_value());
    EXPECT_EQ(run.out + run.err, "");
}

}  // namespace
