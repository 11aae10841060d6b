#include "ik_solve/goal_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "kinematics/roll_pitch_yaw.h"

using IkMath::Vec3;

namespace {

// How much of a word an error echoes: enough to find it in the line, and no more than fits one
// line of a terminal beside the rest of the message.
constexpr std::size_t kEchoedBytes = 40;

bool continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The word as an error shows it: cut after about kEchoedBytes bytes, before a character that
// would be split (UTF-8 has at most three continuation bytes), and marked "..." when cut.
std::string echoed(const std::string& word) {
    if (word.size() <= kEchoedBytes) {
        return word;
    }
    std::size_t end = kEchoedBytes;
    for (int back = 0; back < 3 && end > 0 && continuation_byte(word[end]); ++back) {
        --end;
    }
    return word.substr(0, end) + "...";
}

}  // namespace

std::string parse_goal_line(const std::string& line, int tips, GoalLine& goal) {
    std::istringstream words(line);
    std::vector<double> numbers;
    std::string word;
    while (words >> word) {
        errno = 0;
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value)) {
            return "'" + echoed(word) + "' is not a finite number";
        }
        // The solver works in single precision, where this number would be infinite.
        if (!std::isfinite(static_cast<float>(value))) {
            return "'" + echoed(word) + "' is beyond the solver's single precision (about 3.4e38)";
        }
        numbers.push_back(value);
    }
    const auto count = static_cast<int>(numbers.size());
    goal.positions.clear();
    goal.orientations.clear();
    if (count != 3 * tips && count != 6 * tips) {
        std::ostringstream reason;
        reason << "expected " << 3 * tips << " numbers (x y z per tip) or " << 6 * tips
               << " (x y z roll pitch yaw per tip), got " << count;
        return reason.str();
    }
    const int per_tip = count / tips;
    for (int tip = 0; tip < tips; ++tip) {
        const double* values = numbers.data() + tip * per_tip;
        goal.positions.insert(goal.positions.end(), values, values + 3);
        if (per_tip == 6) {
            goal.orientations.insert(goal.orientations.end(), values + 3, values + 6);
        }
    }
    return "";
}

std::vector<Linkra::TipGoal> tip_goals(const GoalLine& goal) {
    std::vector<Linkra::TipGoal> goals;
    for (std::size_t tip = 0; 3 * tip + 2 < goal.positions.size(); ++tip) {
        Linkra::TipGoal tip_goal;
        tip_goal.position =
            Vec3(goal.positions[3 * tip], goal.positions[3 * tip + 1], goal.positions[3 * tip + 2]);
        if (3 * tip + 2 < goal.orientations.size()) {
            tip_goal.has_orientation = true;
            tip_goal.orientation = Linkra::rotation_from_rpy(goal.orientations[3 * tip],
                                                             goal.orientations[3 * tip + 1],
                                                             goal.orientations[3 * tip + 2]);
        }
        goals.push_back(tip_goal);
    }
    return goals;
}
