#include "platform/frame_rate_limiter.h"

#ifdef _WIN32
// Without NOMINMAX the header's min and max macros would replace std::max below.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: the multimedia timer header needs its types.
#include <timeapi.h>
#else
#include <sys/select.h>
#include <time.h>
#endif

#include <algorithm>

#include "math/precondition.h"

using IkMath::check_precondition;

namespace Zeph {

namespace {

#ifdef _WIN32

// The multimedia timer: a millisecond counter that wraps modulo 2^32. Asking for a 1 ms
// resolution makes both it and Sleep precise to about a millisecond instead of the default
// 15.6 ms tick.
std::uint32_t system_clock_milliseconds() {
    return timeGetTime();
}

void system_begin_timer_resolution() {
    timeBeginPeriod(1);
}

void system_end_timer_resolution() {
    timeEndPeriod(1);
}

// select without any socket fails at once on Windows and would make the loop spin.
void system_sleep_step() {
    Sleep(1);
}

#else

std::uint32_t system_clock_milliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Truncating to 32 bits gives a counter that wraps modulo 2^32 like the one the limiter
    // was designed for; elapsed times are taken as unsigned differences.
    const std::uint64_t milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                       static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds);
}

// Linux timers and select timeouts are already fine-grained: there is nothing to ask for.
void system_begin_timer_resolution() {}
void system_end_timer_resolution() {}

void system_sleep_step() {
    timeval timeout{0, 1000};
    select(0, nullptr, nullptr, nullptr, &timeout);
}

#endif

constexpr PacingServices system_services{system_clock_milliseconds, system_begin_timer_resolution,
                                         system_end_timer_resolution, system_sleep_step};

// Constant-initialised, so that it is in place before any other static object runs.
PacingServices current_services = system_services;

// Live requests for the 1 ms timer resolution, shared by all limiters.
int timer_resolution_count = 0;

// A non-positive length past its failed check gives an empty history, so recording a frame
// never writes outside it.
int checked_length(int length) {
    check_precondition(length > 0, "Must have a positive history length");
    return std::max(length, 0);
}

}  // namespace

PacingServices pacing_services_of_system() {
    return system_services;
}

void set_pacing_services(const PacingServices& services) {
    current_services = services;
}

FrameRateLimiter::TimerResolution::TimerResolution() {
    ++timer_resolution_count;
    if (timer_resolution_count == 1) {
        current_services.begin_timer_resolution();
    }
}

FrameRateLimiter::TimerResolution::~TimerResolution() {
    --timer_resolution_count;
    if (timer_resolution_count == 0) {
        current_services.end_timer_resolution();
    }
}

// Should the allocation throw, the member destructor releases the timer resolution acquired
// before it.
FrameRateLimiter::FrameRateLimiter(int length)
    : length_(checked_length(length)),
      history_(new double[static_cast<std::size_t>(length_)]),
      start_time_(current_services.clock_milliseconds()) {
    std::fill(history_.get(), history_.get() + length_, -1.0);
}

void FrameRateLimiter::wait_for_rate(double rate) {
    double elapsed = elapsed_seconds();
    // A rate of zero would ask for an endless frame; like a negative rate it gets no wait.
    while (rate > 0.0 && 1.0 / rate > elapsed + 0.001) {
        current_services.sleep_step();
        elapsed = elapsed_seconds();
    }
    if (length_ > 0) {
        std::copy_backward(history_.get(), history_.get() + length_ - 1, history_.get() + length_);
        history_[0] = elapsed;
    }
    restart();
}

double FrameRateLimiter::elapsed_seconds() const {
    const std::uint32_t milliseconds = current_services.clock_milliseconds() - start_time_;
    return static_cast<double>(milliseconds) / 1000.0;
}

void FrameRateLimiter::restart() {
    start_time_ = current_services.clock_milliseconds();
}

}  // namespace Zeph
