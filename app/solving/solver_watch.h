#pragma once

// Watches the solver from frame to frame for the panel: the effector's distance to its goal,
// the iterations each frame ran, whether the goal is reached, still being approached or out of
// reach, and the recent frame times and distances for plotting.

#include <deque>
#include <vector>

#include "math/matrix.h"

// The plots of the watch and of the race cover this many frames (five seconds at sixty per
// second).
constexpr int kPlotFrames = 300;

enum class SolverStatus { REACHED, MOVING, CANNOT_REACH };

// "reached", "moving" or "cannot reach".
const char* status_text(SolverStatus status);

class SolverWatch {
  public:
    // Out of reach: over the last JUDGING_SECONDS of solving the best distance got no better
    // than the best before them by more than this fraction of it. A fraction rather than an
    // amount, so that an arm whirling about an unreachable goal, whose dips come out a little
    // deeper now and then, still counts as stuck.
    static constexpr double JUDGING_SECONDS = 1.0;
    static constexpr float IMPROVEMENT_FRACTION = 0.01f;

    // One frame: how long the previous frame took, the effector's distance to its goal, where
    // the goal is, and how many solver iterations ran since the last record. A frame without
    // iterations (paused) leaves the judgement as it was and starts it afresh when solving
    // resumes, as does a goal that moved.
    void record(double frame_seconds, float distance, const IkMath::Vec3& goal, int iterations);
    // Forgets everything, as at the start.
    void restart();

    SolverStatus status() const { return status_; }
    float distance() const { return distance_; }
    int iterations() const { return iterations_; }
    // Oldest first, at most kPlotFrames each.
    const std::vector<float>& frame_milliseconds() const { return frame_milliseconds_; }
    const std::vector<float>& distances() const { return distances_; }

  private:
    struct Sample {
        double time;
        float distance;
    };

    void judge();
    static void push_plot(std::vector<float>& plot, float value);

    SolverStatus status_ = SolverStatus::MOVING;
    float distance_ = 0;
    int iterations_ = 0;
    bool goal_known_ = false;
    IkMath::Vec3 goal_ = IkMath::Vec3(0, 0, 0);
    // Seconds of solving since the judgement started, the samples of the last JUDGING_SECONDS
    // and the best distance of the samples before them.
    double solving_time_ = 0;
    std::deque<Sample> recent_;
    float best_before_ = 0;
    bool has_before_ = false;
    std::vector<float> frame_milliseconds_;
    std::vector<float> distances_;
};
