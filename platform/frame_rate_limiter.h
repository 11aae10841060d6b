#pragma once

#include <cstdint>
#include <memory>

namespace Zeph {

// The platform services frame pacing relies on. The running program uses the system's own
// (pacing_services_of_system); tests swap in a scripted clock and sleep.
struct PacingServices {
    // A millisecond counter that increases monotonically and wraps modulo 2^32.
    std::uint32_t (*clock_milliseconds)();
    // Asks for (and ends the request for) a 1 ms timer resolution.
    void (*begin_timer_resolution)();
    void (*end_timer_resolution)();
    // Pauses for at most about one millisecond.
    void (*sleep_step)();
};

PacingServices pacing_services_of_system();

// Replaces the services every limiter uses from now on. Only tests call it.
void set_pacing_services(const PacingServices& services);

// Holds a loop to a target number of iterations per second: measures each frame with the
// millisecond clock, sleeps in short steps until the period is nearly used up and keeps the
// durations of the last frames. While any limiter lives, a 1 ms timer resolution is requested.
class FrameRateLimiter {
  public:
    explicit FrameRateLimiter(int length);
    FrameRateLimiter(const FrameRateLimiter&) = delete;
    FrameRateLimiter& operator=(const FrameRateLimiter&) = delete;

    // Ends the current frame once it has lasted about 1 / rate seconds, records its duration
    // and begins the next frame.
    void wait_for_rate(double rate);
    double elapsed_seconds() const;
    void restart();

    // Durations in seconds, newest first; -1.0 marks an entry without a frame yet.
    const double* history() const { return history_.get(); }
    int length() const { return length_; }

  private:
    // One live request for the 1 ms timer resolution, counted process-wide.
    class TimerResolution {
      public:
        TimerResolution();
        ~TimerResolution();
        TimerResolution(const TimerResolution&) = delete;
        TimerResolution& operator=(const TimerResolution&) = delete;
    };

    // Declared first so that it is acquired before, and released after, the history.
    TimerResolution timer_resolution_;
    int length_;
    std::unique_ptr<double[]> history_;
    std::uint32_t start_time_;
};

}  // namespace Zeph
