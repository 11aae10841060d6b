/*
 * Turns per-frame samples into plots and a reached, moving or cannot-reach status. record pushes
 * the plot values and restarts the judgement when the goal moves or no iterations ran. Otherwise
 * it appends a sample for judge, which compares the best distance within the last JUDGING_SECONDS
 * with the best distance before that.
 */
#include "app/solving/solver_watch.h"

#include <algorithm>

#include "app/solving/solve_step.h"

using IkMath::Vec3;

const char* status_text(SolverStatus status) {
    switch (status) {
        case SolverStatus::REACHED:
            return "reached";
        case SolverStatus::MOVING:
            return "moving";
        case SolverStatus::CANNOT_REACH:
            return "cannot reach";
    }
    return "";
}

void SolverWatch::record(double frame_seconds, float distance, const Vec3& goal, int iterations) {
    push_plot(frame_milliseconds_, static_cast<float>(1000 * frame_seconds));
    push_plot(distances_, distance);
    distance_ = distance;
    iterations_ = iterations;

    // The first record after a restart has no earlier goal, so it never counts as a move. Each
    // component is compared exactly.
    const bool goal_moved =
        goal_known_ && (goal(0) != goal_(0) || goal(1) != goal_(1) || goal(2) != goal_(2));
    goal_ = goal;
    goal_known_ = true;
    if (goal_moved || iterations == 0) {
        solving_time_ = 0;
        recent_.clear();
        has_before_ = false;
    }
    // Reached is checked before the paused case, so an arm on its goal shows reached even while
    // paused.
    if (distance < kReachedDistance) {
        status_ = SolverStatus::REACHED;
        return;
    }
    if (goal_moved) {
        status_ = SolverStatus::MOVING;
    }
    if (iterations == 0) {
        return;
    }
    solving_time_ += frame_seconds;
    recent_.push_back({solving_time_, distance});
    judge();
}

void SolverWatch::judge() {
    // Samples older than the window fold into best_before_. recent_ is never empty here, because
    // record has just pushed a sample.
    while (recent_.front().time < solving_time_ - JUDGING_SECONDS) {
        best_before_ = has_before_ ? std::min(best_before_, recent_.front().distance)
                                   : recent_.front().distance;
        has_before_ = true;
        recent_.pop_front();
    }
    if (!has_before_) {
        status_ = SolverStatus::MOVING;
        return;
    }
    float best_recent = recent_.front().distance;
    for (const Sample& sample : recent_) {
        best_recent = std::min(best_recent, sample.distance);
    }
    // With a best before of 0.2, a best recent of 0.199 exceeds 0.2 * 0.99 = 0.198 and gives
    // cannot reach, while 0.197 gives moving.
    status_ = best_recent > best_before_ * (1 - IMPROVEMENT_FRACTION) ? SolverStatus::CANNOT_REACH
                                                                      : SolverStatus::MOVING;
}

void SolverWatch::restart() {
    *this = SolverWatch();
}

void SolverWatch::push_plot(std::vector<float>& plot, float value) {
    // The same drop-oldest window as the race's plots, capped at kPlotFrames.
    if (plot.size() == static_cast<std::size_t>(kPlotFrames)) {
        plot.erase(plot.begin());
    }
    plot.push_back(value);
}
