#include "ik_solve/goal_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

using IkMath::Mat3;
using IkMath::Vec3;

std::string parse_goal_line(const std::string& line, int tips, GoalLine& goal) {
    std::istringstream words(line);
    std::vector<double> numbers;
    std::string word;
    while (words >> word) {
        errno = 0;
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value)) {
            return "'" + word + "' is not a finite number";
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

Mat3 rotation_from_rpy(double roll, double pitch, double yaw) {
    const double cr = std::cos(roll), sr = std::sin(roll);
    const double cp = std::cos(pitch), sp = std::sin(pitch);
    const double cy = std::cos(yaw), sy = std::sin(yaw);
    return Mat3(cy * cp, cy * sp * sr - sy * cr, cy * sp * cr + sy * sr,  //
                sy * cp, sy * sp * sr + cy * cr, sy * sp * cr - cy * sr,  //
                -sp, cp * sr, cp * cr);
}

std::vector<TipGoal> tip_goals(const GoalLine& goal) {
    std::vector<TipGoal> goals;
    for (std::size_t tip = 0; 3 * tip + 2 < goal.positions.size(); ++tip) {
        TipGoal tip_goal;
        tip_goal.position =
            Vec3(goal.positions[3 * tip], goal.positions[3 * tip + 1], goal.positions[3 * tip + 2]);
        if (3 * tip + 2 < goal.orientations.size()) {
            tip_goal.has_orientation = true;
            tip_goal.orientation =
                rotation_from_rpy(goal.orientations[3 * tip], goal.orientations[3 * tip + 1],
                                  goal.orientations[3 * tip + 2]);
        }
        goals.push_back(tip_goal);
    }
    return goals;
}
