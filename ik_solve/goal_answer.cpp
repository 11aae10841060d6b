#include "ik_solve/goal_answer.h"

#include <cstdio>

namespace {

std::string json_string(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Enough digits for a double to read back as itself.
std::string json_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

std::string solution_answer(const Linkra::UrdfRobot& robot, const GoalSolution& solution) {
    std::string answer =
        std::string("{\"status\": ") + (solution.reached ? "\"reached\"" : "\"not reached\"") +
        ", \"iterations\": " + std::to_string(solution.iterations) +
        ", \"restarts\": " + std::to_string(solution.restarts) +
        ", \"position_error\": " + json_number(solution.position_error) +
        ", \"orientation_error\": " +
        (solution.has_orientation ? json_number(solution.orientation_error) : std::string("null")) +
        ", \"joints\": {";
    for (std::size_t i = 0; i < robot.joints.size(); ++i) {
        answer += (i == 0 ? "" : ", ") + json_string(robot.joints[i].name) + ": " +
                  json_number(robot.joint_value(static_cast<int>(i)));
    }
    return answer + "}}";
}

std::string error_answer(const std::string& message) {
    return "{\"error\": " + json_string(message) + "}";
}
