#include "platform/frame_rate_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/support/precondition_recorder.h"

namespace {

// A scripted clock: it moves only when a test advances it or the limiter sleeps a step.
struct ScriptedPlatform {
    std::uint32_t now = 0;
    int sleeps = 0;
    int begins = 0;
    int ends = 0;
};
ScriptedPlatform scripted;

std::uint32_t scripted_clock() {
    return scripted.now;
}
void scripted_begin() {
    ++scripted.begins;
}
void scripted_end() {
    ++scripted.ends;
}
void scripted_sleep() {
    ++scripted.sleeps;
    ++scripted.now;
}

class FrameRateLimiterTest : public testing::Test {
  protected:
    void SetUp() override {
        scripted = ScriptedPlatform{};
        Zeph::set_pacing_services({scripted_clock, scripted_begin, scripted_end, scripted_sleep});
    }
    void TearDown() override { Zeph::set_pacing_services(Zeph::pacing_services_of_system()); }

    static std::vector<double> history_of(const Zeph::FrameRateLimiter& limiter) {
        return {limiter.history(), limiter.history() + limiter.length()};
    }
};

TEST_F(FrameRateLimiterTest, ElapsedTimeIsTheUnsignedDifferenceAcrossAWrapOfTheClock) {
    const struct {
        std::uint32_t start;
        std::uint32_t advance;
        double elapsed;
    } cases[] = {
        {0u, 25u, 0.025},
        {0xFFFFFFF0u, 20u, 0.020},  // 16 ms before the wrap, 4 ms after it
        {0xFFFFFFFFu, 1u, 0.001},
        {0xFFFFFFFFu, 0u, 0.0},
    };
    for (const auto& c : cases) {
        scripted.now = c.start;
        Zeph::FrameRateLimiter limiter(10);
        scripted.now += c.advance;
        EXPECT_DOUBLE_EQ(limiter.elapsed_seconds(), c.elapsed) << "start " << c.start;
    }
}

TEST_F(FrameRateLimiterTest, WaitSleepsUntilTheFrameIsNoMoreThanOneMillisecondShort) {
    // At 60 per second the period is 16.67 ms: the wait ends at 16 ms, since 16.67 <= 16 + 1.
    const struct {
        std::uint32_t frame_ms;
        int sleeps;
        double recorded;
    } cases[] = {
        {0u, 16, 0.016},
        {15u, 1, 0.016},
        {16u, 0, 0.016},  // already within 1 ms of the period
        {40u, 0, 0.040},  // already past the period: its true duration, no catching up
    };
    for (const auto& c : cases) {
        scripted.sleeps = 0;
        Zeph::FrameRateLimiter limiter(10);
        scripted.now += c.frame_ms;
        limiter.wait_for_rate(60);
        EXPECT_EQ(scripted.sleeps, c.sleeps) << c.frame_ms << " ms frame";
        EXPECT_DOUBLE_EQ(limiter.history()[0], c.recorded) << c.frame_ms << " ms frame";
        EXPECT_DOUBLE_EQ(limiter.elapsed_seconds(), 0.0) << "the next frame starts after the wait";
    }
}

TEST_F(FrameRateLimiterTest, HistoryKeepsTheNewestFrameFirstAndUnusedEntriesAtMinusOne) {
    Zeph::FrameRateLimiter limiter(10);
    EXPECT_EQ(history_of(limiter), std::vector<double>(10, -1.0));
    for (std::uint32_t frame_ms : {20u, 30u, 40u}) {
        scripted.now += frame_ms;
        limiter.wait_for_rate(60);
    }
    const std::vector<double> expected = {0.040, 0.030, 0.020, -1.0, -1.0,
                                          -1.0,  -1.0,  -1.0,  -1.0, -1.0};
    EXPECT_EQ(history_of(limiter), expected);

    Zeph::FrameRateLimiter single(1);
    for (std::uint32_t frame_ms : {20u, 30u}) {
        scripted.now += frame_ms;
        single.wait_for_rate(60);
    }
    EXPECT_EQ(history_of(single), std::vector<double>{0.030});
}

TEST_F(FrameRateLimiterTest, NonPositiveRateReturnsAtOnceAndRecordsTheFrame) {
    // A negative rate means a negative period; a rate of zero would otherwise wait forever.
    for (double rate : {-60.0, 0.0, -0.0, std::nan("")}) {
        scripted.sleeps = 0;
        Zeph::FrameRateLimiter limiter(2);
        scripted.now += 3;
        limiter.wait_for_rate(rate);
        EXPECT_EQ(scripted.sleeps, 0) << "rate " << rate;
        EXPECT_EQ(history_of(limiter), (std::vector<double>{0.003, -1.0})) << "rate " << rate;
    }
}

TEST_F(FrameRateLimiterTest, TimerResolutionIsRequestedOnceWhileAnyLimiterLives) {
    {
        Zeph::FrameRateLimiter first(10);
        {
            Zeph::FrameRateLimiter second(5);
            EXPECT_EQ(scripted.begins, 1);
        }
        EXPECT_EQ(scripted.ends, 0);
        Zeph::FrameRateLimiter third(3);
        EXPECT_EQ(scripted.begins, 1);
    }
    EXPECT_EQ(scripted.begins, 1);
    EXPECT_EQ(scripted.ends, 1);

    Zeph::FrameRateLimiter again(1);
    EXPECT_EQ(scripted.begins, 2);
}

TEST_F(FrameRateLimiterTest, NonPositiveLengthFailsItsCheckAndRecordsNothing) {
    for (int length : {0, -4}) {
        PreconditionRecorder recorder;
        Zeph::FrameRateLimiter limiter(length);
        scripted.now += 20;
        limiter.wait_for_rate(60);  // must not write outside the empty history
        EXPECT_EQ(recorder.messages(),
                  std::vector<std::string>{"Must have a positive history length"});
        EXPECT_EQ(limiter.length(), 0);
        EXPECT_EQ(scripted.sleeps, 0);
    }
    EXPECT_EQ(scripted.begins, 2);
    EXPECT_EQ(scripted.ends, 2);
}

// The system's clock and sleep step: the wait lasts until the frame is within 1 ms of the
// period, however long each sleep turns out to be.
TEST(FrameRateLimiterSystemTest, WaitEndsOnTheSystemClockNoEarlierThanThePeriodAllows) {
    Zeph::FrameRateLimiter limiter(3);
    limiter.restart();
    limiter.wait_for_rate(200);
    limiter.wait_for_rate(200);
    EXPECT_GE(limiter.history()[0], 0.004);
    EXPECT_GE(limiter.history()[1], 0.004);
    EXPECT_EQ(limiter.history()[2], -1.0);
}

// The system's sleep step pauses instead of returning at once: a 20 ms frame ends after a few
// dozen steps at most, where a step that failed at once would be taken thousands of times.
int system_sleeps = 0;
void counted_system_sleep() {
    ++system_sleeps;
    Zeph::pacing_services_of_system().sleep_step();
}

TEST(FrameRateLimiterSystemTest, WaitSleepsInStepsOfAboutAMillisecond) {
    Zeph::PacingServices services = Zeph::pacing_services_of_system();
    services.sleep_step = counted_system_sleep;
    Zeph::set_pacing_services(services);
    {
        Zeph::FrameRateLimiter limiter(1);
        limiter.restart();
        limiter.wait_for_rate(50);
        EXPECT_GE(limiter.history()[0], 0.019);
    }
    Zeph::set_pacing_services(Zeph::pacing_services_of_system());
    EXPECT_GE(system_sleeps, 1);
    EXPECT_LE(system_sleeps, 40);
}

}  // namespace
