#include "ik_solve/goal_answer.h"

#include <cmath>
#include <cstdio>

namespace {

// The length of the well-formed UTF-8 character at text[at] (RFC 3629: no overlong form, no
// surrogate, nothing beyond U+10FFFF), or 0 when the bytes there are none.
std::size_t utf8_character_length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // The lead byte gives the length and the range of the byte after it.
    std::size_t length = 4;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// JSON text is UTF-8: a byte that starts no well-formed character, such as one of a file name
// in another encoding echoed in an error, is written as the text \xNN.
std::string json_string(const std::string& text) {
    std::string quoted = "\"";
    char escaped[8];
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        const std::size_t length = utf8_character_length(text, at);
        if (length == 0) {
            std::snprintf(escaped, sizeof escaped, "\\\\x%02x", c);
            quoted += escaped;
            ++at;
            continue;
        }
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted.append(text, at, length);
        }
        at += length;
    }
    return quoted + "\"";
}

// Enough digits for a double to read back as itself. JSON has no NaN or infinity: such a value,
// which the solver does not give for a goal it accepts, is written as null.
std::string json_number(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

namespace {

// {"NAME": VALUE, ...}, a value for each movable joint of the robot, in its order.
template <typename Value>
std::string joints_object(const Linkra::UrdfRobot& robot, Value value_of) {
    std::string object = "{";
    for (std::size_t i = 0; i < robot.joints.size(); ++i) {
        object += (i == 0 ? "" : ", ") + json_string(robot.joints[i].name) + ": " +
                  json_number(value_of(i));
    }
    return object + "}";
}

std::string orientation_error_number(bool has_orientation, double error) {
    return has_orientation ? json_number(error) : std::string("null");
}

}  // namespace

std::string solution_answer(const Linkra::UrdfRobot& robot, const Linkra::GoalResult& result,
                            const Linkra::GoalSolverSettings& settings) {
    std::string answer =
        std::string("{\"status\": ") + (result.reached ? "\"reached\"" : "\"not reached\"") +
        ", \"iterations\": " + std::to_string(result.iterations) +
        ", \"restarts\": " + std::to_string(result.restarts) +
        ", \"position_error\": " + json_number(result.position_error) +
        ", \"orientation_error\": " +
        orientation_error_number(result.has_orientation, result.orientation_error) +
        ", \"joints\": " + joints_object(robot, [&robot](std::size_t i) {
            return robot.joint_value(static_cast<int>(i));
        });
    if (settings.solutions > 1) {
        answer += ", \"solutions\": [";
        for (std::size_t s = 0; s < result.solutions.size(); ++s) {
            const Linkra::JointSolution& solution = result.solutions[s];
            answer +=
                std::string(s == 0 ? "" : ", ") + "{\"joints\": " +
                joints_object(robot, [&solution](std::size_t i) { return solution.joints[i]; }) +
                ", \"position_error\": " + json_number(solution.position_error) +
                ", \"orientation_error\": " +
                orientation_error_number(result.has_orientation, solution.orientation_error) + "}";
        }
        answer += "]";
    }
    return answer + "}";
}

std::string error_answer(const std::string& message) {
    return "{\"error\": " + json_string(message) + "}";
}
