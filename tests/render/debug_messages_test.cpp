/*
 * Tests the functions that turn OpenGL debug-output enums into words, and the callback that prints
 * one line per debug message. Each word table pairs enums with their expected text and ends with a
 * value from another group, which must give nullptr. The callback is called directly with chosen
 * arguments. Its standard output is captured to check the line, and PreconditionRecorder collects
 * its reports. Severities that end the process run as death tests with standard output pointed at
 * standard error.
 */
#include "render/debug_messages.h"

#include "tests/support/abort_exit.h"
#include "tests/support/precondition_recorder.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// One table row: the enum passed to a word function and the text expected back.
struct Word {
    unsigned value;
    const char* word;  // nullptr: outside the list
};

TEST(DebugMessagesTest, WordsForSeveritiesSourcesAndTypes) {
    // A source enum and 0 must both give nullptr here, so the function answers only for its own
    // group.
    const Word severities[] = {
        {GL_DEBUG_SEVERITY_HIGH, "high severity issue"},
        {GL_DEBUG_SEVERITY_MEDIUM, "medium severity issue"},
        {GL_DEBUG_SEVERITY_LOW, "low severity issue"},
        {GL_DEBUG_SEVERITY_NOTIFICATION, "notification"},
        {GL_DEBUG_SOURCE_API, nullptr},
        {0, nullptr},
    };
    // GL_DEBUG_SOURCE_OTHER gives the word "<unknown>" rather than nullptr; only the type enum at
    // the end lies outside the list.
    const Word sources[] = {
        {GL_DEBUG_SOURCE_API, "OpenGL API"},
        {GL_DEBUG_SOURCE_WINDOW_SYSTEM, "the windowing system API"},
        {GL_DEBUG_SOURCE_SHADER_COMPILER, "a shader compiler"},
        {GL_DEBUG_SOURCE_THIRD_PARTY, "a third party"},
        {GL_DEBUG_SOURCE_APPLICATION, "a user"},
        {GL_DEBUG_SOURCE_OTHER, "<unknown>"},
        {GL_DEBUG_TYPE_ERROR, nullptr},
    };
    const Word types[] = {
        {GL_DEBUG_TYPE_ERROR, "error"},
        {GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR, "deprecated"},
        {GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR, "undefined behavior"},
        {GL_DEBUG_TYPE_PORTABILITY, "portability"},
        {GL_DEBUG_TYPE_PERFORMANCE, "performance issue"},
        {GL_DEBUG_TYPE_OTHER, "other"},
        {GL_DEBUG_TYPE_MARKER, "command stream annotation"},
        {GL_DEBUG_TYPE_PUSH_GROUP, "push group"},
        {GL_DEBUG_TYPE_POP_GROUP, "pop group"},
        {GL_DEBUG_SEVERITY_NOTIFICATION, nullptr},
    };
    // Compares by content, but nullptr equals only nullptr, so no std::string is ever built from a
    // null pointer.
    const auto same = [](const char* a, const char* b) {
        return (a == nullptr || b == nullptr) ? a == b : std::string(a) == b;
    };
    for (const Word& w : severities) {
        EXPECT_TRUE(same(Zeph::debug_severity_word(w.value), w.word)) << std::hex << w.value;
    }
    for (const Word& w : sources) {
        EXPECT_TRUE(same(Zeph::debug_source_word(w.value), w.word)) << std::hex << w.value;
    }
    for (const Word& w : types) {
        EXPECT_TRUE(same(Zeph::debug_type_word(w.value), w.word)) << std::hex << w.value;
    }
}

