#include "app/solving/status_line.h"

#include <cstdio>

#include "app/scene/shown_arm.h"
#include "app/solving/solve_step.h"

using IkMath::length;

namespace {

// A robot's out-of-reach words: its tip by its link, distances in the file's unit, metres, to
// the millimetre, the unit under which a tip counts as on its goal. The drawn tip's own distance
// is told only where it differs as printed: stuck farther than the nearest it can come, as a
// method can be that another in the race does better than.
std::string robot_out_of_reach(const std::string& tip, float away, float outside) {
    if (outside < kReachedDistance) {
        return ": " + tip + " stuck, though it can reach its goal";
    }
    char outside_text[32];
    std::snprintf(outside_text, sizeof outside_text, "%.3f", static_cast<double>(outside));
    char away_text[32];
    std::snprintf(away_text, sizeof away_text, "%.3f", static_cast<double>(away));
    const std::string own =
        std::string(away_text) != outside_text ? std::string(away_text) + " m away, " : "";
    return ": " + tip + " " + own + outside_text + " m outside what it reaches";
}

}  // namespace

const char* status_word(const SolverWatch& watch, bool paused) {
    return paused ? "paused" : status_text(watch.status());
}

std::string status_line(const SolverWatch& watch, bool paused, ShownWorkspace& workspace) {
    std::string line = status_word(watch, paused);
    if (paused || watch.status() != SolverStatus::CANNOT_REACH) {
        return line;
    }
    const std::vector<Linkra::Effector*>& effectors = demo_shown_arm.effectors();
    const std::size_t tip = farthest_goal_tip(effectors);
    const Linkra::Effector& effector = *effectors[tip];
    const float outside = workspace.distance_outside(tip, effector.goal);
    if (const LoadedArm* loaded = demo_shown_arm.loaded(); loaded != nullptr) {
        const float away = length(effector.world_position_displayed() - effector.goal);
        return line + robot_out_of_reach(loaded->robot->tips[tip].link, away, outside);
    }
    if (outside < kReachedDistance) {
        return line + ": stuck, though the arm can reach the goal";
    }
    char distance[64];
    std::snprintf(distance, sizeof distance, ": %.4f outside what the arm reaches",
                  static_cast<double>(outside));
    return line + distance;
}
