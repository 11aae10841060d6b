#pragma once

// How a robot arm read from a file is drawn: its skeleton (joints, bones and gizmos), its
// links' visuals, or both, the skeleton over the visuals. The demo arm has no visuals.

enum class RobotLook { SKELETON, VISUALS, SKELETON_AND_VISUALS };

// The skeleton, as robots have always been shown, until the M key or the panel changes it.
extern RobotLook demo_robot_look;

// The M key's order: skeleton only, visuals only, both, and round again.
RobotLook next_robot_look(RobotLook look);
