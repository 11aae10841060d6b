#pragma once

// The panel's fixed width and its distance from the window's edges, in pixels. The width does
// not follow the panel's texts, which wrap: at 1024 x 768 the panel takes under a third of the
// window, and the scene left of it, where a robot's start view puts the robot, stays put.
constexpr float kPanelWidth = 318;
constexpr float kPanelMargin = 10;
