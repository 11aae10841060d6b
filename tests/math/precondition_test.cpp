/*
 * Checks check_precondition. A passing check reports nothing. A failing check formats its
 * printf-style message and hands it to the observer that PreconditionRecorder installs. With no
 * recorder alive, a failure writes nothing to stdout or stderr and returns normally.
 */
#include "math/precondition.h"

#include <gtest/gtest.h>

#include "tests/support/precondition_recorder.h"

using IkMath::check_precondition;

TEST(PreconditionTest, PassingCheckReportsNothing) {
    PreconditionRecorder recorder;
    // The format arguments are only used on failure, so a passing check leaves the list empty.
    check_precondition(true, "never %d", 1);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(PreconditionTest, FailedCheckHandsTheFormattedMessageToTheObserver) {
    PreconditionRecorder recorder;
    check_precondition(false, "Matrix row index %d out of bounds!", -3);
    check_precondition(false, "%s and %.1f", "text", 2.5);
    EXPECT_EQ(recorder.messages(),
              (std::vector<std::string>{"Matrix row index -3 out of bounds!", "text and 2.5"}));
}

TEST(PreconditionTest, FailedCheckWithoutObserverContinuesSilently) {
    // No PreconditionRecorder exists in this test, so there is no observer to receive the failure.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    check_precondition(false, "Implementation error!");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
