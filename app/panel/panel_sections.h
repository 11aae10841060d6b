#pragma once

// What the panel shows, one function per section, each laid out inside the panel's window.

#include <array>
#include <optional>
#include <string>

#include "app/scene/loaded_arm.h"
#include "app/solving/solver_watch.h"
#include "app/solving/solving.h"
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
    // The robot arm shown in place of the demo arm, or null; its joints are jogged and its goals
    // edited from the panel.
    LoadedArm* loaded_arm = nullptr;
};

// The panel's field for a URDF file to show, and what came of the last try.
struct ArmFileField {
    std::array<char, 1024> path{};
    // Load was pressed: the frame loads the file once the panel is drawn.
    bool load_requested = false;
    // Why the last file could not be shown; empty after a load that worked.
    std::string error;
    // A file was asked for from outside the panel: the section opens to show how it went.
    bool reveal = false;
    // The file's axis the robot should stand along, chosen since the frame last looked.
    std::optional<UpAxis> up_request;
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
// Distance to the goal (for a loaded arm its position and orientation errors), iterations this
// frame and the status as solving reads it, with the distance plot.
void panel_solver_section(const SolverWatch& watch, DemoSolving& solving, const LoadedArm* arm);
void panel_jacobian_section(const Linkra::JacobianSummary& jacobian);
void panel_joints_section(const Linkra::Skeleton& skeleton);
// A loaded arm's place of the distance line: the farthest effector's position error in the
// file's unit (metres) and the largest orientation error in degrees, if any effector has an
// orientation goal.
void panel_pose_error_lines(const LoadedArm& arm);
// How the robot is drawn (demo_robot_look): its skeleton, its links' meshes or both.
void panel_robot_look_switch();
// The robot: the loaded arm's name and file, the file's axis it stands along, the field and
// button that load another, why the last load failed, and how the arm is drawn. Open from the
// start only when an arm is loaded.
void panel_robot_section(const LoadedArm* arm, ArmFileField& field);
// A loaded arm's joints by name, each with its value in the file's units and a bar between its
// limits that turns orange at either limit; a press or drag along a bar puts the joint there,
// and the goals follow the tools.
void panel_robot_joints_section(LoadedArm& arm);
// The fraction of the way from lower to upper that value lies, within [0, 1], and whether it
// lies at a limit (within a thousandth of the range).
float limit_fraction(double value, double lower, double upper, bool& at_limit);
// The joint's value at a fraction of the way from its lower limit to its upper, with every goal
// put on its tool (and turned with it, if it has an orientation).
void jog_joint(LoadedArm& arm, int joint, float fraction);
// Frame time and rate from the limiter's history, with the frame time plot.
void panel_timing_section(const SolverWatch& watch, const Zeph::FrameRateLimiter* limiter);
// The method picker, the damping and tolerance sliders, the race toggle and, while the race
// runs, its legend with each method's distance plot.
void panel_method_section(Linkra::SolverSettings& settings, DemoSolving& solving);
