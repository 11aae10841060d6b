#pragma once

// Where the demo's start view of a robot shows it, for the tests that look at robots in the
// real program: the camera the demo frames a robot with, from the robot's points at the start.

#include <vector>

#include "math/matrix.h"
#include "tests/support/demo_session.h"

// The scene shows a loaded arm's reach (the length of its chain from the base to the tip) as
// this many units, whatever the file's unit.
constexpr float kSceneReach = 1.5f;

// The start camera for a robot whose base, joints and tips lie at pose in the scene (the base
// at the origin), in a window of width x height with the panel's place kept clear.
CameraState robot_start_camera(const std::vector<IkMath::Vec3>& pose, int width = 1024,
                               int height = 768);

// The colours of a robot's tool disc and of its goal's, drawn over it.
constexpr DemoSession::Rgb kToolYellow{255, 255, 0};
constexpr DemoSession::Rgb kGoalOrange{255, 128, 0};

// Whether a robot's tool or its goal shows about the window point: the goal's disc, drawn over
// everything, or the tool's ring about it.
bool tool_or_goal_at(const DemoSession::Image& picture, ScreenPoint point);
