/*
 * Rebuilds the demo's start camera for a robot pose and checks a window point for the tool's or
 * goal's colours, for tests that drive the real program.
 */
#include "tests/app/robot_view.h"

#include "app/panel/panel_width.h"
#include "app/scene/camera.h"
#include "app/scene/view_framing.h"

CameraState robot_start_camera(const std::vector<IkMath::Vec3>& pose, int width, int height) {
    // Frames the pose's reach points from the start azimuth and elevation into the window, with
    // the panel's width plus a margin on each side kept clear.
    const FramedView view =
        frame_points(reach_points(pose, kSceneReach), kStartAzimuth, kStartElevation, width, height,
                     start_view_region(width, height, kPanelWidth + 2 * kPanelMargin));
    // Only radius and target come from the framing; the other fields keep their CameraState
    // defaults.
    CameraState camera;
    camera.radius = view.radius;
    camera.target = view.target;
    return camera;
}

bool tool_or_goal_at(const DemoSession::Image& picture, ScreenPoint point) {
    // Both colours' counts within 5 pixels are summed, so tool and goal drawn over each other
    // together meet the 40.
    return picture.count_near(point.x, point.y, 5, kGoalOrange, 40) +
               picture.count_near(point.x, point.y, 5, kToolYellow, 40) >=
           40;
}
