/*
 * Pins down the text helpers behind version parsing. split cuts at a delimiter up to a maximum
 * number of cuts, parse_unsigned reads decimal digits, and parse_version takes the first token
 * that holds numbers and fills a GLVersion. A PreconditionRecorder captures the messages of broken
 * preconditions, so each test checks both the result and exactly which reports were made.
 */
#include "render/version_parsing.h"

#include "tests/support/precondition_recorder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(SplitTest, SplitsAtEveryDelimiterUpToTheMaximum) {
    struct Case {
        std::string text;
        std::string delimiter;
        int max_splits;
        Strings parts;
    };
    // A maximum of -1 means no limit, and a positive maximum n yields at most n+1 parts, with the
    // last part keeping its remaining delimiters: "a.b.c.d" with 2 gives a, b and c.d. Leading,
    // trailing and adjacent delimiters each give an empty part, and delimiters longer than one
    // character are matched whole.
    const Case cases[] = {
        {"1.2.3", ".", -1, {"1", "2", "3"}},
        {"1.2.3", ".", 1, {"1", "2.3"}},
        {"1.2.3", ".", 2, {"1", "2", "3"}},
        {"1.2.3", ".", 5, {"1", "2", "3"}},
        {"a.b.c.d", ".", 2, {"a", "b", "c.d"}},
        {"abc", ".", -1, {"abc"}},
        {"abc", ".", 1, {"abc"}},
        {".x", ".", -1, {"", "x"}},
        {"4.5.", ".", -1, {"4", "5", ""}},
        {"..", ".", -1, {"", "", ""}},
        {"", ".", -1, {""}},
        {"a::b::c", "::", 1, {"a", "b::c"}},
    };
    PreconditionRecorder recorder;
    for (const Case& c : cases) {
        EXPECT_EQ(Zeph::split(c.text, c.delimiter, c.max_splits), c.parts)
            << c.text << " at " << c.delimiter << " max " << c.max_splits;
    }
    // None of these cases may report a precondition, including the -1 ones.
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(SplitTest, MaximumOfZeroOrBelowIsReportedAndJoinsEverything) {
    // Zero, -2 and INT_MIN all break the precondition, and split then returns the whole text as a
    // single part.
    for (const int max_splits : {0, -2, INT_MIN}) {
        PreconditionRecorder recorder;
        EXPECT_EQ(Zeph::split("1.2.3", ".", max_splits), Strings{"1.2.3"}) << max_splits;
        EXPECT_EQ(recorder.messages(), Strings{"The maximum split number must be positive!"});
    }
}

TEST(SplitTest, EmptyDelimiterLeavesTheTextWhole) {
    EXPECT_EQ(Zeph::split("4.5", "", -1), Strings{"4.5"});
}

TEST(ParseUnsignedTest, ReadsDecimalDigits) {
    struct Case {
        std::string digits;
        int value;
    };
    // An empty string reads as 0, and no precondition message is checked for it here.
    const Case cases[] = {
        {"50", 50},
        {"007", 7},
        {"0", 0},
        {"", 0},
        {"2147483647", INT_MAX},
        // Past 2^32 the value wraps instead of overflowing.
        {"4294967295", -1},
        {"4294967296", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Zeph::parse_unsigned(c.digits), c.value) << c.digits;
    }
}

TEST(ParseVersionTest, ReadsTheFirstNumberTokenAndReportsBadStrings) {
    struct Case {
        std::string text;
        int major;
        int minor;
        int release;
        Strings messages;
    };
    const std::string too_few_or_many =
        "Version string contains more than three or fewer than two numbers!";
    // release stays -1 when only two numbers are present. "4.50" gives minor 50 and "4.00" minor
    // 0, so each number is read as an integer, not as a fraction. Text around the version, such as
    // a vendor name or "OpenGL ES", is skipped.
    const Case cases[] = {
        {"4.5.0 NVIDIA 353.30", 4, 5, 0, {}},
        {"4.50 NVIDIA", 4, 50, -1, {}},
        {"OpenGL ES 3.2 Mesa 22.3.6", 3, 2, -1, {}},
        {"4.0 (Core Profile) Mesa 22.3.6", 4, 0, -1, {}},
        {"4.00", 4, 0, -1, {}},
        {"1.10.2", 1, 10, 2, {}},
        // No digit at all, and nothing at all: the version stays absent.
        {"Mesa", -1, -1, -1, {"Invalid version string!"}},
        {"", -1, -1, -1, {"Invalid version string!"}},
        // One number names no version.
        {"4 Mesa", -1, -1, -1, {too_few_or_many}},
        {"version 4", -1, -1, -1, {too_few_or_many}},
        // Four numbers: reported, and the first two still read.
        {"1.2.3.4", 1, 2, -1, {too_few_or_many}},
    };
    for (const Case& c : cases) {
        PreconditionRecorder recorder;
        // A default GLVersion must hold -1 in all three fields, since strings that fail to parse
        // are expected to leave those values unchanged.
        Zeph::GLVersion version;
        Zeph::parse_version(c.text, version);
        EXPECT_EQ(version.major, c.major) << c.text;
        EXPECT_EQ(version.minor, c.minor) << c.text;
        EXPECT_EQ(version.release, c.release) << c.text;
        EXPECT_EQ(recorder.messages(), c.messages) << c.text;
    }
}

}  // namespace
