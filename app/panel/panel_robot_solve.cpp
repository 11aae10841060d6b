/*
 * Draws the Solve row: a click solves the robot's goals with the row's own generator, keeps the
 * outcome as text, prints it and records the goal line it answered. The text shows only while
 * goal_line reads the same.
 */
#include "app/panel/panel_robot_solve.h"

#include <imgui.h>

#include <cstdio>

#include "app/scene/file_frame.h"
#include "app/solving/robot_solve.h"
#include "math/scalar.h"

namespace {

std::string outcome_text(const RobotSolveOutcome& outcome) {
    if (outcome.reached) {
        return "reached";
    }
    char text[96];
    if (outcome.has_orientation) {
        std::snprintf(
            text, sizeof text, "not reached: %.4f m, %.2f degrees off", outcome.position_error,
            static_cast<double>(IkMath::degrees(static_cast<float>(outcome.orientation_error))));
    } else {
        std::snprintf(text, sizeof text, "not reached: %.4f m off", outcome.position_error);
    }
    return text;
}

}  // namespace

void RobotSolveRow::draw(LoadedArm& arm) {
    if (ImGui::Button("Solve")) {
        outcome_ = outcome_text(solve_robot_goals(arm, random_));
        goals_solved_ = goal_line(arm);
        std::printf("Solve: %s\n", outcome_.c_str());
        std::fflush(stdout);
    }
    // Editing any goal changes the line, so an outcome from older goals is hidden rather than
    // shown beside the new ones.
    if (!outcome_.empty() && goal_line(arm) == goals_solved_) {
        ImGui::SameLine();
        ImGui::TextUnformatted(outcome_.c_str());
    }
}