std::string address_of(const void* user) {
    char text[64];
    // Formats the pointer as 16 upper-case hex digits, zero-padded; after "0x", the pointer 0x1000
    // becomes 0x0000000000001000, as in the death test below.
    std::snprintf(text, sizeof text, "%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(user));
    return text;
}

// Runs the callback once with -1 as its fifth argument and returns all it printed, which is empty
// when it prints nothing.
std::string callback_output(unsigned source, unsigned type, unsigned id, unsigned severity,
                            const char* message, const void* user) {
    testing::internal::CaptureStdout();
    Zeph::debug_message_callback(source, type, id, severity, -1, message, user);
    return testing::internal::GetCapturedStdout();
}

TEST(DebugMessagesTest, NotificationPrintsOneLineAndContinues) {
    // Any object's address serves as the user pointer, and the test formats the same address for
    // the expected line.
    const int context = 0;
    // A notification prints and returns, so its line is checked in this process rather than in a
    // death test.
    EXPECT_EQ(callback_output(GL_DEBUG_SOURCE_SHADER_COMPILER, GL_DEBUG_TYPE_PERFORMANCE, 7,
                              GL_DEBUG_SEVERITY_NOTIFICATION, "slow path", &context),
              "Zeph context 0x" + address_of(&context) +
                  " received notification (performance issue) from a shader compiler: \"slow "
                  "path\"\n");
}

TEST(DebugMessagesTest, IgnoredIdentifiersPrintNothingWhateverTheSeverity) {
    // These identifiers print nothing even at high severity, which otherwise ends the process, as
    // the death test below shows.
    for (const unsigned id : {131185u, 131186u, 131218u}) {
        EXPECT_EQ(callback_output(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, id,
                                  GL_DEBUG_SEVERITY_HIGH, "buffer detailed info", nullptr),
                  "")
            << id;
    }
}

TEST(DebugMessagesTest, UnknownSeveritySourceOrTypeIsReportedOnceAndDropped) {
    struct Case {
        unsigned source;
        unsigned type;
        unsigned severity;
    };
    // 0x1234 lies outside every table; it goes into one field, or all three, and each case must
    // still report exactly once.
    const Case cases[] = {
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 0x1234},
        {0x1234, GL_DEBUG_TYPE_ERROR, GL_DEBUG_SEVERITY_HIGH},
        {GL_DEBUG_SOURCE_API, 0x1234, GL_DEBUG_SEVERITY_HIGH},
        {0x1234, 0x1234, 0x1234},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case, so that each case's single report is counted alone.
        PreconditionRecorder recorder;
        EXPECT_EQ(callback_output(c.source, c.type, 1, c.severity, "text", nullptr), "");
        EXPECT_EQ(recorder.messages(), std::vector<std::string>{"Implementation error!"});
    }
}

// Standard output goes to the death test's captured standard error, so that the printed line
// can be matched.
void call_with_stdout_on_stderr(unsigned severity) {
    // Replaces standard output with standard error; only the death-test child runs this, so the
    // parent's streams stay as they were.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    // The user pointer 0x1000 is what the expected line shows as 0x0000000000001000.
    Zeph::debug_message_callback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 1280, severity, -1,
                                 "GL_INVALID_ENUM in glEnable(0x1234)",
                                 reinterpret_cast<const void*>(0x1000));
}

TEST(DebugMessagesDeathTest, EverySeverityButNotificationEndsTheProcessAfterTheLine) {
    // The threadsafe style re-runs the test in a fresh child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first case matches the whole line with its padded address; the two below match only the
    // severity words, since the rest does not change.
    EXPECT_EXIT(
        call_with_stdout_on_stderr(GL_DEBUG_SEVERITY_HIGH), ended_by_abort(),
        "Zeph context 0x0000000000001000 received high severity issue \\(error\\) from OpenGL API: "
        "\"GL_INVALID_ENUM in glEnable\\(0x1234\\)\"\n");
    EXPECT_EXIT(call_with_stdout_on_stderr(GL_DEBUG_SEVERITY_MEDIUM), ended_by_abort(),
                "received medium severity issue \\(error\\)");
    EXPECT_EXIT(call_with_stdout_on_stderr(GL_DEBUG_SEVERITY_LOW), ended_by_abort(),
                "received low severity issue \\(error\\)");
}

}  // namespace
