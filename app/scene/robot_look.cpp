/*
 * Holds the current robot look, starting at the skeleton, and steps through the looks.
 */
#include "app/scene/robot_look.h"

RobotLook demo_robot_look = RobotLook::SKELETON;

RobotLook next_robot_look(RobotLook look) {
    switch (look) {
        case RobotLook::SKELETON:
            return RobotLook::VISUALS;
        case RobotLook::VISUALS:
            return RobotLook::SKELETON_AND_VISUALS;
        case RobotLook::SKELETON_AND_VISUALS:
            // Both wraps round to the skeleton below.
            break;
    }
    return RobotLook::SKELETON;
}
