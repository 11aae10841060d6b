#pragma once

// What the panel shows, one function per section, each laid out inside the panel's window.

#include "app/analysis/solver_watch.h"
#include "app/analysis/solving.h"
#include "kinematics/jacobian_summary.h"
#include "kinematics/skeleton.h"
#include "platform/frame_rate_limiter.h"

struct PanelView {
    const SolverWatch& watch;
    const Linkra::JacobianSummary& jacobian;
    Linkra::Skeleton& skeleton;
    // The loop's limiter, or nullptr where no loop is paced.
    const Zeph::FrameRateLimiter* limiter;
    // Paused or not, and the race, which the method section starts and stops.
    DemoSolving& solving;
    // The demo arm's method and its settings, which the method section changes.
    Linkra::SolverSettings& solver_settings;
};

// The range of a slider of the method section.
struct SliderRange {
    float least;
    float most;
};
constexpr SliderRange kDampingRange{0.01f, 2.0f};
// The truncated method drops singular values below tolerance times the largest; the demo
// arm's smaller one never exceeds a quarter of its larger, so every tolerance above a quarter
// would drop it alike.
constexpr SliderRange kTruncationToleranceRange{0.0001f, 0.25f};

// An angle in degrees as the panel shows it: the same direction within (-180, 180].
float shown_degrees(float degrees);
// The top of a plot that starts at zero and holds values up to largest: the next of 1, 2 and
// 5 times a power of ten, at least the reached distance, so that an arm at its goal lies on
// the zero line.
float plot_top(float largest);

void panel_controls_section();
// Distance to the goal, iterations this frame and the status as solving reads it, with the
// distance plot.
void panel_solver_section(const SolverWatch& watch, DemoSolving& solving);
void panel_jacobian_section(const Linkra::JacobianSummary& jacobian);
void panel_joints_section(const Linkra::Skeleton& skeleton);
// Frame time and rate from the limiter's history, with the frame time plot.
void panel_timing_section(const SolverWatch& watch, const Zeph::FrameRateLimiter* limiter);
// The method picker, the damping and tolerance sliders, the race toggle and, while the race
// runs, its legend with each method's distance plot.
void panel_method_section(Linkra::SolverSettings& settings, DemoSolving& solving);
